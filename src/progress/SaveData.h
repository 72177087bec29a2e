#pragma once
// The progress record: the highest unlocked level and the set-up of the level about to be played.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/storage/JsonFwd.h"  // the record passes JSON by reference only

class SaveData {
 public:
  /// The current record. There is one at a time; whoever assigns a new one drops the previous one.
  static std::unique_ptr<SaveData> Instance;

  std::int32_t Level = 1;              ///< highest unlocked level number (1-500)
  std::int32_t Coins = 0;              ///< carried in the file; the coin balance is "TotalCoins"
  std::int32_t EnvironmentIndex = 1;   ///< play area of the level about to be played: 1 jungle, 2 sand
  std::int32_t TotalNoOfEnemies = 4;   ///< enemy count of the level about to be played
  bool PlayAnimationFirstTime = true;  ///< false: the gameplay scene shows the intro, then sets true
  std::string hashOfSaveData;          ///< digest of the other fields (64 lower-case hex digits)

  SaveData() = default;
  SaveData(std::int32_t levels, std::int32_t coins, std::int32_t environmentIndex,
           std::int32_t totalNoOfEnemies, bool playAnimationFirstTime);

  /// Every field as a member of the same name, in declaration order.
  storage::Json ToJson() const;
  /// Reads `json` onto this record: members present overwrite their fields, absent ones leave them,
  /// unknown ones are ignored. False when `json` is not an object or a member has the wrong type.
  bool ReadJson(const storage::Json& json);

  bool operator==(const SaveData&) const = default;
};
