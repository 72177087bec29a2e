/*
 * Checks the button and axis tables behind Input and VirtualInput directly, with no scene or
 * component between. Writes are kept per source and are published by the next engine tick, so a
 * test writes, ticks, then reads, and readings hold steady until the following tick. Buttons
 * answer held, down and up; axes combine their sources into one value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"

using input::Input;
using input::Source;
using input::VirtualInput;

namespace {

class InputTables : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    Input::Reset();
    VirtualInput::Reset();
  }
  // The tables are static and outlive the fixture, so the same resets run again to keep leftovers
  // from the next test.
  void TearDown() override { SetUp(); }
  static void Frame(float seconds = 1.0f / 60.0f) { engine::Engine::Tick(seconds); }

  // Bundles the three button queries so that a test compares the whole state of one frame at once.
  struct Reading {
    bool held, down, up;
    bool operator==(const Reading&) const = default;
  };
  static Reading Read(const char* name) {
    return {VirtualInput::GetButton(name), VirtualInput::GetButtonDown(name),
            VirtualInput::GetButtonUp(name)};
  }
};

TEST_F(InputTables, PressShowsDownInOneFrameThenHeldThenUpOnce) {
  VirtualInput::PressButton("Fire");
  Frame();
  EXPECT_EQ(Read("Fire"), (Reading{true, true, false}));
  EXPECT_TRUE(VirtualInput::GetButtonDown("Fire")) << "every read in the frame agrees";
  Frame();
  EXPECT_EQ(Read("Fire"), (Reading{true, false, false}));
  VirtualInput::ReleaseButton("Fire");
  Frame();
  EXPECT_EQ(Read("Fire"), (Reading{false, false, true}));
  Frame();
  EXPECT_EQ(Read("Fire"), (Reading{false, false, false}));
}

// The press and release both arrive before a tick, so the release is put off by one frame: the
// first frame reads held and down, the second reads up. Code that polls once a frame would
// otherwise miss the tap.
TEST_F(InputTables, TapBetweenFramesIsNotLost) {
  VirtualInput::PressButton("Jump");
  VirtualInput::ReleaseButton("Jump");
  Frame();
  EXPECT_EQ(Read("Jump"), (Reading{true, true, false}));
  Frame();
  EXPECT_EQ(Read("Jump"), (Reading{false, false, true}));
  Frame();
  EXPECT_EQ(Read("Jump"), (Reading{false, false, false}));
}

// Holds belong to sources and are not a plain count. With a count, two presses and two releases
// would come to zero here and drop the button while the mouse still holds it.
TEST_F(InputTables, ButtonStaysHeldWhileAnySourceHoldsIt) {
  VirtualInput::PressButton("Fire", Source::Touch);
  VirtualInput::PressButton("Fire", Source::Mouse);
  Frame();
  EXPECT_EQ(Read("Fire"), (Reading{true, true, false}));
  VirtualInput::ReleaseButton("Fire", Source::Touch);
  VirtualInput::ReleaseButton("Fire", Source::Gamepad);  // never held by it: ignored
  Frame();
  EXPECT_EQ(Read("Fire"), (Reading{true, false, false}));
  VirtualInput::table().ReleaseAll(Source::Mouse);
  Frame();
  EXPECT_EQ(Read("Fire"), (Reading{false, false, true}));
}

TEST_F(InputTables, UnknownNamesReadAtRest) {
  Frame();
  EXPECT_EQ(Read("Nothing"), (Reading{false, false, false}));
  EXPECT_EQ(VirtualInput::GetAxis("Nothing"), 0.0f);
  VirtualInput::ReleaseButton("Nothing");
  EXPECT_EQ(Read("Nothing"), (Reading{false, false, false}));
}

// The strongest source is the one with the largest magnitude, so -0.7 from touch beats 0 from the
// gamepad and keeps its sign. 5 is clamped to 1, and a NaN reads as 0.
TEST_F(InputTables, AxisReadsStrongestSourceClampedAndFinite) {
  VirtualInput::SetAxis("Horizontal", 0.0f, Source::Gamepad);
  VirtualInput::SetAxis("Horizontal", -0.7f, Source::Touch);
  VirtualInput::SetAxis("Vertical", 5.0f);
  VirtualInput::SetAxis("Horizontal1", std::numeric_limits<float>::quiet_NaN());
  Frame();
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), -0.7f);
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Vertical"), 1.0f);
  EXPECT_EQ(VirtualInput::GetAxis("Horizontal1"), 0.0f);
  VirtualInput::SetAxis("Horizontal", 0.3f, Source::Touch);
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), -0.7f) << "a change shows from the next frame";
  Frame();
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), 0.3f);
}

// Deltas within a frame add up, 1 + 2 = 3, without the clamp to 1 that set axes get. The final
// true argument makes a delta a rate: 0.01 over 0.02 s reads 0.5. The last rate, 1e9 / 0.02, is
// far past the limit and is cut to kMaxDeltaAxis.
TEST_F(InputTables, DeltasLastOneFrameAndRatesDivideByRealSeconds) {
  Input::table().AddAxisDelta("Mouse Scroll Wheel", 1.0f, Source::Mouse);
  Input::table().AddAxisDelta("Mouse Scroll Wheel", 2.0f, Source::Mouse);
  VirtualInput::table().AddAxisDelta("Horizontal1", 0.01f, Source::Mouse, true);
  Frame(0.02f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Scroll Wheel"), 3.0f);
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal1"), 0.5f);
  VirtualInput::table().AddAxisDelta("Horizontal1", 1e9f, Source::Mouse, true);
  Frame(0.0f);  // a frame of no real time yields no rate rather than infinity
  EXPECT_EQ(Input::GetAxis("Mouse Scroll Wheel"), 0.0f);
  EXPECT_EQ(VirtualInput::GetAxis("Horizontal1"), 0.0f);
  VirtualInput::table().AddAxisDelta("Horizontal1", 1e9f, Source::Mouse, true);
  Frame(0.02f);
  EXPECT_EQ(VirtualInput::GetAxis("Horizontal1"), input::ControlTable::kMaxDeltaAxis);
}

}  // namespace
