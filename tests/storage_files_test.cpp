/*
 * Checks that an atomic write leaves either the old file or the whole new one, by making its steps
 * fail one at a time. FaultyFileSystem stands in front of the real file system, ScopedFileSystem
 * installs it for the length of a scope, and the test then reads back the target, the temp file
 * and the log. The rename is the dividing step: a failure up to and including it must keep the old
 * content, while a later one finds the new content in place. The remaining tests cover the read
 * limit, path joining, the data directory and SHA-256 digests.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/engine/Debug.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Files.h"
#include "platform/storage/Sha256.h"
#include "storage_fixture.h"

namespace {

using storage::FileSystem;

// Passes every call to the real file system except the chosen step, which fails with `error`.
// A failing write first writes half of what it was given, like a disk filling up mid-file.
class FaultyFileSystem final : public FileSystem {
 public:
  enum class Step { Open, Write, Sync, Close, Rename, SyncDirectory };
  FaultyFileSystem(Step step, int error) : step_(step), error_(error) {}

  int OpenForWrite(const std::string& path, int* fd) override {
    return step_ == Step::Open ? error_ : real().OpenForWrite(path, fd);
  }
  // The first faulty call succeeds but reports just half the bytes, so the caller has to come back
  // for the rest and meets the error then. Of 10000 bytes, 5000 land in the temp file. Input of
  // one byte or none fails at once. `halfWritten_` is not reset, so one object simulates one such
  // write.
  int Write(int fd, std::string_view bytes, std::size_t* written) override {
    if (step_ != Step::Write) return real().Write(fd, bytes, written);
    if (!halfWritten_ && bytes.size() > 1) {
      halfWritten_ = true;
      return real().Write(fd, bytes.substr(0, bytes.size() / 2), written);
    }
    *written = 0;
    return error_;
  }
  int Sync(int fd) override { return step_ == Step::Sync ? error_ : real().Sync(fd); }
  int Close(int fd) override {
    if (step_ != Step::Close) return real().Close(fd);
    // The descriptor is really closed even though failure is reported; otherwise each run would
    // leak one.
    real().Close(fd);
    return error_;
  }
  int Rename(const std::string& from, const std::string& to) override {
    return step_ == Step::Rename ? error_ : real().Rename(from, to);
  }
  int SyncDirectory(const std::string& dir) override {
    return step_ == Step::SyncDirectory ? error_ : real().SyncDirectory(dir);
  }
  // Removal is not made to fail, because the writer needs it to clear away its temp file after the
  // other errors.
  int Unlink(const std::string& path) override { return real().Unlink(path); }

 private:
  // This goes straight to the real implementation. Asking for the installed file system would lead
  // back to this object and recurse.
  static FileSystem& real() { return storage::PosixFileSystem(); }
  Step step_;
  int error_;
  bool halfWritten_ = false;
};

using Step = FaultyFileSystem::Step;

class AtomicWrite : public TempDataDirTest {};

TEST_F(AtomicWrite, ReplacesTheFileAndLeavesNoTempFile) {
  const std::string path = PathOf("file.json");
  ASSERT_TRUE(storage::WriteAllTextAtomic(path, "old"));
  ASSERT_TRUE(storage::WriteAllTextAtomic(path, "new content"));
  EXPECT_EQ(storage::ReadAllText(path), "new content");
  EXPECT_FALSE(storage::FileExists(path + ".tmp"));
  // Counting the directory's entries also catches a leftover under some other name than the one
  // checked above.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST_F(AtomicWrite, FailureBeforeTheRenameKeepsTheOldFileByteIdentical) {
  const std::string path = PathOf("file.json");
  const std::string old = "{\n  \"Level\": 7\n}";
  const struct {
    Step step;
    int error;
    const char* logged;
  } cases[] = {
      {Step::Open, EACCES, "storage: open of the temp file failed"},
      {Step::Write, ENOSPC, "storage: write failed"},
      {Step::Sync, EIO, "storage: fsync failed"},
      {Step::Close, EIO, "storage: close failed"},
      {Step::Rename, EXDEV, "storage: rename over"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logged);
    // This runs before the fault is installed, so every case starts from a file written by the
    // real file system.
    ASSERT_TRUE(storage::WriteAllTextAtomic(path, old));
    FaultyFileSystem faulty(c.step, c.error);
    // Declared after `faulty`, so it is destroyed first and the faulty object is no longer
    // installed when it goes away.
    storage::ScopedFileSystem installed(faulty);
    engine::LogCapture log;
    EXPECT_FALSE(storage::WriteAllTextAtomic(path, std::string(10000, 'x')));
    EXPECT_EQ(storage::ReadAllText(path), old);
    EXPECT_FALSE(storage::FileExists(path + ".tmp"));
    // One failure gives one log line; the clean-up afterwards must not add another.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
    EXPECT_TRUE(log.ContainsPrefix(c.logged)) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find(std::strerror(c.error)), std::string::npos);
  }
}

// The rename has already happened when this step fails. False therefore means that the change may
// not survive a power loss, not that the old content is still there.
TEST_F(AtomicWrite, DirectorySyncFailureIsReportedButTheNewFileIsWhole) {
  const std::string path = PathOf("file.json");
  ASSERT_TRUE(storage::WriteAllTextAtomic(path, "old"));
  FaultyFileSystem faulty(Step::SyncDirectory, EIO);
  storage::ScopedFileSystem installed(faulty);
  engine::LogCapture log;
  EXPECT_FALSE(storage::WriteAllTextAtomic(path, "new"));
  EXPECT_EQ(storage::ReadAllText(path), "new");
  EXPECT_TRUE(log.ContainsPrefix("storage: fsync of the directory failed"));
}

TEST_F(AtomicWrite, StaleTempFileFromACrashIsReplaced) {
  const std::string path = PathOf("file.json");
  // The leftover is longer than the new content, so a temp file opened without truncation would
  // leave a tail of 'j' behind "fresh".
  ASSERT_TRUE(storage::WriteAllTextAtomic(path + ".tmp", std::string(5000, 'j')));
  ASSERT_TRUE(storage::WriteAllTextAtomic(path, "fresh"));
  EXPECT_EQ(storage::ReadAllText(path), "fresh");
  EXPECT_FALSE(storage::FileExists(path + ".tmp"));
}

TEST(Files, ReadAllTextRefusesMissingAndOversizedFiles) {
  EXPECT_EQ(storage::ReadAllText("/nonexistent/steelfield/file"), std::nullopt);
  engine::LogCapture log;
  // Files under /proc report a size of 0 but yield data when read, so the limit has to hold for
  // the bytes actually read and not just for the reported size.
  EXPECT_EQ(storage::ReadAllText("/proc/self/status", 10), std::nullopt);
  EXPECT_TRUE(log.ContainsPrefix("storage: /proc/self/status is larger than 10 bytes"));
}

TEST(DataDir, JoinPathUsesExactlyOneSeparator) {
  EXPECT_EQ(storage::JoinPath("/data", "SavedGame.json"), "/data/SavedGame.json");
  EXPECT_EQ(storage::JoinPath("/data/", "/SavedGame.json"), "/data/SavedGame.json");
  // The root is a separator already, so trimming and joining must neither lose it nor double it.
  EXPECT_EQ(storage::JoinPath("/", "x"), "/x");
}

TEST_F(AtomicWrite, DataDirOverrideIsCreated) {
  const std::string nested = PathOf("a/b/c");
  // None of the three levels exists yet, so all of them have to be created, and the trailing slash
  // is dropped from the stored path.
  EXPECT_TRUE(storage::SetPersistentDataPath(nested + "/"));
  EXPECT_EQ(storage::PersistentDataPath(), nested);
  EXPECT_TRUE(std::filesystem::is_directory(nested));
}

TEST(Sha256, KnownDigestsInLowerCaseHex) {
  EXPECT_EQ(storage::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(storage::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
