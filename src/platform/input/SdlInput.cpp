/*
 * Turns SDL events into presses, releases and axis values in two tables, Input's and
 * VirtualInput's, each tagged with the Source it came from. HandleSdlEvent sorts events to the
 * handlers, which find a Binding and pass it to Press or Release, or set an axis directly. What
 * must be remembered between events lives in two function-local statics: KeysDown for held keys,
 * and Pads for the open controllers, the D-pad and the triggers. ReleaseSource empties a source's
 * share of both tables when the focus or the last pad goes. NoteDevice is separate: it only
 * reports which kind of device was used.
 */
#include "platform/input/SdlInput.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/Debug.h"
#include "platform/input/Input.h"
#include "platform/input/InputScheme.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/PadButtons.h"
#include "platform/input/VirtualInput.h"

namespace input {
namespace {

enum class Family { Engine, Virtual };

// The name is a view, so its text must outlive the binding; an entry in KeysDown holds it until
// the key comes up, even across a rebinding.
struct Binding {
  Family family;
  std::string_view name;
};

void Press(const Binding& b, Source source) {
  if (b.family == Family::Engine)
    Input::PressButton(b.name, source);
  else
    VirtualInput::PressButton(b.name, source);
}

void Release(const Binding& b, Source source) {
  if (b.family == Family::Engine)
    Input::ReleaseButton(b.name, source);
  else
    VirtualInput::ReleaseButton(b.name, source);
}

// Escape, a phone's back key and F5 are fixed; every other key is the player's to bind.
std::optional<Binding> KeyBinding(SDL_Scancode key) {
  // The fixed keys are matched before KeyBindings is asked, so no player binding can take their
  // place.
  if (key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_AC_BACK) return Binding{Family::Engine, "Pause"};
  if (key == SDL_SCANCODE_F5) return Binding{Family::Engine, "Full Screen"};
  const std::string_view action = KeyBindings::ActionOf(key);
  if (action.empty()) return std::nullopt;
  return Binding{KeyBindings::IsEngineButton(action) ? Family::Engine : Family::Virtual, action};
}

// The buttons each key went down on, so a key let go after a rebinding releases what it pressed.
std::unordered_map<int, Binding>& KeysDown() {
  static std::unordered_map<int, Binding> down;
  return down;
}

void OnKey(const SDL_KeyboardEvent& key) {
  // A held key sends repeated key-downs; dropping them leaves one press for one physical press.
  if (key.repeat) return;
  const int code = key.keysym.scancode;
  if (key.type == SDL_KEYDOWN) {
    // A captured key returns before it enters KeysDown, so its key-up later finds no entry and
    // releases nothing.
    if (KeyBindings::OfferToCapture(code)) return;
    const std::optional<Binding> b = KeyBinding(key.keysym.scancode);
    if (!b) return;
    // Stored by value: if the key is rebound from "Jump" to "Use" while held, its key-up still
    // releases "Jump".
    KeysDown()[code] = *b;
    Press(*b, Source::Keyboard);
    return;
  }
  auto it = KeysDown().find(code);
  // There is no entry when the key was captured, drives nothing, or was cleared by a loss of
  // focus.
  if (it == KeysDown().end()) return;
  Release(it->second, Source::Keyboard);
  KeysDown().erase(it);
}

const Binding* MouseBinding(Uint8 button) {
  static const Binding fire{Family::Virtual, "Fire"}, zoom{Family::Virtual, "Zoom"};
  if (button == SDL_BUTTON_LEFT) return &fire;
  if (button == SDL_BUTTON_RIGHT) return &zoom;
  return nullptr;
}

// Null for a button with no entry. PadButtonLetter reads this table too, so a change here also
// changes the prompts.
const Binding* PadBinding(Uint8 button) {
  static const std::unordered_map<int, Binding> bindings = {
      {SDL_CONTROLLER_BUTTON_A, {Family::Virtual, "Jump"}},
      {SDL_CONTROLLER_BUTTON_B, {Family::Virtual, "Crouch"}},
      {SDL_CONTROLLER_BUTTON_X, {Family::Virtual, "Reload"}},
      {SDL_CONTROLLER_BUTTON_Y, {Family::Virtual, "Use"}},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, {Family::Virtual, "Next"}},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, {Family::Virtual, "Sprint"}},
      {SDL_CONTROLLER_BUTTON_START, {Family::Engine, "Pause"}},
  };
  auto it = bindings.find(button);
  return it == bindings.end() ? nullptr : &it->second;
}

}  // namespace

