/*
 * Keeps the table of actions and their keys, and hands a single key press to whoever is waiting to
 * rebind. The table is built on first use and its set of actions then stays fixed; only the key
 * lists change. Rebind and RestoreDefault both refuse keys that another action holds, so a key
 * belongs to at most one action and ActionOf has one answer. Capture is separate: it passes the
 * key to a callback and changes no binding itself.
 */
#include "platform/input/KeyBindings.h"

#include <SDL.h>

#include <algorithm>
#include <unordered_map>

namespace input {
namespace {

struct Action {
  // A view, so the text must outlive the table; the names here are literals or static strings.
  std::string_view name;
  bool engine;  // an engine button; otherwise an on-screen one
  std::vector<KeyCode> defaults;
  std::vector<KeyCode> keys;
};

std::vector<Action> MakeActions() {
  std::vector<Action> actions = {
      {"Forward", true, {SDL_SCANCODE_W, SDL_SCANCODE_UP}, {}},
      {"Back", true, {SDL_SCANCODE_S, SDL_SCANCODE_DOWN}, {}},
      {"Left", true, {SDL_SCANCODE_A, SDL_SCANCODE_LEFT}, {}},
      {"Right", true, {SDL_SCANCODE_D, SDL_SCANCODE_RIGHT}, {}},
      {"Jump", false, {SDL_SCANCODE_SPACE}, {}},
      {"Crouch", false, {SDL_SCANCODE_C}, {}},
      {"Sprint", false, {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT}, {}},
      {"Prone", true, {SDL_SCANCODE_Z}, {}},
      {"Reload", false, {SDL_SCANCODE_R}, {}},
      {"Use", false, {SDL_SCANCODE_E}, {}},
      {"Next", false, {SDL_SCANCODE_Q}, {}},
      {"Melee Attack", true, {SDL_SCANCODE_V}, {}},
  };
  for (int n = 1; n <= 10; ++n) {
    static const std::string names[] = {
        "Select Weapon 1", "Select Weapon 2", "Select Weapon 3", "Select Weapon 4", "Select Weapon 5",
        "Select Weapon 6", "Select Weapon 7", "Select Weapon 8", "Select Weapon 9", "Select Weapon 0"};
    // n = 3 pairs "Select Weapon 3" with the 3 key; n = 10 pairs "Select Weapon 0" with the 0 key.
    const KeyCode key = n == 10 ? SDL_SCANCODE_0 : SDL_SCANCODE_1 + (n - 1);
    actions.push_back({names[n - 1], false, {key}, {}});
  }
  for (Action& a : actions) a.keys = a.defaults;
  return actions;
}

std::vector<Action>& Table() {
  static std::vector<Action> table = MakeActions();
  return table;
}

Action* Find(std::string_view name) {
  for (Action& a : Table())
    if (a.name == name) return &a;
  return nullptr;
}

// Keys that Rebind refuses for every action.
bool Fixed(KeyCode key) {
  return key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_AC_BACK || key == SDL_SCANCODE_F5;
}

std::function<void(KeyCode)>& Capture() {
  static std::function<void(KeyCode)> capture;
  return capture;
}

std::function<void()>& CaptureCancelled() {
  static std::function<void()> cancelled;
  return cancelled;
}

}  // namespace

const std::vector<std::string_view>& KeyBindings::Actions() {
  // Built once, which holds because actions are never added or removed after the table is made.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> out;
    for (const Action& a : Table()) out.push_back(a.name);
    return out;
  }();
  return names;
}

std::vector<KeyCode> KeyBindings::KeysOf(std::string_view action) {
  const Action* a = Find(action);
  return a ? a->keys : std::vector<KeyCode>{};
}

std::string_view KeyBindings::ActionOf(KeyCode key) {
  for (const Action& a : Table())
    if (std::ranges::find(a.keys, key) != a.keys.end()) return a.name;
  return {};
}

bool KeyBindings::IsEngineButton(std::string_view action) {
  const Action* a = Find(action);
  return a && a->engine;
}

bool KeyBindings::Rebind(std::string_view action, KeyCode key) {
  Action* a = Find(action);
  if (!a || key <= SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES || Fixed(key)) return false;
  const std::string_view holder = ActionOf(key);
  // The action's own key passes, so rebinding Forward to W succeeds.
  if (!holder.empty() && holder != action) return false;
  // Replaces the whole list: Forward on W alone no longer answers to the up arrow.
  a->keys = {key};
  return true;
}

void KeyBindings::Unbind(std::string_view action) {
  if (Action* a = Find(action)) a->keys.clear();
}

void KeyBindings::RestoreDefault(std::string_view action) {
  Action* a = Find(action);
  if (!a) return;
  // Cleared first, so the search below finds only other actions' claims. If Jump has taken left
  // shift, Sprint gets back right shift alone and IsDefault stays false for it.
  a->keys.clear();
  for (KeyCode key : a->defaults)
    if (ActionOf(key).empty()) a->keys.push_back(key);
}

void KeyBindings::ResetAll() {
  // Needs no conflict check, since no two actions share a default key.
  for (Action& a : Table()) a.keys = a.defaults;
}

bool KeyBindings::IsDefault(std::string_view action) {
  const Action* a = Find(action);
  // Order counts as well; RestoreDefault keeps the default order, so a full restore compares
  // equal.
  return a && a->keys == a->defaults;
}

std::string KeyBindings::KeyName(KeyCode key) {
  if (key <= SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES) return "?";
  const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(key));
  // SDL gives an empty string for a scancode without a name.
  return name && *name ? name : "?";
}

void KeyBindings::CaptureNextKey(std::function<void(KeyCode)> take, std::function<void()> cancelled) {
  Capture() = std::move(take);
  CaptureCancelled() = std::move(cancelled);
}
void KeyBindings::CancelCapture() {
  Capture() = nullptr;
  CaptureCancelled() = nullptr;
}
bool KeyBindings::capturing() { return static_cast<bool>(Capture()); }

// Returns true when a capture took the key, including the two keys that cancel it. Any other key
// goes to the callback, even one Rebind would refuse.
bool KeyBindings::OfferToCapture(KeyCode key) {
  if (!Capture()) return false;
  auto take = std::move(Capture());
  auto cancelled = std::move(CaptureCancelled());
  // Ends the capture before either callback runs, so a callback can start a new one without it
  // being wiped. It also empties the moved-from functions, whose state is otherwise unspecified.
  CancelCapture();
  if (key != SDL_SCANCODE_ESCAPE && key != SDL_SCANCODE_AC_BACK)
    take(key);
  else if (cancelled)
    cancelled();
  return true;
}

}  // namespace input
