#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context (OpenGL ES 3 where core is refused, or
// first when asked for: the phone's API, which desktop drivers serve too), resizable and sharp on
// high-density screens. The app swaps after drawing; its events go through `WindowEvents`.
#include <memory>
#include <string>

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

  void Swap();

  /// Drawable size in pixels (the viewport; larger than the window size on high-DPI screens).
  int screenWidth() const;
  int screenHeight() const;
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
  /// Read from SDL each time, so a resize shows at once; at least 1 x 1.
  void DrawableSize(int& width, int& height) const;

  std::unique_ptr<Handles> handles_;
  bool gles_ = false;
};

}  // namespace window
