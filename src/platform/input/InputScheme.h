#pragma once
// Which way the player is playing right now, for the heads-up display: a finger on the screen
// switches to touch (on-screen sticks and buttons), keyboard, mouse or gamepad input back to
// desktop (crosshair and key prompts). The window loop also reports whether the mouse is
// captured for looking.
namespace input {

enum class Scheme { Desktop, Touch };

class InputScheme {
 public:
  static Scheme current() { return current_; }
  static void Set(Scheme scheme) { current_ = scheme; }
  static bool touch() { return current_ == Scheme::Touch; }

  /// True while the mouse is captured and drives the look.
  static bool mouseLooking() { return mouseLooking_; }
  static void SetMouseLooking(bool looking) { mouseLooking_ = looking; }

  /// The start of a run: touch on phones, desktop elsewhere; the mouse free.
  static void Reset() {
    current_ = kStartScheme;
    mouseLooking_ = false;
  }

 private:
#if defined(__ANDROID__)
  static constexpr Scheme kStartScheme = Scheme::Touch;
#else
  static constexpr Scheme kStartScheme = Scheme::Desktop;
#endif
  static inline Scheme current_ = kStartScheme;
  static inline bool mouseLooking_ = false;
};

}  // namespace input
