/*
 * Clears the preferences, then replaces the record in memory as well as deleting saved progress,
 * so old values do not linger.
 */
#include "front_end/TestingReset.h"

#include <memory>

#include "platform/storage/Prefs.h"
#include "progress/SaveData.h"
#include "progress/SaveLoad.h"

void TestingReset::Start() {
  storage::PlayerPrefs::DeleteAll();
  SaveData::Instance = std::make_unique<SaveData>();
  SaveLoad::DeleteProgress();
}
