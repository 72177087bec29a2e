#pragma once
// The screen as game code sees it: size, full screen, resolution changes and sleep time-out.
// With a window attached it acts on the window; headless it records every request and reads
// back what was asked (a 1280x720 window on a 1920x1080 display until told otherwise).
#include "platform/window/Window.h"

namespace window {

class Screen {
 public:
  /// Sleep time-outs: the display never dims, or follows the system's own setting.
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;

  /// The window the facade acts on; nullptr goes back to headless.
  static void Attach(Window* window);

  /// Drawable pixels.
  static int width();
  static int height();
  static float dpi();
  static bool fullScreen();
  static void SetFullScreen(bool fullScreen);
  /// Sizes outside 320x200 .. 16384x16384 are refused with a warning.
  static void SetResolution(int width, int height, bool fullScreen);
  static Resolution currentResolution();
  /// Frames held to the display's refresh.
  static bool vsync() { return vsync_; }
  static void SetVsync(bool on);
  static int sleepTimeout() { return sleepTimeout_; }
  /// kNeverSleep keeps the display awake; any other value leaves it to the system.
  static void SetSleepTimeout(int timeout);

  /// Headless defaults again, no window (tests).
  static void Reset();

 private:
  static Window* window_;
  static int width_;
  static int height_;
  static bool fullScreen_;
  static int sleepTimeout_;
  static bool vsync_;
};

}  // namespace window
