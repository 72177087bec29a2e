#include "progress/SaveLoad.h"

#include "platform/engine/Debug.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/Files.h"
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

// Reads the file onto `record`; false, with the reason logged, when it is not a usable record.
// The digest is checked by the caller.
bool ReadRecord(const std::string& path, SaveData& record) {
  const std::optional<std::string> text = storage::ReadAllText(path, kMaxFileBytes);
  const char* problem = nullptr;
  if (!text) {
    problem = "cannot be read";
  } else if (const std::optional<storage::Json> json = storage::ParseJson(*text); !json) {
    problem = "is not valid JSON";
  } else if (!json->is_object()) {
    problem = "is not a JSON object";
  } else if (!record.ReadJson(*json)) {
    problem = "has a member of the wrong type";
  } else if (!Plausible(record)) {
    problem = "holds values no game writes";
  }
  if (problem != nullptr) engine::Debug::Log("The save file " + path + " " + problem);
  return problem == nullptr;
}

}  // namespace

void SaveLoad::LoadProgress() {
  const std::string path = GetSavePath();
  if (storage::FileExists(path)) {
    const bool verified =
        ReadRecord(path, Current()) && HashGenerator(SaveObjectJSON()) == Current().hashOfSaveData;
    if (!verified) {
      SaveData::Instance = std::make_unique<SaveData>();
      DeleteProgress();
      SaveProgress();
      engine::Debug::LogWarning("Save file modification detected, Resetting your progress !");
    }
    engine::Debug::Log("Game Load Successful --> " + path);
  } else {
    engine::Debug::Log("New Game Creation Successful --> " + path);
    SaveProgress();
  }
}

void SaveLoad::SaveProgress() {
  SaveData& record = Current();
  record.hashOfSaveData = HashGenerator(SaveObjectJSON());
  const std::string path = GetSavePath();
  if (!storage::WriteAllTextAtomic(path, storage::ToPrettyJson(record.ToJson()))) {
    engine::Debug::LogError("Could not save progress to " + path + "; the previous save file is kept");
  }
}

void SaveLoad::DeleteProgress() {
  const std::string path = GetSavePath();
  if (storage::FileExists(path)) storage::DeleteFile(path);
}

SaveData SaveLoad::SaveObjectCreator() {
  const SaveData& record = Current();
  return SaveData(record.Level, record.Coins, record.EnvironmentIndex, record.TotalNoOfEnemies,
                  record.PlayAnimationFirstTime);
}

std::string SaveLoad::SaveObjectJSON() { return storage::ToPrettyJson(SaveObjectCreator().ToJson()); }

std::string SaveLoad::HashGenerator(std::string_view saveContent) { return storage::Sha256Hex(saveContent); }

std::string SaveLoad::GetSavePath() { return storage::JoinPath(storage::PersistentDataPath(), kFileName); }
