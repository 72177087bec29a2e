/*
 * Converts the progress record to JSON and back. SaveLoad writes that text to disk and hashes it
 * too, so a member added, renamed or dropped in ToJson makes existing files fail their digest
 * check.
 */
#include "progress/SaveData.h"

#include "platform/storage/Json.h"

std::unique_ptr<SaveData> SaveData::Instance;

SaveData::SaveData(std::int32_t levels, std::int32_t coins, std::int32_t environmentIndex,
                   std::int32_t totalNoOfEnemies, bool playAnimationFirstTime)
    : Level(levels),
      Coins(coins),
      EnvironmentIndex(environmentIndex),
      TotalNoOfEnemies(totalNoOfEnemies),
      PlayAnimationFirstTime(playAnimationFirstTime) {}

storage::Json SaveData::ToJson() const {
  storage::Json json = storage::Json::object();
  json["Level"] = Level;
  json["Coins"] = Coins;
  json["EnvironmentIndex"] = EnvironmentIndex;
  json["TotalNoOfEnemies"] = TotalNoOfEnemies;
  json["PlayAnimationFirstTime"] = PlayAnimationFirstTime;
  // Still part of the hashed text, but empty there: SaveLoad hashes a copy made by the constructor
  // above, which sets no digest.
  json["hashOfSaveData"] = hashOfSaveData;
  return json;
}

bool SaveData::ReadJson(const storage::Json& json) {
  if (!json.is_object()) return false;
  using storage::MemberRead;
  using storage::ReadMember;
  // All members are read before any result is checked, so a false return can leave the record
  // partly overwritten.
  const MemberRead reads[] = {
      ReadMember(json, "Level", Level),
      ReadMember(json, "Coins", Coins),
      ReadMember(json, "EnvironmentIndex", EnvironmentIndex),
      ReadMember(json, "TotalNoOfEnemies", TotalNoOfEnemies),
      ReadMember(json, "PlayAnimationFirstTime", PlayAnimationFirstTime),
      ReadMember(json, "hashOfSaveData", hashOfSaveData),
  };
  for (const MemberRead read : reads) {
    if (read == MemberRead::WrongType) return false;
  }
  return true;
}
