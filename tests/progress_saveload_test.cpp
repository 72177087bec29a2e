/*
 * Exercises the save file from first creation to deletion, watching the log, the file text and the
 * record in memory. A save stores the record together with a digest of its values; a load reads
 * the file onto a fresh record, recomputes the digest and falls back to defaults with a warning
 * when the two disagree or a value is out of range. Most tests save a record, alter the file or
 * the file system, then load again. Because the current record is a process-wide instance, the
 * fixture replaces it before each test.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/engine/Debug.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/storage/SaveHealth.h"
#include "progress/SaveLoad.h"
#include "storage_fixture.h"

namespace {

// Tests count this exact text as the sign that a load rejected the file and reset progress.
constexpr const char* kWarning = "Save file modification detected, Resetting your progress !";

// `record` as a save leaves it: carrying the digest of its own values.
SaveData Digested(SaveData record) {
  // The digest is itself a member of the JSON, so it is emptied before hashing; otherwise the
  // result would depend on the previous digest.
  record.hashOfSaveData.clear();
  record.hashOfSaveData = SaveLoad::HashGenerator(storage::ToPrettyJson(record.ToJson()));
  return record;
}

class SaveLoadTest : public TempDataDirTest {
 protected:
  void SetUp() override {
    TempDataDirTest::SetUp();
    SaveData::Instance = std::make_unique<SaveData>();
  }

  std::string SavePath() const { return PathOf("SavedGame.json"); }
  // The placeholder turns an absent file into a readable mismatch instead of an exception.
  std::string FileText() const { return storage::ReadAllText(SavePath()).value_or("<missing>"); }

  // What every screen does when it starts: a fresh record, then the file loaded onto it.
  void LoadFresh() {
    // Starting from a new record matters because members absent from the file keep whatever the
    // instance already holds.
    SaveData::Instance = std::make_unique<SaveData>();
    SaveLoad::LoadProgress();
  }

  void Save(const SaveData& record) {
    // Saving works on a copy held by the instance, and the digest is written there; `record`
    // itself stays without one.
    SaveData::Instance = std::make_unique<SaveData>(record);
    SaveLoad::SaveProgress();
  }
};

TEST_F(SaveLoadTest, FirstRunCreatesTheFileWhichTheNextLoadAccepts) {
  engine::LogCapture log;
  SaveLoad::LoadProgress();
  EXPECT_TRUE(log.Contains("New Game Creation Successful --> " + SavePath()));
  EXPECT_EQ(*SaveData::Instance, Digested(SaveData()));
  // Hashing the current record's own JSON reproduces the stored digest, the same relation a later
  // load depends on.
  EXPECT_EQ(SaveData::Instance->hashOfSaveData, SaveLoad::HashGenerator(SaveLoad::SaveObjectJSON()));

  log.Clear();
  LoadFresh();
  EXPECT_TRUE(log.Contains("Game Load Successful --> " + SavePath()));
  EXPECT_FALSE(log.Contains(kWarning));
}

TEST_F(SaveLoadTest, FileLayoutAndDigestAreStable) {
  // Existing installations verify their files against exactly this text and digest.
  SaveLoad::SaveProgress();
  EXPECT_EQ(FileText(),
            "{\n"
            "  \"Level\": 1,\n"
            "  \"Coins\": 0,\n"
            "  \"EnvironmentIndex\": 1,\n"
            "  \"TotalNoOfEnemies\": 4,\n"
            "  \"PlayAnimationFirstTime\": true,\n"
            "  \"hashOfSaveData\": \"e65e368723a922f457722689631e8ae56311090c220ecf1815e7c1e580dd5fd6\"\n"
            "}");
  // The second save starts with a digest already in the record and must still produce the same
  // one. Changing Level from 1 to 2 must produce another.
  const std::string first = SaveData::Instance->hashOfSaveData;
  SaveLoad::SaveProgress();
  EXPECT_EQ(SaveData::Instance->hashOfSaveData, first);
  Save(SaveData(2, 0, 1, 4, true));
  EXPECT_NE(SaveData::Instance->hashOfSaveData, first);
}

TEST_F(SaveLoadTest, HandEditedLevelResetsProgressWithTheWarning) {
  Save(SaveData(3, 0, 2, 5, false));
  std::string text = FileText();
  // The 10 characters replaced are the quoted name, colon, space and digit. The digest in the file
  // stays that of level 3.
  text.replace(text.find("\"Level\": 3"), 10, "\"Level\": 40");
  ASSERT_TRUE(storage::WriteAllTextAtomic(SavePath(), text));

  engine::LogCapture log;
  LoadFresh();
  EXPECT_EQ(log.Count(kWarning), 1);
  EXPECT_TRUE(log.Contains("Game Load Successful --> " + SavePath()));
  EXPECT_EQ(SaveData::Instance->Level, 1);
  // The enemy count was saved as 5 and not edited, yet it returns to 4: the whole record is reset,
  // not just the altered member.
  EXPECT_EQ(SaveData::Instance->TotalNoOfEnemies, 4);

  log.Clear();
  LoadFresh();  // The file now holds the defaults and verifies.
  EXPECT_FALSE(log.Contains(kWarning));
  EXPECT_EQ(SaveData::Instance->Level, 1);
}

TEST_F(SaveLoadTest, ReorderedAndReindentedFileStillVerifies) {
  Save(SaveData(12, 0, 2, 9, false));
  const std::string digest = SaveData::Instance->hashOfSaveData;
  // Order, spacing and an unknown member all differ from what a save writes. The file is accepted
  // because the digest covers the values read and laid out again, not the bytes on disk.
  ASSERT_TRUE(storage::WriteAllTextAtomic(
      SavePath(), "{\"hashOfSaveData\":\"" + digest +
                      "\",\t\"TotalNoOfEnemies\" : 9, \"PlayAnimationFirstTime\":false,\n\n"
                      "\"EnvironmentIndex\":2,\"Coins\":0,   \"Level\":12, \"UnknownMember\": [1, 2]}"));
  engine::LogCapture log;
  LoadFresh();
  EXPECT_FALSE(log.Contains(kWarning));
  EXPECT_EQ(*SaveData::Instance, Digested(SaveData(12, 0, 2, 9, false)));
}

TEST_F(SaveLoadTest, AbsentMembersKeepTheirDefaults) {
  // A file without "Coins" reads onto the fresh record's 0, so its digest still matches.
  Save(SaveData(5, 0, 1, 6, true));
  // Editing the parsed JSON and dumping it compactly also changes the layout, so the test relies
  // on verification ignoring whitespace.
  storage::Json json = storage::ParseJson(FileText()).value();
  json.erase("Coins");
  ASSERT_TRUE(storage::WriteAllTextAtomic(SavePath(), json.dump()));
  engine::LogCapture log;
  LoadFresh();
  EXPECT_FALSE(log.Contains(kWarning));
  EXPECT_EQ(SaveData::Instance->Level, 5);
}

// Files that are not a record the game could have written; each resets like a changed value.
TEST_F(SaveLoadTest, UnverifiableFilesResetWithTheWarningAndNeverThrow) {
  Save(SaveData(8, 0, 2, 7, true));
  const std::string good = FileText();
  const std::string digest = SaveData::Instance->hashOfSaveData;
  // Each variant starts again from the good file and keeps its digest, so one change at a time is
  // tested.
  auto withMember = [&](const std::string& name, const storage::Json& value) {
    storage::Json json = storage::ParseJson(good).value();
    json[name] = value;
    return json.dump(2);
  };
  auto withoutMember = [&](const std::string& name) {
    storage::Json json = storage::ParseJson(good).value();
    json.erase(name);
    return json.dump(2);
  };
  // Absurd values that carry a correct digest, so only the value check can refuse them.
  auto signedRecord = [](const SaveData& record) { return storage::ToPrettyJson(Digested(record).ToJson()); };
  // The same hexadecimal digits in capitals must be refused: digests are compared as exact text.
  std::string upper = digest;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

  // The early rows break the digest, the JSON or a member's type; the last five are well signed
  // but out of range. 1LL << 40 has 32 zero low bits, so a narrowing read would silently turn it
  // into 0. The binary row passes its length because the text begins with a NUL byte.
  const std::pair<const char*, std::string> cases[] = {
      {"missing digest", withoutMember("hashOfSaveData")},
      {"empty digest", withMember("hashOfSaveData", "")},
      {"upper-case digest", withMember("hashOfSaveData", upper)},
      {"digest not a string", withMember("hashOfSaveData", 5)},
      {"empty file", ""},
      {"not JSON", "Level=8"},
      {"truncated", good.substr(0, good.size() / 2)},
      {"array", "[1, 2, 3]"},
      {"string", "\"SavedGame\""},
      {"null", "null"},
      {"Level a string", withMember("Level", "x")},
      {"Level fractional", withMember("Level", 1.5)},
      {"Level beyond 32 bits", withMember("Level", 1LL << 40)},
      {"Level null", withMember("Level", nullptr)},
      {"flag a number", withMember("PlayAnimationFirstTime", 1)},
      {"binary", std::string("\0\xff\xfe{", 4)},
      {"Level 0", signedRecord(SaveData(0, 0, 1, 4, true))},
      {"Level 501", signedRecord(SaveData(501, 0, 1, 4, true))},
      {"area 3", signedRecord(SaveData(8, 0, 3, 7, true))},
      {"negative enemies", signedRecord(SaveData(8, 0, 1, -1, true))},
      {"absurd enemies", signedRecord(SaveData(8, 0, 1, 2000000000, true))},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(storage::WriteAllTextAtomic(SavePath(), text));
    engine::LogCapture log;
    EXPECT_NO_THROW(LoadFresh());
    EXPECT_EQ(log.Count(kWarning), 1);
    // Whatever was wrong with the file, the outcome is the same: a default record carrying its own
    // valid digest.
    EXPECT_EQ(*SaveData::Instance, Digested(SaveData()));
    log.Clear();
    // A second load without the warning proves that the reset was also written to disk.
    LoadFresh();
    EXPECT_FALSE(log.Contains(kWarning));
  }
}

TEST_F(SaveLoadTest, FailedSaveKeepsThePreviousFileAndTheRecordInMemoryUntilItLands) {
  Save(SaveData(20, 0, 2, 13, true));
  const std::string before = FileText();
  {
    FullDisk full;
    // Declared after `full`, so the previous file system is put back before the failing one is
    // destroyed. The block ends before the file is read again.
    storage::ScopedFileSystem installed(full);
    engine::LogCapture log;
    Save(SaveData(21, 0, 1, 14, true));
    EXPECT_TRUE(log.ContainsPrefix("Could not save progress to " + SavePath()));
    EXPECT_EQ(SaveData::Instance->Level, 21);  // The game goes on with its record in memory.
  }
  EXPECT_EQ(FileText(), before);
  EXPECT_TRUE(storage::SaveHealth::Unsaved(storage::SaveTarget::SaveFile));
  // The next screen starts from the record held in memory, not the older file, and writes it.
  engine::LogCapture log;
  // LoadFresh replaces the instance, so level 21 can only come back from a copy of the unsaved
  // record kept elsewhere. Reading the old file would give 20.
  LoadFresh();
  EXPECT_FALSE(log.Contains(kWarning));
  EXPECT_EQ(SaveData::Instance->Level, 21);
  EXPECT_NE(FileText(), before);
  EXPECT_FALSE(storage::SaveHealth::ProgressUnsaved());
}

TEST_F(SaveLoadTest, DeleteProgressRemovesTheFileAndToleratesItsAbsence) {
  SaveLoad::SaveProgress();
  SaveLoad::DeleteProgress();
  EXPECT_FALSE(storage::FileExists(SavePath()));
  // Deleting a second time, with no file left, must pass quietly.
  SaveLoad::DeleteProgress();
  engine::LogCapture log;
  LoadFresh();
  EXPECT_TRUE(log.ContainsPrefix("New Game Creation Successful --> "));
}

}  // namespace
