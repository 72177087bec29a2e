/*
 * Records progression events in memory and, while a log file is open, appends each as one line of
 * JSON. Initialize opens the file and Shutdown closes it; the event list is independent of both,
 * so events made before, after or without a file are still kept. All of it shares one Log object.
 */
#include "platform/analytics/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/engine/Debug.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/Json.h"

namespace analytics {
namespace {

struct Log {
  std::FILE* file = nullptr;
  std::vector<ProgressionRecord> events;
  ~Log() {
    if (file != nullptr) std::fclose(file);
  }
};

// Created on first use, so it is ready even for a call made during static initialization.
Log& TheLog() {
  static Log log;
  return log;
}

std::string IsoTimeNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  // The date and time take 19 characters, and n is where the terminator stands. The milliseconds
  // are written over it, giving an ending such as .007Z.
  const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
  return text;
}

const char* StatusName(Status status) { return status == Status::Start ? "start" : "complete"; }

}  // namespace

void Analytics::Initialize() {
  // Closes the file of an earlier call, which would otherwise leak.
  Shutdown();
  const std::string path = storage::JoinPath(storage::PersistentDataPath(), "analytics.jsonl");
  // Append only, never inherited by a child, never through a symbolic link, and only to a
  // regular file: opened non-blocking, so a FIFO in its place fails at once or is refused.
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  // A FIFO without a reader fails with ENXIO.
  std::string why = fd >= 0 ? "" : errno == ENXIO ? "it is not a regular file" : std::strerror(errno);
  struct stat st {};
  // Checks the opened descriptor rather than the path, so the answer is about the very file that
  // will be written. It catches a device, or a FIFO that has a reader and therefore opened.
  if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) why = "it is not a regular file";
  // Setting the flags to O_APPEND alone drops O_NONBLOCK, which was wanted only for the open.
  if (fd >= 0 && why.empty() && ::fcntl(fd, F_SETFL, O_APPEND) != 0) why = std::strerror(errno);
  // On success the stream owns the descriptor and fclose closes it; on failure it is still ours
  // and is closed below.
  TheLog().file = fd >= 0 && why.empty() ? ::fdopen(fd, "a") : nullptr;
  if (TheLog().file == nullptr) {
    // An empty reason here means fdopen itself failed, so errno is its error.
    if (why.empty()) why = std::strerror(errno);
    engine::Debug::LogError("analytics: cannot open " + path + " (" + why +
                            "); events are kept in memory only");
    if (fd >= 0) ::close(fd);
  }
}

bool Analytics::IsInitialized() { return TheLog().file != nullptr; }

void Analytics::Shutdown() {
  Log& log = TheLog();
  if (log.file != nullptr) std::fclose(log.file);
  log.file = nullptr;
}

void Analytics::ProgressionEvent(Status status, std::string_view label) {
  Log& log = TheLog();
  // Stored before the file is considered, so a failed write loses nothing in memory.
  ProgressionRecord& record =
      log.events.emplace_back(ProgressionRecord{status, std::string(label), IsoTimeNow()});
  if (log.file == nullptr) return;
  storage::Json line = storage::Json::object();
  line["status"] = StatusName(record.status);
  line["label"] = record.label;
  line["time"] = record.time;
  // An indent of -1 keeps the event on one line, and line breaks inside a label are escaped.
  // Invalid UTF-8 is replaced, where the default handling would throw.
  const std::string text = line.dump(-1, ' ', false, storage::Json::error_handler_t::replace) + "\n";
  // Flushed per event, so a crash does not lose lines still in the stream's buffer.
  if (std::fwrite(text.data(), 1, text.size(), log.file) != text.size() || std::fflush(log.file) != 0) {
    engine::Debug::LogError("analytics: cannot append an event to the log");
  }
}

const std::vector<ProgressionRecord>& Analytics::Events() { return TheLog().events; }

// Empties only the list in memory; lines already in the file stay.
void Analytics::ClearEvents() { TheLog().events.clear(); }

}  // namespace analytics
