#pragma once
// The game's log: lines with a level, written to stderr from a threshold up (warnings and errors
// by default) and to every attached capture whatever their level (tests read them).
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// From the most detailed up; a threshold lets its own level and every level after it through.
enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Debug {
 public:
  /// For lines that come every frame or nearly: shown only with --verbose.
  static void LogDebug(std::string_view text);
  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);

  /// The lowest level that reaches stderr. Default Warning; --verbose sets Debug.
  static void SetEchoLevel(LogLevel level);
  static LogLevel EchoLevel();
  /// Whether lines reach stderr at all; benchmarks and forked test children turn it off. Default on.
  static void SetEcho(bool echo);
  static bool Echo();

 private:
  static void Write(LogLevel level, std::string_view text);
};

/// Collects every line logged while it lives, at every level. Captures nest; each sees every line.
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
  void Clear();

 private:
  friend class Debug;
  std::vector<LogLine> lines_;
};

}  // namespace engine
