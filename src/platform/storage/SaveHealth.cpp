#include "platform/storage/SaveHealth.h"

namespace storage {
namespace {

struct Health {
  bool preferences = false;
  bool saveFile = false;
  int failures = 0;
};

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

void SaveHealth::Reset() { TheHealth() = Health{}; }

}  // namespace storage
