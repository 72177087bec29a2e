#include "progress/SaveLoad.h"

#include <cerrno>
#include <optional>

#include "platform/engine/Debug.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/SaveHealth.h"
#include "platform/storage/Sha256.h"

namespace {

constexpr const char* kFileName = "SavedGame.json";
// The file is a few hundred bytes; anything this large is not a record and is not read whole.
constexpr std::size_t kMaxFileBytes = std::size_t{64} * 1024;
constexpr std::int32_t kLastLevel = 500;
// The largest count a level sets is 254 (level 500); far beyond it the value was not written by us.
constexpr std::int32_t kMaxEnemies = 1000;

// Callers make the current record before loading or saving; never dereference a missing one.
SaveData& Current() {
  if (!SaveData::Instance) SaveData::Instance = std::make_unique<SaveData>();
  return *SaveData::Instance;
}

bool Plausible(const SaveData& record) {
  return record.Level >= 1 && record.Level <= kLastLevel &&
         (record.EnvironmentIndex == 1 || record.EnvironmentIndex == 2) && record.TotalNoOfEnemies >= 0 &&
         record.TotalNoOfEnemies <= kMaxEnemies;
}

// What the file holds for the game.
enum class FileRead { Verified, NotARecord, Unreadable };

// Reads the file onto `record` and checks its digest; the reason is logged when it fails.
FileRead ReadRecord(const std::string& path, SaveData& record) {
  int error = 0;
  const std::optional<std::string> text = storage::ReadAllText(path, kMaxFileBytes, &error);
  if (!text && error != EFBIG) {
    engine::Debug::LogError("The save file " + path + " cannot be read (" +
                            storage::DescribeReadError(error) +
                            "); it is kept as it is and progress is not saved this session");
    return FileRead::Unreadable;
  }
  const char* problem = nullptr;
  if (!text) {
    problem = "is too large to be a record";
  } else if (const std::optional<storage::Json> json = storage::ParseJson(*text); !json) {
    problem = "is not valid JSON";
  } else if (!json->is_object()) {
    problem = "is not a JSON object";
  } else if (!record.ReadJson(*json)) {
    problem = "has a member of the wrong type";
  } else if (!Plausible(record)) {
    problem = "holds values no game writes";
  } else if (record.hashOfSaveData.empty() ||  // never verifies, even if hashing also gave nothing
             SaveLoad::HashGenerator(SaveLoad::SaveObjectJSON()) != record.hashOfSaveData) {
    problem = "does not match its digest";
  }
  if (problem != nullptr) engine::Debug::Log("The save file " + path + " " + problem);
  return problem == nullptr ? FileRead::Verified : FileRead::NotARecord;
}

// The newest record when it is not on disk: while saves fail the game plays on from memory, so
// a level won meanwhile is not lost at the next scene start. Kept per data directory.
struct UnsavedRecord {
  std::string path;
  std::optional<SaveData> record;
  // The file could not be read; it is never written over this session.
  bool keepFile = false;
  // Held because the preferences could not be written: saved again once they are.
  bool waitsForPrefs = false;
};

// Whether a record waits for the preferences, so that checking it after every frame costs nothing.
bool g_waitsForPrefs = false;

UnsavedRecord& Unsaved(const std::string& path) {
  static UnsavedRecord unsaved;
  if (unsaved.path != path) {
    unsaved = UnsavedRecord{path};
    storage::SaveHealth::SetUnsaved(storage::SaveTarget::SaveFile, false);
  }
  return unsaved;
}

void KeepInMemory(UnsavedRecord& unsaved, const SaveData& record) {
  unsaved.record = record;
  storage::SaveHealth::SetUnsaved(storage::SaveTarget::SaveFile, true);
}

}  // namespace

