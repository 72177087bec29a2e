// Saving progress when the disk fails: every system call of a save failing in turn, and a disk
// that is really full. Whatever fails, the file left behind verifies, the failure is logged, and
// the next save once the fault has passed succeeds.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "hardening_tmpfs.h"
#include "platform/engine/Debug.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/storage/SaveHealth.h"
#include "progress/SaveLoad.h"
#include "storage_fixture.h"

namespace {

constexpr const char* kWarning = "Save file modification detected, Resetting your progress !";

// Passes every call to the real file system but the `failAt`-th (counting from 0), which fails
// with `error`; failed() names it as the error line does. Writes take at most 64 bytes at a time, so a save
// makes several of them. When `cleanUpFails`, removing the temp file after the failure fails too and leaves
// it behind.
class NthCallFails final : public storage::FileSystem {
 public:
  NthCallFails(int failAt, int error, bool cleanUpFails)
      : failAt_(failAt), error_(error), cleanUpFails_(cleanUpFails) {}

  int calls() const { return calls_; }
  const std::string& failed() const { return failed_; }

  int OpenForWrite(const std::string& path, int* fd) override {
    return Fails("open of the temp file") ? error_ : real().OpenForWrite(path, fd);
  }
  int Write(int fd, std::string_view bytes, std::size_t* written) override {
    if (Fails("write")) {
      *written = 0;
      return error_;
    }
    return real().Write(fd, bytes.substr(0, 64), written);
  }
  int Sync(int fd) override { return Fails("fsync") ? error_ : real().Sync(fd); }
  int Close(int fd) override {
    const int err = real().Close(fd);  // A failed close has still released the descriptor.
    return Fails("close") ? error_ : err;
  }
  int Rename(const std::string& from, const std::string& to) override {
    return Fails("rename over") ? error_ : real().Rename(from, to);
  }
  int SyncDirectory(const std::string& dir) override {
    return Fails("fsync of the directory") ? error_ : real().SyncDirectory(dir);
  }
  int Unlink(const std::string& path) override {
    return cleanUpFails_ && !failed_.empty() ? EIO : real().Unlink(path);
  }

 private:
  static storage::FileSystem& real() { return storage::PosixFileSystem(); }
  bool Fails(const char* call) {
    if (calls_++ != failAt_) return false;
    failed_ = call;
    return true;
  }

