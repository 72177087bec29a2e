/*
 * Checks when coroutines and delayed calls advance, using small routines on a Host component that
 * push a word at each stage. Every test begins with a reset engine and a scene holding one Host,
 * starts its work through that Host, steps a set number of frames and compares the words or the
 * call count. Waits are therefore reasoned about as frame counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

using namespace engine;

namespace {

// A wait of 0.1 s is five of these frames. Tests look after four (0.08 s) or six (0.12 s), so
// float rounding at exactly five cannot decide the result.
constexpr float kFrame = 0.02f;

class Host : public Component {
 public:
  std::vector<std::string> steps;
  int calls = 0;
  bool flag = false;

  Routine Scaled(float s) {
    steps.push_back("before");
    co_await WaitForSeconds(s);
    steps.push_back("after");
  }
  Routine Real(float s) {
    co_await WaitForSecondsRealtime(s);
    steps.push_back("real");
  }
  Routine Frames() {
    steps.push_back("f0");
    co_await NextFrame();
    steps.push_back("f1");
    co_await NextFrame();
    steps.push_back("f2");
  }
  Routine Until() {
    // The lambda reads flag through this, so the condition is looked at afresh whenever the engine
    // polls it.
    co_await WaitUntil([this] { return flag; });
    steps.push_back("flag");
  }
  Routine Inner() {
    steps.push_back("inner");
    co_await WaitForSeconds(0.1f);
    steps.push_back("inner done");
  }
  Routine Outer() {
    // Inner runs at once up to its own wait, and Outer goes on only when Inner has finished.
    co_await Inner();
    steps.push_back("outer done");
  }
  Routine StopsItself() {
    steps.push_back("run");
    // This includes the routine that is running: it still reaches the next co_await, but is not
    // resumed from there.
    StopAllCoroutines();
    co_await NextFrame();
    steps.push_back("never");
  }
  void Tick() { ++calls; }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    SceneManager::LoadImmediately("Test",
                                  [this](Scene& s) { host = s.CreateObject("Host")->AddComponent<Host>(); });
  }
  void TearDown() override { Engine::Reset(); }
  Host* host = nullptr;
};

}  // namespace

TEST_F(RoutineTest, RunsToTheFirstWaitAtOnceAndResumesAfterScaledTime) {
  host->StartCoroutine(host->Scaled(0.1f));
  EXPECT_EQ(host->steps, (std::vector<std::string>{"before"}));
  Engine::RunFrames(4, kFrame);
  EXPECT_EQ(host->steps.size(), 1u);
  Engine::RunFrames(2, kFrame);
  EXPECT_EQ(host->steps, (std::vector<std::string>{"before", "after"}));
}

TEST_F(RoutineTest, TimeScaleZeroHoldsScaledWaitsButNotRealTimeWaits) {
  host->StartCoroutine(host->Scaled(0.1f));
  host->StartCoroutine(host->Real(0.1f));
  Time::timeScale = 0.0f;
  // 0.4 s of real time passes but no scaled time, so only the real-time wait ends.
  Engine::RunFrames(20, kFrame);
  EXPECT_EQ(host->steps, (std::vector<std::string>{"before", "real"}));
  Time::timeScale = 1.0f;
  Engine::RunFrames(6, kFrame);
  EXPECT_EQ(host->steps, (std::vector<std::string>{"before", "real", "after"}));
}

TEST_F(RoutineTest, NextFrameAndWaitUntilAndNestedRoutines) {
  host->StartCoroutine(host->Frames());
  host->StartCoroutine(host->Until());
  host->StartCoroutine(host->Outer());
  EXPECT_EQ(host->steps, (std::vector<std::string>{"f0", "inner"}));
  // This frame resumes Frames to f1, while Until finds flag still false; the next one gives f2 and
  // then flag.
  Engine::Tick(kFrame);
  host->flag = true;
  Engine::Tick(kFrame);
  EXPECT_EQ(host->steps, (std::vector<std::string>{"f0", "inner", "f1", "f2", "flag"}));
  // Inner has been waiting since before the two ticks, so 7 * 0.02 = 0.14 s have passed, beyond
  // its 0.1 s.
  Engine::RunFrames(5, kFrame);
  EXPECT_EQ(host->steps,
            (std::vector<std::string>{"f0", "inner", "f1", "f2", "flag", "inner done", "outer done"}));
}

TEST_F(RoutineTest, DeactivationAndStopEndRoutinesButDisablingTheComponentDoesNot) {
  host->StartCoroutine(host->Scaled(0.05f));
  host->SetEnabled(false);
  Engine::RunFrames(5, kFrame);
  EXPECT_EQ(host->steps.back(), "after");

  host->steps.clear();
  host->StartCoroutine(host->Scaled(0.05f));
  // Deactivating the object ends its routines for good; activating it again does not revive them,
  // so no "after" follows.
  host->gameObject().SetActive(false);
  host->gameObject().SetActive(true);
  const RoutineHandle h = host->StartCoroutine(host->Real(0.05f));
  // Real pushes nothing before its wait, so stopping it here leaves no word at all.
  host->StopCoroutine(h);
  host->StartCoroutine(host->StopsItself());
  Engine::RunFrames(10, kFrame);
  EXPECT_EQ(host->steps, (std::vector<std::string>{"before", "run"}));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefusedWithAWarning) {
  LogCapture log;
  host->gameObject().SetActive(false);
  // A refused start gives an empty handle and does not run the body even to its first wait, or
  // "f0" would be there.
  EXPECT_FALSE(host->StartCoroutine(host->Frames()));
  EXPECT_TRUE(host->steps.empty());
  EXPECT_TRUE(log.ContainsPrefix("Coroutine couldn't be started"));
}

TEST_F(RoutineTest, DelayedCallsRunOnceInScaledTimeAndCanBeCancelled) {
  host->Invoke(&Host::Tick, 0.1f);
  EXPECT_TRUE(host->IsInvoking(&Host::Tick));
  Time::timeScale = 0.0f;
  Engine::RunFrames(20, kFrame);
  EXPECT_EQ(host->calls, 0);
  Time::timeScale = 1.0f;
  Engine::RunFrames(6, kFrame);
  EXPECT_EQ(host->calls, 1);
  EXPECT_FALSE(host->IsInvoking(&Host::Tick));
  host->Invoke(&Host::Tick, 0.05f);
  host->CancelInvoke(&Host::Tick);
  // 0.12 s is well past the cancelled 0.05 s delay, so a call that survived would have raised the
  // count to 2.
  Engine::RunFrames(6, kFrame);
  EXPECT_EQ(host->calls, 1);
}
