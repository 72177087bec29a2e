#pragma once
// The keyboard's actions and the keys that drive them. Every action is a button of the engine's
// or the on-screen family (see Input.h, VirtualInput.h) and starts on its default keys, named by
// key position so the layout does not matter. Rebinding gives an action one key; a key another
// action holds is refused, so no key ever drives two actions. Escape (pause) and F5 (full
// screen) are fixed and cannot be given to an action.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace input {

/// A key position (an SDL scancode).
using KeyCode = int;

class KeyBindings {
 public:
  /// The rebindable actions in the order the settings list them: the buttons' names.
  static const std::vector<std::string_view>& Actions();
  /// The keys that drive `action` now; empty for an unknown action.
  static std::vector<KeyCode> KeysOf(std::string_view action);
  /// The action `key` drives, or empty.
  static std::string_view ActionOf(KeyCode key);
  /// Gives `action` the single key `key`. False, changing nothing, when the action is unknown,
  /// the key is no key, is fixed, or drives another action.
  static bool Rebind(std::string_view action, KeyCode key);
  /// Takes every key from `action` (loading a set of bindings that swap keys).
  static void Unbind(std::string_view action);
  /// Back to the default keys of `action` that no other action holds.
  static void RestoreDefault(std::string_view action);
  /// Every action on its default keys.
  static void ResetAll();
  static bool IsDefault(std::string_view action);
  /// Whether `action` is an engine button (else an on-screen one).
  static bool IsEngineButton(std::string_view action);

  /// A short name for a key as printed on it ("E", "Space", "Left Shift").
  static std::string KeyName(KeyCode key);

  /// The next key press goes to `take` instead of the game (the settings wait for a new key);
  /// Escape cancels, hands over nothing and calls `cancelled`.
  static void CaptureNextKey(std::function<void(KeyCode)> take, std::function<void()> cancelled = nullptr);
  static void CancelCapture();
  static bool capturing();
  /// Called by the SDL bindings for a key going down; true when a capture took it.
  static bool OfferToCapture(KeyCode key);
};

}  // namespace input
