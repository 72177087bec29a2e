/*
 * Forwards each call to the attached window or, without one, works on static fields that hold the
 * headless state. Size and full screen are written to those fields only while headless, so after
 * Attach(nullptr) they read as they last stood without a window. Vsync and the sleep time-out are
 * stored in both cases, so their getters return the last request.
 */
#include "platform/window/Screen.h"

#include <string>

#include "platform/engine/Debug.h"

namespace window {
namespace {
constexpr int kHeadlessWidth = 1280;
constexpr int kHeadlessHeight = 720;
constexpr Resolution kHeadlessDisplay{1920, 1080, 60};
}  // namespace

Window* Screen::window_ = nullptr;
int Screen::width_ = kHeadlessWidth;
int Screen::height_ = kHeadlessHeight;
bool Screen::fullScreen_ = false;
int Screen::sleepTimeout_ = Screen::kSystemSetting;
bool Screen::vsync_ = true;

// Applies the stored sleep time-out at once, so a choice made while headless takes effect on the
// new window.
void Screen::Attach(Window* window) {
  window_ = window;
  if (window_) window_->SetScreenSaverAllowed(sleepTimeout_ != kNeverSleep);
}

int Screen::width() { return window_ ? window_->screenWidth() : width_; }
int Screen::height() { return window_ ? window_->screenHeight() : height_; }
float Screen::dpi() { return window_ ? window_->dpi() : 96.0f; }
bool Screen::fullScreen() { return window_ ? window_->fullScreen() : fullScreen_; }

void Screen::SetFullScreen(bool fullScreen) {
  if (window_)
    window_->SetFullScreen(fullScreen);
  else
    fullScreen_ = fullScreen;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
  if (window_) {
    window_->SetResolution(width, height, fullScreen);
    return;
  }
  // The window makes this same check in its own SetResolution, so only the headless path needs it
  // here.
  if (!AcceptableSize(width, height)) {
    engine::Debug::LogWarning("Resolution " + std::to_string(width) + "x" + std::to_string(height) +
                              " refused; keeping the window as it is");
    return;
  }
  width_ = width;
  height_ = height;
  fullScreen_ = fullScreen;
}

Resolution Screen::currentResolution() { return window_ ? window_->currentResolution() : kHeadlessDisplay; }

void Screen::SetVsync(bool on) {
  vsync_ = on;
  if (window_) window_->SetVsync(on);
}

void Screen::SetSleepTimeout(int timeout) {
  sleepTimeout_ = timeout;
  if (window_) window_->SetScreenSaverAllowed(timeout != kNeverSleep);
}

// Forgets the window without closing it or undoing its settings.
void Screen::Reset() {
  window_ = nullptr;
  width_ = kHeadlessWidth;
  height_ = kHeadlessHeight;
  fullScreen_ = false;
  sleepTimeout_ = kSystemSetting;
  vsync_ = true;
}

}  // namespace window
