/*
 * Polls one button every frame and, on the frame it goes down, flips the window between full
 * screen and a fixed size.
 */
#include "front_end/FullScreenOption.h"

#include "front_end/GameSettings.h"
#include "platform/input/Input.h"
#include "platform/window/Screen.h"

namespace {
constexpr const char* kToggleButton = "Full Screen";
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;
}  // namespace

void FullScreenOption::Update() {
  if (!input::Input::GetButtonDown(kToggleButton)) return;
  if (window::Screen::fullScreen()) {
    window::Screen::SetResolution(kWindowWidth, kWindowHeight, false);
  } else {
    const window::Resolution display = window::Screen::currentResolution();
    window::Screen::SetResolution(display.width, display.height, true);
  }
  // The mode is read back from the screen after the switch, not taken from the branch above.
  GameSettings::StoreFullScreen(window::Screen::fullScreen());  // the next start opens the same way
}
