// Any bytes as the save file. Loading must never crash or throw, and must leave one of two
// outcomes: the file accepted as it stands, because it is a record whose digest verifies, or the
// record reset to the defaults and those written back in its place. The digest is no secret, so
// each record is also loaded re-signed, as a player editing the file would: that takes the values
// past the digest to the checks that keep absurd ones out of the game.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/engine/Debug.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "progress/SaveLoad.h"

namespace {

std::string& DataDir() {
  static std::string dir;
  return dir;
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "save loader: %s\n", what);
  std::abort();
}

// `record` carrying the digest of its own values, computed here rather than by the loader.
SaveData Signed(SaveData record) {
  record.hashOfSaveData.clear();
  record.hashOfSaveData = SaveLoad::HashGenerator(storage::ToPrettyJson(record.ToJson()));
  return record;
}

// Written with plain stdio so that the bytes on disk never pass through the code under test.
void WriteRaw(const std::string& path, std::string_view bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
    Fail("cannot write the input file");
  }
  std::fclose(file);
}

void CheckAccepted(std::string_view bytes, const SaveData& loaded) {
  const std::optional<storage::Json> json = storage::ParseJson(bytes);
  SaveData fromFile;
  if (!json || !fromFile.ReadJson(*json)) Fail("accepted a file that is not a record");
  if (!(fromFile == Signed(fromFile))) Fail("accepted a record whose digest does not verify");
  if (!(fromFile == loaded)) Fail("the record in memory differs from the accepted file");
  // The game indexes tables with these; whatever the file says, they must be usable.
  if (loaded.Level < 1 || loaded.Level > 500) Fail("accepted a level outside 1-500");
  if (loaded.EnvironmentIndex != 1 && loaded.EnvironmentIndex != 2) Fail("accepted an unknown area");
  if (loaded.TotalNoOfEnemies < 0) Fail("accepted a negative enemy count");
}

void CheckReset(const std::string& file, const SaveData& loaded) {
  if (!(loaded == Signed(SaveData()))) Fail("a refused file did not reset the record to the defaults");
  if (file != storage::ToPrettyJson(loaded.ToJson())) Fail("the file does not hold the reset record");
}

// `bytes` with its digest member replaced by the digest of the values it holds; nothing when it
// is not a record at all.
std::optional<std::string> Resigned(std::string_view bytes) {
  std::optional<storage::Json> json = storage::ParseJson(bytes);
  SaveData record;
  if (!json || !record.ReadJson(*json)) return std::nullopt;
  (*json)["hashOfSaveData"] = Signed(record).hashOfSaveData;
  return json->dump(-1, ' ', false, storage::Json::error_handler_t::replace);
}

void LoadAndCheck(std::string_view bytes) {
  const std::string path = storage::JoinPath(DataDir(), "SavedGame.json");
  WriteRaw(path, bytes);

  SaveData::Instance = std::make_unique<SaveData>();
  try {
    SaveLoad::LoadProgress();
  } catch (...) {
    Fail("loading threw an exception");
  }
  if (!SaveData::Instance) Fail("loading left no current record");

  const std::optional<std::string> file = storage::ReadAllText(path);
  if (!file) Fail("loading left no save file");
  if (*file == bytes) {
    CheckAccepted(bytes, *SaveData::Instance);
  } else {
    CheckReset(*file, *SaveData::Instance);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Debug::SetEcho(false);
  // A memory-backed directory where there is one: every reset rewrites the file with an fsync.
  const std::filesystem::path base =
      std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
  std::string pattern = (base / "steelfield-fuzz-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr || !storage::SetPersistentDataPath(pattern)) {
    Fail("cannot create a data directory");
  }
  DataDir() = pattern;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(DataDir(), ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  LoadAndCheck(bytes);
  if (const std::optional<std::string> resigned = Resigned(bytes)) LoadAndCheck(*resigned);
  return 0;
}
