/*
 * Drives three tween components headless and reads transforms, audio state and tween counts
 * between steps. Each test builds its scene through the shared fixture, sets the component's
 * fields inside the build callback before a frame has run, and keeps raw pointers to the objects
 * made there. It then advances a chosen number of fixed frames so that the checks land inside a
 * delay, halfway through a motion or past its end. Hiding and showing an object again checks what
 * a second activation may and may not restart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "presentation/TweenEffectGenerator.h"
#include "presentation/UIAnimations.h"
#include "presentation/UI_ScaleTo.h"
#include "presentation_fixture.h"

using engine::Engine;
using engine::GameObject;

namespace {

constexpr float kFrame = 0.05f;

using presentationtest::Build;
using PresetFixture = presentationtest::SceneTest;

using TweenEffectGeneratorTest = PresetFixture;
using UIAnimationsTest = PresetFixture;
using UIScaleToTest = PresetFixture;

// One row of the slot table: the effect in each slot and what should be observable afterwards. The
// flags describe the outcome, not a slot, so "all three" can put the move in slot three and still
// set `moves`.
struct SlotCase {
  const char* name;
  TweenEffect slot1, slot2, slot3;
  bool moves, turns, scales, sounds;
};

TEST_F(TweenEffectGeneratorTest, SlotsStartTheirEffectsAndOnlySlotOneBringsTheSound) {
  // "second only" turns the object silently, while "all three" has a scale in slot one and does
  // sound, so the clip depends on the slot and not on the kind of effect. The value 7 in slot one
  // expects neither motion nor sound: differing from None is not enough to play the clip.
  const SlotCase cases[] = {
      {"all none", TweenEffect::None, TweenEffect::None, TweenEffect::None, false, false, false, false},
      {"move first", TweenEffect::MoveTo, TweenEffect::None, TweenEffect::None, true, false, false, true},
      {"second only", TweenEffect::None, TweenEffect::RotateTo, TweenEffect::None, false, true, false, false},
      {"all three", TweenEffect::ScaleTo, TweenEffect::RotateTo, TweenEffect::MoveTo, true, true, true, true},
      {"unknown number", static_cast<TweenEffect>(7), TweenEffect::None, TweenEffect::None, false, false,
       false, false},
  };
  for (const SlotCase& c : cases) {
    SCOPED_TRACE(c.name);
    TweenEffectGenerator* generator = nullptr;
    audio::AudioSource* sound = nullptr;
    engine::Scene& scene = Build([&](engine::Scene& s) {
      GameObject* sign = s.CreateObject("Sign");
      sound = sign->AddComponent<audio::AudioSource>();
      // With playOnAwake off, playback can only come from the generator. Looping keeps isPlaying()
      // true at the moment it is sampled, however short the clip is.
      sound->playOnAwake = false;
      sound->loop = true;
      sound->clip = audio::Clips::Get("button_click");
      generator = sign->AddComponent<TweenEffectGenerator>();
      generator->effectType1 = c.slot1;
      generator->effectType2 = c.slot2;
      generator->effectType3 = c.slot3;
      generator->movePosition = {4, 0, 0};
      generator->scaleVector = {2, 2, 2};
      generator->angle = "z";
      generator->angleRotation = 90.0f;
      generator->time = 0.5f;
      generator->delay = 0.2f;
      generator->easeType = tween::EaseType::Linear;
    });
    GameObject* sign = scene.Find("Sign");
    Engine::RunFrames(3, kFrame);  // 0.15 s: inside the delay
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_EQ(generator->target, sign);  // an empty target becomes the object itself
    // Silence at 0.15 s and sound at 0.25 s tie the start of the clip to the 0.2 s delay rather
    // than to the scene load.
    Engine::RunFrames(2, kFrame);        // 0.25 s
    EXPECT_EQ(sound->isPlaying(), c.sounds);
    // 15 frames in total make 0.75 s, just past the 0.2 s delay plus the 0.5 s tween.
    Engine::RunFrames(10, kFrame);  // past the end
    const engine::Transform& t = sign->transform();
    // Comparing the condition with the flag checks both directions: an effect that was asked for
    // has arrived, and one that was not has left its value alone.
    EXPECT_EQ(t.position().x > 3.99f, c.moves);
    EXPECT_EQ(std::abs(t.localEulerAngles().z - 90.0f) < 0.01f, c.turns);
    EXPECT_EQ(t.localScale().x > 1.99f, c.scales);
  }
}

TEST_F(TweenEffectGeneratorTest, TweensAnotherTargetOnceEvenWhenShownAgain) {
  GameObject* door = nullptr;
  GameObject* lever = nullptr;
  Build([&](engine::Scene& s) {
    door = s.CreateObject("Door");
    lever = s.CreateObject("Lever");
    auto* g = lever->AddComponent<TweenEffectGenerator>();
    g->target = door;
    g->effectType1 = TweenEffect::MoveTo;
    g->movePosition = {0, 3, 0};
    g->time = 0.2f;
  });
  Engine::RunFrames(10, kFrame);
  EXPECT_NEAR(door->transform().position().y, 3.0f, 1e-4f);
  EXPECT_NEAR(lever->transform().position().y, 0.0f, 1e-6f);
  // Putting the door back by hand makes a second tween visible: it would lift the door to 3 again.
  door->transform().SetPosition({0, 0, 0});
  lever->SetActive(false);
  lever->SetActive(true);
  Engine::RunFrames(10, kFrame);
  EXPECT_NEAR(door->transform().position().y, 0.0f, 1e-6f);
}

TEST_F(UIAnimationsTest, SlidesToTheTargetAndStaysThereWhenShownAgain) {
  GameObject* panel = nullptr;
  ui::RectTransform* rect = nullptr;
  Build([&](engine::Scene& s) {
    panel = s.CreateObject("WinDialogue");
    rect = panel->AddComponent<ui::RectTransform>();
    rect->anchoredPosition = {0, -800};
    auto* slide = panel->AddComponent<UIAnimations>();
    slide->targetPos = {0, 0};
    slide->speed = 4000.0f;  // 0.2 s for the way
  });
  // One frame covers 0.05 s of the 0.2 s slide, so the panel must still be short of its target.
  Engine::RunFrames(1, kFrame);
  EXPECT_LT(rect->anchoredPosition.y, -1.0f);  // on its way
  Engine::RunFrames(10, kFrame);
  EXPECT_NEAR(rect->anchoredPosition.y, 0.0f, 1e-3f);

  // Shown again while already at the target, the slide has no distance left to cover and must
  // leave the panel where it is.
  panel->SetActive(false);
  panel->SetActive(true);
  Engine::RunFrames(10, kFrame);
  EXPECT_NEAR(rect->anchoredPosition.y, 0.0f, 1e-3f);

  // Hidden halfway and shown again: one slide from where it stopped, not two fighting.
  rect->anchoredPosition = {0, -800};
  panel->SetActive(false);
  panel->SetActive(true);
  // Three frames are 0.15 s, so the panel is hidden before the 0.2 s slide can finish.
  Engine::RunFrames(3, kFrame);
  panel->SetActive(false);
  panel->SetActive(true);
  // Counted before another frame runs: the interrupted slide must already be gone when the new one
  // exists, or both would write the same position.
  EXPECT_EQ(tween::Tween::Count(panel), 1);
  Engine::RunFrames(20, kFrame);
  EXPECT_NEAR(rect->anchoredPosition.y, 0.0f, 1e-3f);
}

TEST_F(UIScaleToTest, PulsesInRealTimeWhileTheGameIsPaused) {
  GameObject* badge = nullptr;
  Build([&](engine::Scene& s) {
    badge = s.CreateObject("PlayButton");
    auto* pulse = badge->AddComponent<UI_ScaleTo>();
    pulse->newScale = {1.2f, 1.2f, 1.0f};
    pulse->time = 0.5f;
  });
  // Scaled time stands still from here on, so the pulse can only advance on unscaled time.
  engine::Time::timeScale = 0.0f;
  Engine::RunFrames(10, kFrame);  // 0.5 s: out at the far end
  EXPECT_NEAR(badge->transform().localScale().x, 1.2f, 1e-3f);
  Engine::RunFrames(10, kFrame);  // and back
  EXPECT_NEAR(badge->transform().localScale().x, 1.0f, 1e-3f);
  // A quarter of a second is half of the outward leg. The 1.05 bound lies well below the 1.2 peak,
  // which leaves room for the easing curve.
  Engine::RunFrames(5, kFrame);  // on its way out again: it never stops
  EXPECT_GT(badge->transform().localScale().x, 1.05f);
  // After two full legs and part of a third there is still one tween, so repeating does not pile
  // up new ones.
  EXPECT_EQ(tween::Tween::Count(badge), 1);
}

}  // namespace