// Asks PadBinding about the four face buttons instead of keeping a second list: "Jump" gives 'A',
// while "Next" sits on the shoulder and gives 0.
char PadButtonLetter(std::string_view action) {
  constexpr std::pair<SDL_GameControllerButton, char> kFaces[] = {{SDL_CONTROLLER_BUTTON_A, 'A'},
                                                                  {SDL_CONTROLLER_BUTTON_B, 'B'},
                                                                  {SDL_CONTROLLER_BUTTON_X, 'X'},
                                                                  {SDL_CONTROLLER_BUTTON_Y, 'Y'}};
  for (const auto& [button, letter] : kFaces)
    if (const Binding* b = PadBinding(button); b && b->name == action) return letter;
  return 0;
}

namespace {

// The D-pad reads as two engine axes; held directions are kept so opposite ones cancel.
struct DpadState {
  bool left = false, right = false, up = false, down = false;
  // Sends both axes from the held flags: left and right together give 1 - 1 = 0, and letting go of
  // right then gives -1.
  void Publish() const {
    Input::SetAxis("Xbox Dpad X", float(right) - float(left), Source::Gamepad);
    Input::SetAxis("Xbox Dpad Y", float(up) - float(down), Source::Gamepad);
  }
};

// Triggers press past half travel and let go below a third, so a resting finger does not chatter.
struct TriggerState {
  bool pressed = false;
  // Between the two thresholds the state stays as it was: travel 0.6 presses, easing back to 0.4
  // still holds, and 0.3 releases.
  void Set(float travel, const Binding& binding) {
    if (!pressed && travel > 0.5f) {
      pressed = true;
      Press(binding, Source::Gamepad);
    } else if (pressed && travel < 0.33f) {
      pressed = false;
      Release(binding, Source::Gamepad);
    }
  }
};

// A worn stick rests a little off centre; this much reads as centred.
constexpr float kStickDrift = 0.08f;

// One D-pad state and one pair of trigger states serve all open pads. The map is keyed by instance
// id because that is what a removal event carries.
struct GamepadState {
  std::unordered_map<SDL_JoystickID, SDL_GameController*> open;
  DpadState dpad;
  TriggerState fire, zoom;
};

GamepadState& Pads() {
  static GamepadState pads;
  return pads;
}

// KeysDown is cleared along with the tables, so a key-up arriving afterwards does not release the
// same button a second time.
void ReleaseSource(Source source) {
  if (source == Source::Keyboard) KeysDown().clear();
  Input::table().ReleaseAll(source);
  VirtualInput::table().ReleaseAll(source);
}

void OnPadAxis(const SDL_ControllerAxisEvent& e) {
  // SDL's range is -32768 to 32767, so the lowest value would come out just below -1 without the
  // cap.
  const float v = std::fmax(-1.0f, float(e.value) / 32767.0f);
  // Each axis is cut on its own and not rescaled: a raw 2000 (0.06) reads 0, a raw 4000 (0.12)
  // passes as it is.
  const float stick = std::abs(v) < kStickDrift ? 0.0f : v;
  static const Binding fire{Family::Virtual, "Fire"}, zoom{Family::Virtual, "Zoom"};
  switch (e.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      VirtualInput::SetAxis("Horizontal", stick, Source::Gamepad);
      break;
    case SDL_CONTROLLER_AXIS_LEFTY:
      // SDL reports a stick pushed up as negative; the sign is turned so that up reads positive.
      VirtualInput::SetAxis("Vertical", -stick, Source::Gamepad);
      break;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      VirtualInput::SetAxis("Horizontal1", stick, Source::Gamepad);
      break;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      VirtualInput::SetAxis("Vertical1", -stick, Source::Gamepad);
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      // Triggers get the uncut value, since TriggerState has its own thresholds.
      Pads().fire.Set(v, fire);
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      Pads().zoom.Set(v, zoom);
      break;
    default:
      break;
  }
}

void OnPadButton(const SDL_ControllerButtonEvent& e) {
  const bool down = e.state == SDL_PRESSED;
  DpadState& dpad = Pads().dpad;
  switch (e.button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      dpad.left = down;
      // The D-pad cases return here because those buttons drive axes and have no entry in
      // PadBinding.
      return dpad.Publish();
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      dpad.right = down;
      return dpad.Publish();
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      dpad.up = down;
      return dpad.Publish();
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      dpad.down = down;
      return dpad.Publish();
    default:
      break;
  }
  if (const Binding* b = PadBinding(e.button))
    down ? Press(*b, Source::Gamepad) : Release(*b, Source::Gamepad);
}

void OnPadAdded(int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) return;
  Pads().open[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
}

void OnPadRemoved(SDL_JoystickID id) {
  GamepadState& pads = Pads();
  auto it = pads.open.find(id);
  // A pad that failed to open was never stored, so its removal has nothing to close.
  if (it == pads.open.end()) return;
  SDL_GameControllerClose(it->second);
  pads.open.erase(it);
  if (pads.open.empty()) {
    // These are reset together with the tables: a trigger still marked pressed would swallow the
    // first pull on the next pad.
    pads.dpad = {};
    pads.fire = pads.zoom = {};
    ReleaseSource(Source::Gamepad);
  }
}

}  // namespace

