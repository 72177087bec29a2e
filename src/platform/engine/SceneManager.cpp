/*
 * Holds the scene list, the shown scene and at most one pending load of each kind in a single
 * shared state. LoadScene only records a list position, while LoadSceneAsync stores an operation
 * that AdvancePendingLoad moves on by one stage per call. FinishFrame applies whichever is ready,
 * so neither request deletes the current scene in the middle of a frame. The immediate loads and
 * Unload do not wait, and drop both pending kinds first.
 */
#include "platform/engine/SceneManager.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Scene.h"

namespace engine {
namespace {

struct State {
  std::vector<SceneEntry> list;
  std::unique_ptr<Scene> active;
  int pendingPosition = -1;  // a LoadScene waiting for the end of the frame
  std::shared_ptr<AsyncOperation> async;
  std::vector<std::string> history;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

// The predicate holds only a weak pointer, so waiting neither keeps a dropped load alive nor reads
// it after it is gone.
void WaitForLoad::await_suspend(Routine::Handle h) const {
  std::weak_ptr<const AsyncOperation> op = load->weak_from_this();
  detail::SetWait(h.promise(), WaitKind::Predicate, 0.0, [op] {
    const std::shared_ptr<const AsyncOperation> alive = op.lock();
    return !alive || alive->isDone();
  });
}

void SceneManager::SetSceneList(std::vector<SceneEntry> scenes) { S().list = std::move(scenes); }
int SceneManager::sceneCount() { return static_cast<int>(S().list.size()); }
const std::vector<std::string>& SceneManager::loadHistory() { return S().history; }

int SceneManager::PositionOf(const std::string& name) {
  for (size_t i = 0; i < S().list.size(); ++i)
    if (S().list[i].name == name) return static_cast<int>(i);
  return -1;
}

void SceneManager::LoadScene(int position) {
  if (position < 0 || position >= sceneCount()) {
    Debug::LogError("Scene with build index " + std::to_string(position) + " is not in the scene list");
    return;
  }
  // A later request in the same frame overwrites this one: after LoadScene(2) and LoadScene(0),
  // only scene 0 is built.
  S().pendingPosition = position;
}

void SceneManager::LoadScene(const std::string& name) {
  const int position = PositionOf(name);
  if (position < 0) {
    Debug::LogError("Scene '" + name + "' is not in the scene list");
    return;
  }
  LoadScene(position);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  const int position = PositionOf(name);
  if (position < 0) {
    Debug::LogError("Scene '" + name + "' is not in the scene list");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName_ = name;
  op->position_ = position;
  S().async = op;
  return op;
}

Scene* SceneManager::GetActiveScene() { return S().active.get(); }

// The index is not checked here, so `position` must lie in the list. The builder runs before
// Activate, while the previous scene is still the active one.
std::unique_ptr<Scene> SceneManager::Build(int position) {
  const SceneEntry& entry = S().list[static_cast<size_t>(position)];
  auto scene = std::make_unique<Scene>(entry.name);
  scene->buildIndex = position;
  if (entry.build) entry.build(*scene);
  return scene;
}

void SceneManager::Replace(std::unique_ptr<Scene> next) {
  // The pointer is cleared before the scene is deleted, so GetActiveScene returns nullptr to
  // anything that asks during the teardown.
  S().active.reset();  // the old scene's objects hear OnDisable / OnDestroy before the new ones wake
  S().active = std::move(next);
  S().history.push_back(S().active->name());
  S().active->Activate();
}

Scene& SceneManager::LoadImmediately(int position) {
  S().pendingPosition = -1;
  S().async.reset();
  Replace(Build(position));
  return *S().active;
}

Scene& SceneManager::LoadImmediately(const std::string& name, const SceneBuilder& build) {
  S().pendingPosition = -1;
  S().async.reset();
  auto scene = std::make_unique<Scene>(name);
  if (build) build(*scene);
  Replace(std::move(scene));
  return *S().active;
}

void SceneManager::Unload() {
  S().pendingPosition = -1;
  S().async.reset();
  S().active.reset();
}

void SceneManager::AdvancePendingLoad() {
  AsyncOperation* op = S().async.get();
  if (!op || op->staged_) return;
  // Three frames of visible progress, then the build, then the swap at the end of that frame.
  switch (op->stage_++) {
    case 0:
      op->progress_ = 0.1f;
      break;
    case 1:
      op->progress_ = 0.3f;
      break;
    case 2:
      op->progress_ = 0.6f;
      break;
    // Reached on the fourth call, with stage_ at 3; the whole scene is built within this one call.
    default:
      op->staged_ = Build(op->position_);
      op->progress_ = 0.9f;
      break;
  }
}

void SceneManager::FinishFrame() {
  // A plain LoadScene wins over an async load, which is dropped even if its scene is already
  // staged.
  if (S().pendingPosition >= 0) {
    const int position = S().pendingPosition;
    S().pendingPosition = -1;
    S().async.reset();
    Replace(Build(position));
    return;
  }
  if (S().async && S().async->staged_) {
    // Moving the operation out empties the slot before Replace activates the new scene, so an
    // async load started during activation is kept for later frames.
    std::shared_ptr<AsyncOperation> op = std::move(S().async);
    op->progress_ = 1.0f;
    op->done_ = true;
    Replace(std::move(op->staged_));
  }
}

}  // namespace engine
