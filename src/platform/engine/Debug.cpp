/*
 * Turns each log call into one locked step: an optional echo to stderr, then a copy into every
 * registered capture. A LogCapture adds itself to the shared list when built and takes itself off
 * when destroyed. One mutex guards both that list and the writing of captured lines.
 */
#include "platform/engine/Debug.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

bool g_echo = true;
LogLevel g_echoLevel = LogLevel::Warning;
// Lines may come from the preference store's writer thread too.
std::mutex& LogMutex() {
  // Built on first use, so code that logs during static initialisation already finds a working
  // mutex.
  static std::mutex mutex;
  return mutex;
}
std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*> captures;
  return captures;
}

}  // namespace

void Debug::Write(LogLevel level, std::string_view text) {
  const std::lock_guard lock(LogMutex());
  if (g_echo && level >= g_echoLevel) {
    const char* tag = level == LogLevel::Warning ? "warning: " : level == LogLevel::Error ? "error: " : "";
    // A string_view need not end in a null byte, so the length is passed along with the pointer.
    std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
  }
  // Outside the echo test: captures receive the line even when stderr is turned off or the level
  // is below the threshold.
  for (LogCapture* capture : Captures()) capture->lines_.push_back({level, std::string(text)});
}

void Debug::LogDebug(std::string_view text) { Write(LogLevel::Debug, text); }
void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }
void Debug::SetEchoLevel(LogLevel level) { g_echoLevel = level; }
LogLevel Debug::EchoLevel() { return g_echoLevel; }
void Debug::SetEcho(bool echo) { g_echo = echo; }
bool Debug::Echo() { return g_echo; }

LogCapture::LogCapture() {
  const std::lock_guard lock(LogMutex());
  Captures().push_back(this);
}
LogCapture::~LogCapture() {
  const std::lock_guard lock(LogMutex());
  std::erase(Captures(), this);
}

// Takes no lock here because Count does; the mutex is not recursive, so holding it twice would
// hang.
bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::ContainsPrefix(std::string_view prefix) const {
  const std::lock_guard lock(LogMutex());
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return std::string_view(l.text).starts_with(prefix); });
}

int LogCapture::Count(std::string_view text) const {
  const std::lock_guard lock(LogMutex());
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

void LogCapture::Clear() {
  const std::lock_guard lock(LogMutex());
  lines_.clear();
}

}  // namespace engine