  int failAt_;
  int error_;
  bool cleanUpFails_;
  int calls_ = 0;
  std::string failed_;
};

std::size_t OpenDescriptors() {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

class SaveFaults : public TempDataDirTest {
 protected:
  std::string SavePath() const { return storage::JoinPath(storage::PersistentDataPath(), "SavedGame.json"); }
  std::string FileText() const { return storage::ReadAllText(SavePath()).value_or("<missing>"); }

  static void Save(const SaveData& record) {
    SaveData::Instance = std::make_unique<SaveData>(record);
    SaveLoad::SaveProgress();
  }

  // What the next screen finds: the record loaded from the file onto a fresh one, with no reset.
  SaveData LoadedWithoutReset() const {
    engine::LogCapture log;
    SaveData::Instance = std::make_unique<SaveData>();
    SaveLoad::LoadProgress();
    EXPECT_FALSE(log.Contains(kWarning));
    SaveData loaded = *SaveData::Instance;
    loaded.hashOfSaveData.clear();
    return loaded;
  }

  // A save with no fault: nothing logged, the file holds `record`, no temp file is left.
  void ExpectCleanSave(const SaveData& record) {
    engine::LogCapture log;
    Save(record);
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
    EXPECT_EQ(LoadedWithoutReset(), record);
    EXPECT_FALSE(storage::FileExists(SavePath() + ".tmp"));
  }
};

TEST_F(SaveFaults, EveryCallOfASaveFailingInTurnLeavesAVerifiedFileAndTheNextSaveSucceeds) {
  const SaveData previous(20, 0, 2, 13, true);
  const SaveData attempted(21, 0, 1, 14, false);
  const SaveData next(22, 0, 2, 15, true);

  NthCallFails counting(-1, 0, false);
  {
    storage::ScopedFileSystem installed(counting);
    Save(previous);
  }
  const int callsPerSave = counting.calls();
  ASSERT_GE(callsPerSave, 8) << "open, several writes, fsync, close, rename, directory fsync";

  const std::size_t descriptors = OpenDescriptors();
  int faults = 0;
  for (const int error : {EIO, ENOSPC, EDQUOT, EROFS}) {
    for (int failAt = 0; failAt < callsPerSave; ++failAt) {
      for (const bool cleanUpFails : {false, true}) {
        Save(previous);
        const std::string before = FileText();
        NthCallFails faulty(failAt, error, cleanUpFails);
        engine::LogCapture log;
        {
          storage::ScopedFileSystem installed(faulty);
          Save(attempted);
        }
        SCOPED_TRACE(faulty.failed() + " failing with " + std::strerror(error) +
                     (cleanUpFails ? ", clean-up failing too" : ""));
        ++faults;

        EXPECT_TRUE(log.ContainsPrefix("storage: " + faulty.failed())) << log.lines().at(0).text;
        EXPECT_NE(log.lines().at(0).text.find(std::strerror(error)), std::string::npos);
        EXPECT_TRUE(log.ContainsPrefix("Could not save progress to " + SavePath()));
        // Only the directory fsync comes after the rename: then the new record is whole in place.
        const bool renamed = faulty.failed() == "fsync of the directory";
        EXPECT_EQ(log.ContainsPrefix("Could not save progress to " + SavePath() +
                                     "; the previous save file is kept"),
                  !renamed);
        if (!renamed) {
          EXPECT_EQ(FileText(), before);
        }
        // A record that did not land is held in memory: the next screen starts from it.
        EXPECT_EQ(LoadedWithoutReset(), attempted);
        ExpectCleanSave(next);
      }
    }
  }
  EXPECT_EQ(OpenDescriptors(), descriptors) << "a failed save leaked a descriptor";
  RecordProperty("faultsInjected", faults);
}

// The same record saved again over a file that cannot be replaced (immutable: the rename fails
// with EPERM). The file on disk holds the same bytes, yet the new file never took its place, and
// the log must not say it did.
TEST_F(SaveFaults, ARefusedRenameIsNeverReportedAsTheNewFileInPlace) {
  const SaveData record(20, 0, 2, 13, true);
  NthCallFails counting(-1, 0, false);
  {
    storage::ScopedFileSystem installed(counting);
    Save(record);
  }
  const int rename = counting.calls() - 2;  // ..., close, rename, directory fsync
  NthCallFails immutable(rename, EPERM, false);
  engine::LogCapture log;
  {
    storage::ScopedFileSystem installed(immutable);
    Save(record);
  }
  ASSERT_EQ(immutable.failed(), "rename over");
  EXPECT_TRUE(
      log.ContainsPrefix("Could not save progress to " + SavePath() + "; the previous save file is kept"));
  for (const engine::LogLine& line : log.lines())
    EXPECT_EQ(line.text.find("the new save file is in place"), std::string::npos) << line.text;
  EXPECT_TRUE(storage::SaveHealth::Unsaved(storage::SaveTarget::SaveFile));
  ExpectCleanSave(record);
}

TEST_F(SaveFaults, AFullDiskKeepsThePreviousSaveAndTheNextSaveSucceedsOnceThereIsRoom) {
  SmallTmpfs disk("64k");
  FullDisk noSpace;
  std::optional<storage::ScopedFileSystem> devFull;
  if (disk.mounted()) {
    ASSERT_TRUE(storage::SetPersistentDataPath(disk.dir()));
  } else {
    RecordProperty("disk", "mounting a tmpfs is not permitted; writes fail as on /dev/full");
  }
  const SaveData previous(40, 0, 1, 24, true);
  ExpectCleanSave(previous);
  const std::string before = FileText();
  if (disk.mounted()) {
    disk.FillUp();
  } else {
    devFull.emplace(noSpace);
  }

  engine::LogCapture log;
  Save(SaveData(41, 0, 2, 25, false));
  EXPECT_TRUE(
      log.ContainsPrefix("storage: write failed for " + SavePath() + ".tmp: " + std::strerror(ENOSPC)));
  EXPECT_TRUE(log.ContainsPrefix("Could not save progress to " + SavePath()));
  EXPECT_EQ(FileText(), before);
  EXPECT_FALSE(storage::FileExists(SavePath() + ".tmp"));
  // The game plays on from the record it could not write; the file keeps the previous one.
  EXPECT_EQ(LoadedWithoutReset(), SaveData(41, 0, 2, 25, false));
  EXPECT_EQ(FileText(), before);

  if (disk.mounted()) {
    disk.Release();
  } else {
    devFull.reset();
  }
  ExpectCleanSave(SaveData(42, 0, 1, 25, true));
  storage::SetPersistentDataPath(dir_);  // Off the tmpfs before it is unmounted.
}

}  // namespace
