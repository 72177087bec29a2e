/*
 * Keeps one unsaved flag per save target and a failure count in a single process-wide set of
 * atomics, so threads share them without a lock.
 */
#include "platform/storage/SaveHealth.h"

#include <atomic>

namespace storage {
namespace {

// Set from the preference store's writer thread too.
struct Health {
  std::atomic<bool> preferences = false;
  std::atomic<bool> saveFile = false;
  std::atomic<int> failures = 0;
};

// Built on the first call, which C++ makes safe even when two threads arrive together.
Health& TheHealth() {
  static Health health;
  return health;
}

}  // namespace

void SaveHealth::SetUnsaved(SaveTarget target, bool unsaved) {
  (target == SaveTarget::Preferences ? TheHealth().preferences : TheHealth().saveFile) = unsaved;
}

bool SaveHealth::Unsaved(SaveTarget target) {
  return target == SaveTarget::Preferences ? TheHealth().preferences : TheHealth().saveFile;
}

bool SaveHealth::ProgressUnsaved() { return TheHealth().preferences || TheHealth().saveFile; }

void SaveHealth::NoteWriteFailure() { ++TheHealth().failures; }

int SaveHealth::writeFailures() { return TheHealth().failures; }

// Three separate stores, so a concurrent reader may see one flag cleared and the count not yet.
void SaveHealth::Reset() {
  Health& health = TheHealth();
  health.preferences = false;
  health.saveFile = false;
  health.failures = 0;
}

}  // namespace storage
