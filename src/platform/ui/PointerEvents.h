#pragma once
// What the event system tells the elements: pointer presses, drags and wheel turns at screen
// positions, selection changes, and keys and text for the focused input field. An element takes
// part by deriving from the handler it needs; the event system finds the first one at or above
// the graphic the pointer landed on.
#include <cstdint>
#include <glm/vec2.hpp>
#include <string_view>

namespace ui {

/// The mouse's pointer id; touches use their finger numbers, 0 and up.
inline constexpr int kMousePointerId = -1;

struct PointerEventData {
  int pointerId = kMousePointerId;
  /// Screen pixels, +Y down.
  glm::vec2 position{0.0f};
  glm::vec2 pressPosition{0.0f};
  /// Movement since the previous event of this pointer.
  glm::vec2 delta{0.0f};
};

/// Keys the interface reacts to: an input field's editing keys, and focus navigation, which the
/// keyboard and a gamepad share (the pad's A is Enter, B Escape, the D-pad the arrows, the
/// shoulder buttons PageUp and PageDown). Demo files store these numbers: append only.
enum class Key : std::uint8_t {
  Backspace,
  Enter,
  Escape,
  Delete,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  Tab,
  Space,
  PageUp,
  PageDown,
  SelectAll,
  Copy,
  Cut,
  Paste,
};
inline constexpr int kKeyCount = static_cast<int>(Key::Paste) + 1;

/// A key as it went down: Shift extends a text selection and turns Tab backwards.
struct KeyPress {
  Key key = Key::Enter;
  bool shift = false;

  /// One byte for demo files: the key, and the top bit for Shift.
  std::uint8_t Packed() const {
    return static_cast<std::uint8_t>(static_cast<int>(key) | (shift ? 0x80 : 0));
  }
  /// The key of a packed byte; false when the byte names no key.
  static bool Unpack(std::uint8_t packed, KeyPress& out) {
    if ((packed & 0x7f) >= kKeyCount) return false;
    out = {static_cast<Key>(packed & 0x7f), (packed & 0x80) != 0};
    return true;
  }
};

class PointerPressHandler {
 public:
  virtual ~PointerPressHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) {}
  virtual void OnPointerUp(const PointerEventData& data) {}
  /// Up over the same element that took the down, with no drag taken by another element.
  virtual void OnPointerClick(const PointerEventData& data) {}
  virtual void OnPointerEnter(const PointerEventData& data) {}
  virtual void OnPointerExit(const PointerEventData& data) {}
};

class PointerDragHandler {
 public:
  virtual ~PointerDragHandler() = default;
  /// Sliders and sticks follow the pointer from the press; scroll views wait for a real drag.
  virtual bool UsesDragThreshold() const { return true; }
  virtual void OnBeginDrag(const PointerEventData& data) {}
  virtual void OnDrag(const PointerEventData& data) {}
  virtual void OnEndDrag(const PointerEventData& data) {}
};

class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  /// `wheel` in notches, +Y away from the user.
  virtual void OnScroll(const PointerEventData& data, glm::vec2 wheel) = 0;
};

class SelectHandler {
 public:
  virtual ~SelectHandler() = default;
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
};

/// The selected element receives the keyboard; each returns whether it used the event.
class KeyboardHandler {
 public:
  virtual ~KeyboardHandler() = default;
  virtual bool OnKey(KeyPress key) { return false; }
  virtual bool OnTextInput(std::string_view utf8) { return false; }
  /// The IME's composition so far (empty when it ends).
  virtual bool OnTextEditing(std::string_view utf8) { return false; }
};

}  // namespace ui