void HandleSdlEvent(const SDL_Event& event, bool mouseLooks) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      OnKey(event.key);
      break;
    case SDL_MOUSEBUTTONDOWN:
      // SDL also makes mouse events out of touches; skipping them keeps a finger on the screen
      // from firing as the left button.
      if (!mouseLooks || event.button.which == SDL_TOUCH_MOUSEID) break;
      if (const Binding* b = MouseBinding(event.button.button)) Press(*b, Source::Mouse);
      break;
    case SDL_MOUSEBUTTONUP:  // always honoured: the mode may have changed while the button was down
      if (const Binding* b = MouseBinding(event.button.button)) Release(*b, Source::Mouse);
      break;
    case SDL_MOUSEMOTION:
      if (!mouseLooks || event.motion.which == SDL_TOUCH_MOUSEID) break;
      // Motion is handed over as a delta: 50 counts to the right add 0.1. The vertical one is
      // negated because SDL's yrel grows downwards.
      VirtualInput::table().AddAxisDelta("Horizontal1", float(event.motion.xrel) * kMouseLookPerPixel,
                                         Source::Mouse, true);
      VirtualInput::table().AddAxisDelta("Vertical1", -float(event.motion.yrel) * kMouseLookPerPixel,
                                         Source::Mouse, true);
      break;
    case SDL_MOUSEWHEEL: {
      // preciseY keeps fractions of a notch from smooth wheels, and a flipped direction is turned
      // back so the sign does not depend on the system's scroll setting.
      const float notches = event.wheel.preciseY * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1);
      Input::table().AddAxisDelta("Mouse Scroll Wheel", notches, Source::Mouse);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // Here the field is a device index, while in the removal event below it is an instance id;
      // the two are not interchangeable.
      OnPadAdded(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      OnPadRemoved(event.cdevice.which);
      break;
    case SDL_CONTROLLERAXISMOTION:
      OnPadAxis(event.caxis);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      OnPadButton(event.cbutton);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Releases that happen while another window has the focus may not arrive here, so held
        // keys and mouse buttons are let go now. Pads are left alone.
        ReleaseSource(Source::Keyboard);
        ReleaseSource(Source::Mouse);
      }
      break;
    default:
      break;
  }
}

void NoteDevice(const SDL_Event& event) {
  switch (event.type) {
    case SDL_FINGERDOWN:
      InputScheme::Used(Device::Touch);
      break;
    case SDL_KEYDOWN:
      InputScheme::Used(Device::Keyboard);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      InputScheme::Used(Device::Gamepad);
      break;
    case SDL_MOUSEBUTTONDOWN:
      // A touch also arrives as a made-up mouse event, which would otherwise switch the scheme
      // from touch to mouse.
      if (event.button.which != SDL_TOUCH_MOUSEID) InputScheme::Used(Device::Mouse);
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) InputScheme::Used(Device::Mouse);
      break;
    case SDL_CONTROLLERAXISMOTION:
      // Half travel is required so that a drifting stick or a finger resting on a trigger does not
      // switch the scheme.
      if (std::abs(float(event.caxis.value) / 32767.0f) > 0.5f) InputScheme::Used(Device::Gamepad);
      break;
    default:
      break;
  }
}

bool OpenGamepads() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) return true;
  engine::Debug::LogWarning(std::string("Gamepads are not available: ") + SDL_GetError());
  return false;
}

void CloseGamepads() {
  GamepadState& pads = Pads();
  for (auto& [id, pad] : pads.open) SDL_GameControllerClose(pad);
  // Dropping the closed handles means a second call cannot close them again.
  pads = {};
  ReleaseSource(Source::Gamepad);
  // The check covers a call made when the support never started.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace input
