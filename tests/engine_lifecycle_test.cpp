/*
 * Checks the order in which the engine calls component hooks: recorder components append tagged
 * names to one shared list, which the tests compare with the expected sequence. A scene is built
 * in a callback, frames are stepped by hand, and the list is cleared whenever a test wants to look
 * at one phase alone. The fixture points g_events at its own list after the first engine reset,
 * and resets again before clearing the pointer, so hooks fired while a scene is torn down still
 * have a list to write to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

using namespace engine;

namespace {

// Note writes through this without a null check, so a Recorder may hear hooks only while an
// EngineTest fixture is set up.
std::vector<std::string>* g_events = nullptr;

// Records every hook it hears, prefixed with its tag.
class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  int fixedSteps = 0;
  int updates = 0;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { ++fixedSteps; }
  void Update() override {
    // The first Update leaves the count at 1; later ones only count, which keeps long runs out of
    // the list.
    if (updates++ == 0) Note("Update");
  }
  void LateUpdate() override {
    // Update has already counted this frame, so 1 here means the first frame; from the second
    // frame on the count is higher and nothing is noted.
    if (updates == 1) Note("LateUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) { g_events->push_back(tag_ + "." + hook); }
  std::string tag_;
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    g_events = &events;
  }
  void TearDown() override {
    Engine::Reset();
    g_events = nullptr;
  }
  std::vector<std::string> events;
};

}  // namespace

TEST_F(EngineTest, LifecycleRunsInOrderAndStartWaitsForTheFirstFrame) {
  Recorder* a = nullptr;
  SceneManager::LoadImmediately("Test", [&](Scene& s) {
    a = s.CreateObject("A")->AddComponent<Recorder>("a");
    s.CreateObject("B")->AddComponent<Recorder>("b");
  });
  // Awake and OnEnable come in pairs, object by object in creation order, before any frame has
  // run.
  EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  Engine::Tick(1.0f / 60.0f);
  // Inside a frame each phase covers both objects before the next begins. FixedUpdate only counts,
  // so fixed steps leave no trace in this list.
  EXPECT_EQ(events,
            (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start",
                                      "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
  events.clear();
  a->gameObject().SetActive(false);
  a->gameObject().SetActive(true);
  // Switching an object back on does not repeat Awake.
  EXPECT_EQ(events, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
  events.clear();
  SceneManager::Unload();
  EXPECT_EQ(events, (std::vector<std::string>{"a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}));
}

TEST_F(EngineTest, InactiveObjectWakesOnlyWhenActivatedAndDisabledComponentStartsWhenEnabled) {
  GameObject* hidden = nullptr;
  Recorder* off = nullptr;
  SceneManager::LoadImmediately("Test", [&](Scene& s) {
    hidden = s.CreateObject("Hidden");
    hidden->AddComponent<Recorder>("h");
    // Done inside the builder, before the scene wakes its objects, so this one hears neither Awake
    // nor OnEnable yet.
    hidden->SetActive(false);
    off = s.CreateObject("Off")->AddComponent<Recorder>("o");
    // The object itself stays active, so Awake still runs; only OnEnable, Start and the updates
    // are held back.
    off->SetEnabled(false);
  });
  EXPECT_EQ(events, (std::vector<std::string>{"o.Awake"}));
  Engine::RunFrames(2);
  EXPECT_EQ(off->updates, 0);
  hidden->SetActive(true);
  off->SetEnabled(true);
  Engine::Tick(1.0f / 60.0f);
  EXPECT_EQ(events,
            (std::vector<std::string>{"o.Awake", "h.Awake", "h.OnEnable", "o.OnEnable", "h.Start", "o.Start",
                                      "h.Update", "o.Update", "h.LateUpdate", "o.LateUpdate"}));
}

TEST_F(EngineTest, FixedStepsFollowScaledTimeAndStopAtScaleZero) {
  Recorder* r = nullptr;
  SceneManager::LoadImmediately("Test",
                                [&](Scene& s) { r = s.CreateObject("R")->AddComponent<Recorder>("r"); });
  Engine::RunFrames(50, 0.02f);  // one second
  // 50 frames of 0.02 s make 1 s and 50 steps, one per 0.02 s of scaled time.
  EXPECT_EQ(r->fixedSteps, 50);
  Time::timeScale = 0.0f;
  Engine::RunFrames(50, 0.02f);
  EXPECT_EQ(r->fixedSteps, 50);
  EXPECT_GT(r->updates, 90);  // frames still run while paused
  Time::timeScale = 0.5f;
  // 50 * 0.02 s at half speed is 0.5 s of scaled time, so 25 more steps: 50 + 25 = 75.
  Engine::RunFrames(50, 0.02f);
  EXPECT_EQ(r->fixedSteps, 75);
}

TEST_F(EngineTest, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesHandles) {
  GameObject* parent = nullptr;
  SceneManager::LoadImmediately("Test", [&](Scene& s) {
    parent = s.CreateObject("Parent");
    parent->AddComponent<Recorder>("p");
    s.CreateObject("Child", &parent->transform())->AddComponent<Recorder>("c");
  });
  Engine::Tick(0.02f);
  Ref<GameObject> handle(parent);
  Scene& scene = *SceneManager::GetActiveScene();
  events.clear();
  scene.Destroy(parent);
  // Destroy only schedules: until the frame ends the handle holds and no hook has run. After the
  // next tick the raw parent pointer dangles, so only the handle is tested.
  EXPECT_TRUE(handle);
  EXPECT_TRUE(events.empty());
  Engine::Tick(0.02f);
  EXPECT_FALSE(handle);
  EXPECT_EQ(scene.Find("Child"), nullptr);
  // The child goes down with its parent, and both are disabled before either is destroyed.
  EXPECT_EQ(events, (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
}

TEST_F(EngineTest, InstantiatedPrefabWakesAfterItIsBuilt) {
  Scene& scene = SceneManager::LoadImmediately("Test", [](Scene&) {});
  Prefab prefab{"Robot", [](GameObject& root) {
                  root.AddComponent<Recorder>("robot");
                  root.scene().CreateObject("Head", &root.transform())->AddComponent<Recorder>("head");
                }};
  GameObject* robot = scene.Instantiate(prefab, {1, 2, 3});
  // The whole prefab wakes within Instantiate, with no tick needed.
  EXPECT_EQ(events,
            (std::vector<std::string>{"robot.Awake", "robot.OnEnable", "head.Awake", "head.OnEnable"}));
  EXPECT_EQ(robot->transform().position(), glm::vec3(1, 2, 3));
  EXPECT_NE(robot->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(scene.FindObjectsOfType<Recorder>().size(), 2u);
}
