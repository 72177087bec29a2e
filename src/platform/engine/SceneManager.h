#pragma once
// The scene list and scene changes. One scene is shown at a time; a change replaces it whole,
// discarding every object, routine and delayed call of the old scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Routine.h"

namespace engine {

class Scene;

using SceneBuilder = std::function<void(Scene&)>;

struct SceneEntry {
  std::string name;
  SceneBuilder build;
};

/// A scene load in progress. `progress` rises from 0 over several frames while the new scene is
/// built and reaches 1 when it replaces the current one.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  const std::string& sceneName() const { return sceneName_; }

 private:
  friend class SceneManager;
  std::string sceneName_;
  int position_ = -1;
  int stage_ = 0;
  float progress_ = 0.0f;
  bool done_ = false;
  std::unique_ptr<Scene> staged_;
};

/// `co_await WaitForLoad(op.get())` resumes once the load is done (at once when there is none).
/// It takes a plain pointer on purpose, so the awaiter owns nothing (see the note in Routine.h);
/// a load that is dropped before it finishes (a newer load replaced it) ends the wait too.
struct WaitForLoad {
  const AsyncOperation* load;
  explicit WaitForLoad(const AsyncOperation* op) : load(op) {}
  bool await_ready() const noexcept { return !load || load->isDone(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

class SceneManager {
 public:
  /// Replaces the scene list; position in the list is the scene's build index.
  static void SetSceneList(std::vector<SceneEntry> scenes);
  static int sceneCount();
  static int PositionOf(const std::string& name);
  /// Every scene name loaded so far, in order (the bot reports it).
  static const std::vector<std::string>& loadHistory();

  /// The scene at `position` replaces the current one at the end of this frame.
  static void LoadScene(int position);
  static void LoadScene(const std::string& name);
  /// Starts building `name` over the next frames; nullptr (with an error line) for an unknown name.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

  /// The scene shown now; nullptr before the first load.
  static Scene* GetActiveScene();
  /// Builds and shows a scene at once, outside the frame loop (start-up and tests).
  static Scene& LoadImmediately(int position);
  /// Builds and shows a one-off scene at once (tests).
  static Scene& LoadImmediately(const std::string& name, const SceneBuilder& build);
  /// Discards the current scene and every pending load.
  static void Unload();

 private:
  friend class Engine;
  static void AdvancePendingLoad();  // start of a frame
  static void FinishFrame();         // end of a frame: apply a pending replacement
  static void Replace(std::unique_ptr<Scene> next);
  static std::unique_ptr<Scene> Build(int position);
};

}  // namespace engine
