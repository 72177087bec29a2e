#pragma once
// Which way the player is playing right now, for the heads-up display: a finger on the screen
// switches to touch (on-screen sticks and buttons), keyboard, mouse or gamepad input back to
// desktop (crosshair and key prompts). The last device used also picks what prompts name: a
// pad's buttons after the pad, keys after the keyboard. The window loop also reports whether the
// mouse is captured for looking.
namespace input {

enum class Scheme { Desktop, Touch };
enum class Device { Keyboard, Mouse, Gamepad, Touch };

class InputScheme {
 public:
  static Scheme current() { return current_; }
  static void Set(Scheme scheme) { current_ = scheme; }
  static bool touch() { return current_ == Scheme::Touch; }

  static Device lastDevice() { return lastDevice_; }
  /// A device was used: it becomes the last one, and it sets the scheme.
  static void Used(Device device) {
    lastDevice_ = device;
    current_ = device == Device::Touch ? Scheme::Touch : Scheme::Desktop;
  }

  /// True while the mouse is captured and drives the look.
  static bool mouseLooking() { return mouseLooking_; }
  static void SetMouseLooking(bool looking) { mouseLooking_ = looking; }

  /// The start of a run: touch on phones, desktop elsewhere; the mouse free.
  static void Reset() {
    current_ = kStartScheme;
    lastDevice_ = kStartScheme == Scheme::Touch ? Device::Touch : Device::Keyboard;
    mouseLooking_ = false;
  }

 private:
#if defined(__ANDROID__)
  static constexpr Scheme kStartScheme = Scheme::Touch;
#else
  static constexpr Scheme kStartScheme = Scheme::Desktop;
#endif
  static inline Scheme current_ = kStartScheme;
  static inline Device lastDevice_ = kStartScheme == Scheme::Touch ? Device::Touch : Device::Keyboard;
  static inline bool mouseLooking_ = false;
};

}  // namespace input
