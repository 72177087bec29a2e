#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context (OpenGL ES 3 where core is refused, or
// first when asked for: the phone's API, which desktop drivers serve too), resizable and sharp on
// high-density screens. The app pumps its events once a frame and swaps after drawing. Losing
// focus or going to the background releases the mouse and tells the app, which pauses a running
// level.
#include <functional>
#include <memory>
#include <string>

union SDL_Event;  // handed to event listeners (input, text entry); only platform code reads it

namespace window {

struct WindowSettings {
  std::string title = "Steelfield";
  int width = 1280;  // window size in screen points
  int height = 720;
  bool fullScreen = false;  // the desktop's full screen, at its resolution
  bool vsync = true;        // benchmarks turn it off
  bool hidden = false;      // offscreen tests and benchmarks draw into a window never shown
  /// Ask for OpenGL ES 3 first (core is the fallback). STEELFIELD_GLES=1 in the environment
  /// asks for it too.
  bool gles = false;
};

/// A display mode: size in pixels and refresh rate in hertz.
struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 0;
};

/// Window sizes the game accepts: 320x200 up to 16384x16384 points.
bool AcceptableSize(int width, int height);

class Window {
 public:
  /// Opens the window and makes its context current; nullptr (with an error line) when there is
  /// no display or no usable OpenGL.
  static std::unique_ptr<Window> Open(const WindowSettings& settings = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Called from PollEvents.
  std::function<void()> onFocusLost;
  std::function<void()> onFocusGained;
  std::function<void()> onEnterBackground;  // minimised, or the system sent the app away
  std::function<void()> onEnterForeground;
  std::function<void(int drawableWidth, int drawableHeight)> onResized;
  /// Every event, after the window has handled its own; input and text entry listen here.
  std::function<void(const SDL_Event&)> onEvent;

  /// Handles pending events; false once the player closed the window.
  bool PollEvents();
  void Swap();

  /// Drawable size in pixels (the viewport; larger than the window size on high-DPI screens).
  int screenWidth() const { return drawableWidth_; }
  int screenHeight() const { return drawableHeight_; }
  /// Drawable pixels per window point (2 on a typical high-DPI screen).
  float pixelRatio() const;
  /// Dots per inch of the window's display; 96 when the system does not say.
  float dpi() const;
  bool isGles() const { return gles_; }

  bool fullScreen() const;
  void SetFullScreen(bool fullScreen);
  /// A window of `width` x `height` points, or the desktop's full screen. Sizes outside
  /// 320x200 .. 16384x16384 are refused with a warning.
  void SetResolution(int width, int height, bool fullScreen);
  /// The display's current mode (what full screen will use).
  Resolution currentResolution() const;
  void SetVsync(bool on);
  /// Lets the display sleep or keeps it awake while the game runs.
  void SetScreenSaverAllowed(bool allowed);
  /// Relative mouse mode for looking around; released whenever focus goes.
  void SetMouseCaptured(bool captured);
  bool mouseCaptured() const;

 private:
  struct Handles;
  explicit Window(std::unique_ptr<Handles> handles, bool gles);
  void UpdateDrawableSize();

  std::unique_ptr<Handles> handles_;
  bool gles_ = false;
  int drawableWidth_ = 0;
  int drawableHeight_ = 0;
};

}  // namespace window
