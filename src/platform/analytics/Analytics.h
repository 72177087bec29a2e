#pragma once
// The analytics service: progression events appended, one JSON line each, to the local log
// "<data dir>/analytics.jsonl", and kept in memory for this session.
#include <string>
#include <string_view>
#include <vector>

namespace analytics {

enum class Status { Start, Complete };

struct ProgressionRecord {
  Status status;
  std::string label;
  std::string time;  ///< UTC, ISO 8601 with milliseconds, e.g. "2025-03-01T09:30:00.125Z"
};

class Analytics {
 public:
  /// Opens the log in the current data directory for appending (reopening it there if the
  /// directory has moved since).
  static void Initialize();
  static bool IsInitialized();
  /// Closes the log; events are then kept in memory only until Initialize runs again.
  static void Shutdown();

  /// Records one event; written to the log when the service is initialised.
  static void ProgressionEvent(Status status, std::string_view label);

  /// Every event of this session, oldest first.
  static const std::vector<ProgressionRecord>& Events();
  static void ClearEvents();
};

}  // namespace analytics
