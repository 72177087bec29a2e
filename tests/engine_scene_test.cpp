/*
 * Checks scene loading and replacement, the clock, the random generator, transform hierarchies and
 * look-ups by component type. The scene tests share a fixture that resets the engine and registers
 * two scenes, each with one Marker whose static counters show what outlives a scene change. The
 * remaining tests have no fixture, and those that need the engine reset it themselves before and
 * after.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

using namespace engine;

namespace {

// Counts its living instances and, from Start on, keeps an endless routine and a 10 s delayed call
// pending, so a scene being replaced has both still open. The counters are static and carry over
// between tests; a test must zero delayedCalls before measuring.
class Marker : public Component {
 public:
  static int alive;
  Marker() { ++alive; }
  ~Marker() override { --alive; }
  Routine Forever() {
    for (;;) co_await NextFrame();
  }
  static int delayedCalls;
  void Later() { ++delayedCalls; }

 protected:
  void Start() override {
    StartCoroutine(Forever());
    Invoke(&Marker::Later, 10.0f);
  }
};
int Marker::alive = 0;
int Marker::delayedCalls = 0;

void BuildMarker(Scene& s) { s.CreateObject("M")->AddComponent<Marker>(); }

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    // The order here gives the positions: First is 0, Second is 1.
    SceneManager::SetSceneList({{"First", BuildMarker}, {"Second", BuildMarker}});
  }
  void TearDown() override { Engine::Reset(); }
};

}  // namespace

TEST_F(SceneTest, AsyncLoadRisesOverSeveralFramesThenReplacesTheScene) {
  SceneManager::LoadImmediately(0);
  // One frame lets the first Marker run Start, so its routine and delayed call are pending when
  // the scene is replaced.
  Engine::Tick(0.02f);
  Scene* first = SceneManager::GetActiveScene();
  auto op = SceneManager::LoadSceneAsync("Second");
  ASSERT_TRUE(op);
  std::vector<float> seen;
  // The cap of 20 frames turns a load that does not finish into a failed assertion instead of an
  // endless loop.
  while (!op->isDone() && seen.size() < 20) {
    Engine::Tick(0.02f);
    seen.push_back(op->progress());
  }
  ASSERT_TRUE(op->isDone());
  EXPECT_GE(seen.size(), 3u);
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
  EXPECT_FLOAT_EQ(seen.back(), 1.0f);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second");
  // The old scene is gone by now, so first may only be compared, not dereferenced.
  EXPECT_NE(SceneManager::GetActiveScene(), first);
  EXPECT_EQ(Marker::alive, 1);  // the old scene's objects, routines and calls are gone
  Marker::delayedCalls = 0;
  // 600 * 0.02 = 12 s, past the 10 s delay. A call left over from the old scene would fall due in
  // this time too and make the count 2.
  Engine::RunFrames(600, 0.02f);
  EXPECT_EQ(Marker::delayedCalls, 1);  // only the new scene's own call
}

TEST_F(SceneTest, LoadSceneByPositionTakesEffectAtTheEndOfTheFrame) {
  SceneManager::LoadImmediately(0);
  SceneManager::LoadScene(1);
  // The request alone changes nothing; the scene is swapped during the following tick.
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");
  Engine::Tick(0.02f);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second");
  EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex, 1);
  EXPECT_EQ(SceneManager::loadHistory().back(), "Second");
}

TEST_F(SceneTest, UnknownSceneIsRefusedWithoutCrashing) {
  SceneManager::LoadImmediately(0);
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
  // Position 7 lies outside the two-entry list, so the request is dropped and First stays active.
  SceneManager::LoadScene(7);
  Engine::Tick(0.02f);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");
}

TEST(Time, RealTimeRunsWhileScaledTimeIsFrozen) {
  Engine::Reset();
  Time::timeScale = 0.0f;
  Engine::RunFrames(10, 0.05f);
  EXPECT_DOUBLE_EQ(Time::time(), 0.0);
  // 10 frames * 0.05 s = 0.5 s on the real clock, while scaled time has not moved.
  EXPECT_NEAR(Time::realtimeSinceStartup(), 0.5, 1e-6);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.05f);
  Engine::Reset();
}

TEST(Random, HalfOpenRangeAndSeedRepeatability) {
  Random::InitState(7);
  std::vector<int> first;
  bool sawMin = false, sawMax = false;
  for (int i = 0; i < 200; ++i) {
    // The upper bound is excluded, so only 1 and 2 can come up. The fixed seed makes the draws
    // repeatable, so seeing both is not left to luck.
    const int v = Random::Range(1, 3);
    ASSERT_GE(v, 1);
    ASSERT_LT(v, 3);
    sawMin |= v == 1;
    sawMax |= v == 2;
    first.push_back(v);
  }
  EXPECT_TRUE(sawMin && sawMax);
  EXPECT_EQ(Random::Range(1, 2), 1);
  // An empty range gives back its bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
  // Seeding again restarts the sequence, whatever was drawn in between.
  Random::InitState(7);
  for (int expected : first) ASSERT_EQ(Random::Range(1, 3), expected);
}

TEST(Transform, HierarchyComposesAndEulerAnglesRoundTrip) {
  Engine::Reset();
  Scene& s = SceneManager::LoadImmediately("Test", [](Scene&) {});
  GameObject* parent = s.CreateObject("Parent");
  GameObject* child = s.CreateObject("Child", &parent->transform());
  parent->transform().SetPosition({10, 0, 0});
  // A yaw of 90 degrees turns +Z into +X, so the child's local (0, 0, 1) ends up at (10, 0, 0) +
  // (1, 0, 0) = (11, 0, 0).
  parent->transform().SetEulerAngles({0, 90, 0});
  child->transform().SetLocalPosition({0, 0, 1});
  EXPECT_TRUE(glm::all(glm::epsilonEqual(child->transform().position(), glm::vec3(11, 0, 0), 1e-5f)));
  EXPECT_TRUE(glm::all(glm::epsilonEqual(parent->transform().forward(), glm::vec3(1, 0, 0), 1e-5f)));
  // Without a second argument, detaching keeps the world position and rewrites the local one.
  child->transform().SetParent(nullptr);
  EXPECT_TRUE(glm::all(glm::epsilonEqual(child->transform().position(), glm::vec3(11, 0, 0), 1e-5f)));
  const glm::vec3 angles(30, 45, 10);
  parent->transform().SetEulerAngles(angles);
  EXPECT_TRUE(glm::all(glm::epsilonEqual(parent->transform().eulerAngles(), angles, 1e-3f)));
  EXPECT_EQ(parent->transform().Find("Child"), nullptr);
  Engine::Reset();
}

// World matrices are kept between moves: each kind of move above a transform must reach it.
TEST(Transform, KeptWorldMatrixFollowsEveryMoveAboveIt) {
  Engine::Reset();
  Scene& s = SceneManager::LoadImmediately("Test", [](Scene&) {});
  GameObject* root = s.CreateObject("Root");
  GameObject* arm = s.CreateObject("Arm", &root->transform());
  GameObject* hand = s.CreateObject("Hand", &arm->transform());
  GameObject* other = s.CreateObject("Other");
  other->transform().SetPosition({0, 5, 0});
  arm->transform().SetLocalPosition({1, 0, 0});
  hand->transform().SetLocalPosition({0, 0, 1});
  auto near = [](const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-5f)); };
  // This read must come before the moves below: it fills the kept matrices that those moves then
  // have to invalidate.
  EXPECT_TRUE(near(hand->transform().position(), {1, 0, 1}));  // matrices now kept
  root->transform().SetPosition({10, 0, 0});
  EXPECT_TRUE(near(hand->transform().position(), {11, 0, 1}));
  root->transform().SetLocalScale(glm::vec3(2.0f));
  // The root's scale stretches the offsets below it but not its own position: x = 10 + 2 * 1, z =
  // 2 * 1.
  EXPECT_TRUE(near(hand->transform().position(), {12, 0, 2}));
  root->transform().SetLocalScale(glm::vec3(1.0f));
  // With the scale back at 1 the arm sits at x = 11, and its yaw turns the hand's offset from +Z
  // to +X, giving x = 12 and z = 0.
  arm->transform().SetLocalEulerAngles({0, 90, 0});
  EXPECT_TRUE(near(hand->transform().position(), {12, 0, 0}));
  arm->transform().SetParent(&other->transform(), false);  // the local pose kept, under Other
  // The arm keeps its local (1, 0, 0) and its yaw, so the hand is at (0, 5, 0) + (1, 0, 0) + (1,
  // 0, 0).
  EXPECT_TRUE(near(hand->transform().position(), {2, 5, 0}));
  // glm takes w first, so this is the identity rotation and only the translation below shows in
  // the result.
  other->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  other->transform().Translate({0, 1, 0});
  // Column 3 of the matrix holds the world position, so this reads the matrix itself.
  EXPECT_TRUE(near(glm::vec3(hand->transform().localToWorldMatrix()[3]), {2, 6, 0}));
  Engine::Reset();
}

// Look-ups by type are kept between changes: components attached or destroyed since must show.
TEST(Scene, FindObjectsOfTypeSeesComponentsAttachedAndDestroyedSinceTheLastLookUp) {
  Engine::Reset();
  Scene& s = SceneManager::LoadImmediately("Test", [](Scene&) {});
  // Looking before any Marker exists leaves an empty answer that the additions below must replace.
  EXPECT_TRUE(s.FindObjectsOfType<Marker>().empty());
  GameObject* first = s.CreateObject("First");
  first->AddComponent<Marker>();
  GameObject* second = s.CreateObject("Second");
  Marker* late = second->AddComponent<Marker>();
  ASSERT_EQ(s.FindObjectsOfType<Marker>().size(), 2u);
  second->SetActive(false);
  EXPECT_EQ(s.FindObjectsOfType<Marker>().size(), 1u);
  // Passing true includes components on inactive objects.
  EXPECT_EQ(s.FindObjectsOfType<Marker>(true).back(), late);
  s.Destroy(first);
  Engine::Tick(1.0f / 60.0f);
  // The only Marker left is on an inactive object, so the plain look-up finds nothing.
  EXPECT_EQ(s.FindObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(s.FindObjectOfType<Marker>(true), late);
  Engine::Reset();
}

namespace {
class LoadWaiter : public Component {
 public:
  std::shared_ptr<AsyncOperation> load;
  bool waitEnded = false;
  Routine Wait() {
    load = SceneManager::LoadSceneAsync("Second");
    // The wait gets a raw pointer, while load is the member that owns a share of the operation.
    // The test overwrites that member while this wait is still pending.
    co_await WaitForLoad(load.get());
    waitEnded = true;
  }
};
}  // namespace

TEST_F(SceneTest, WaitForLoadEndsWhenItsLoadIsDroppedForANewerOne) {
  LoadWaiter* waiter = nullptr;
  SceneManager::LoadImmediately("Waiting",
                                [&](Scene& s) { waiter = s.CreateObject("W")->AddComponent<LoadWaiter>(); });
  // Runs Wait up to its co_await at once, so the load of Second has been requested before the
  // first tick.
  waiter->StartCoroutine(waiter->Wait());
  Engine::Tick(0.02f);
  EXPECT_FALSE(waiter->waitEnded);
  waiter->load = SceneManager::LoadSceneAsync("First");  // the first load is gone now
  Engine::Tick(0.02f);
  // The wait ends although Second did not become the active scene; without this the routine would
  // hang on a load that no longer exists.
  EXPECT_TRUE(waiter->waitEnded);
  Engine::RunFrames(6, 0.02f);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");
}
