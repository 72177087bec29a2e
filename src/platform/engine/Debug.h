#pragma once
// The game's log: plain lines to stderr and to every attached capture (tests read them).
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Debug {
 public:
  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);

  /// Whether lines also go to stderr; the bot and benchmarks turn it off. Default on.
  static void SetEcho(bool echo);
  static bool Echo();

 private:
  static void Write(LogLevel level, std::string_view text);
};

/// Collects every line logged while it lives. Captures nest; each sees every line.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  /// True when some line equals `text` exactly.
  bool Contains(std::string_view text) const;
  /// True when some line starts with `prefix`.
  bool ContainsPrefix(std::string_view prefix) const;
  /// How many lines equal `text` exactly.
  int Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  friend class Debug;
  std::vector<LogLine> lines_;
};

}  // namespace engine