void SaveLoad::LoadProgress() {
  const std::string path = GetSavePath();
  UnsavedRecord& unsaved = Unsaved(path);
  if (unsaved.record) {
    Current() = *unsaved.record;
    engine::Debug::Log("Game Load Successful --> " + path);
    if (!unsaved.keepFile) SaveProgress();  // The next chance to write it.
    return;
  }
  if (!storage::FileExists(path)) {
    engine::Debug::Log("New Game Creation Successful --> " + path);
    SaveProgress();
    return;
  }
  switch (ReadRecord(path, Current())) {
    case FileRead::Verified:
      break;
    case FileRead::Unreadable:
      // Not tampering: the file may be fine once the fault goes away. Play on the defaults.
      SaveData::Instance = std::make_unique<SaveData>();
      unsaved.keepFile = true;
      KeepInMemory(unsaved, *SaveData::Instance);
      return;
    case FileRead::NotARecord:
      SaveData::Instance = std::make_unique<SaveData>();
      // The old file is kept for a person to look at, never deleted.
      if (const std::optional<std::string> aside = storage::MoveAside(path)) {
        engine::Debug::Log("The old save file is kept as " + *aside);
        SaveProgress();
      } else {
        unsaved.keepFile = true;
        KeepInMemory(unsaved, *SaveData::Instance);
      }
      engine::Debug::LogWarning("Save file modification detected, Resetting your progress !");
      break;
  }
  engine::Debug::Log("Game Load Successful --> " + path);
}

void SaveLoad::SaveProgress() {
  SaveData& record = Current();
  record.hashOfSaveData = HashGenerator(SaveObjectJSON());
  const std::string path = GetSavePath();
  UnsavedRecord& unsaved = Unsaved(path);
  if (unsaved.keepFile) {
    KeepInMemory(unsaved, record);
    storage::SaveHealth::NoteWriteFailure();
    engine::Debug::LogError("Could not save progress to " + path +
                            ": the file there could not be read and is kept");
    return;
  }
  // The record must never get ahead of the coins and weapons that go with it.
  if (!storage::PlayerPrefs::Flush()) {
    KeepInMemory(unsaved, record);
    unsaved.waitsForPrefs = g_waitsForPrefs = true;
    if (storage::PlayerPrefs::WaitsForBusyStore()) {
      engine::Debug::Log("Progress waits in memory for the preferences, which another program holds");
      return;
    }
    storage::SaveHealth::NoteWriteFailure();
    engine::Debug::LogError("Could not save progress to " + path + ": the preferences could not be written");
    return;
  }
  const std::string text = storage::ToPrettyJson(record.ToJson());
  bool replaced = false;
  unsaved.waitsForPrefs = false;
  if (storage::WriteAllTextAtomic(path, text, &replaced)) {
    unsaved.record.reset();
    storage::SaveHealth::SetUnsaved(storage::SaveTarget::SaveFile, false);
    return;
  }
  storage::SaveHealth::NoteWriteFailure();
  // Only the last step, the directory sync, fails after the rename: the new record is then in
  // place. The file's content cannot tell: a failed rename leaves an old file that may match.
  if (!replaced) KeepInMemory(unsaved, record);
  engine::Debug::LogError("Could not save progress to " + path +
                          (replaced ? "; the new save file is in place but may not survive a power cut"
                                    : "; the previous save file is kept and the progress held in memory"));
}

void SaveLoad::SaveHeldProgress() {
  if (!g_waitsForPrefs || storage::PlayerPrefs::HasUnsavedValues()) return;
  g_waitsForPrefs = false;
  if (Unsaved(GetSavePath()).waitsForPrefs) SaveProgress();
}

void SaveLoad::DeleteProgress() {
  const std::string path = GetSavePath();
  // Once the file is gone nothing older is held either: the reset starts from the defaults.
  if (!storage::FileExists(path) || storage::DeleteFile(path)) Unsaved(path) = UnsavedRecord{path};
  storage::SaveHealth::SetUnsaved(storage::SaveTarget::SaveFile, Unsaved(path).record.has_value());
}
SaveData SaveLoad::SaveObjectCreator() {
  const SaveData& record = Current();
  return SaveData(record.Level, record.Coins, record.EnvironmentIndex, record.TotalNoOfEnemies,
                  record.PlayAnimationFirstTime);
}

std::string SaveLoad::SaveObjectJSON() { return storage::ToPrettyJson(SaveObjectCreator().ToJson()); }

std::string SaveLoad::HashGenerator(std::string_view saveContent) { return storage::Sha256Hex(saveContent); }

std::string SaveLoad::GetSavePath() { return storage::JoinPath(storage::PersistentDataPath(), kFileName); }
