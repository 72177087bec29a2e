#pragma once
// Where a frame's input can be watched as it arrives (demo recording). Every entry point of the
// control tables and of the interface's event system reports the action it is about to take. An
// action taken while a reported one runs (a touch stick's press inside a pointer event, a
// button's click inside a pointer release, the engine frame itself) is a consequence of it and
// is not reported again, so feeding the reported actions back reproduces everything.
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <string_view>

namespace engine {
class GameObject;
}

namespace input {

class ControlTable;
enum class Source : std::uint8_t;

struct TapEvent {
  enum class Kind : std::uint8_t {
    Press,
    Release,
    ReleaseAll,
    SetAxis,
    AddAxisDelta,
    PointerDown,
    PointerMove,
    PointerUp,
    ReleaseAllPointers,
    Scroll,
    Key,
    Text,
    TextEditing,
    Click,
  };
  Kind kind = Kind::Press;
  const ControlTable* table = nullptr;  // the control-table actions
  std::string_view name;                // control name, or the text of Text and TextEditing
  Source source{};
  float value = 0.0f;  // SetAxis level, AddAxisDelta amount
  bool perSecond = false;
  int pointer = 0;
  glm::vec2 position{0.0f};  // screen pixels, +Y down
  glm::vec2 wheel{0.0f};
  int key = 0;                                 // ui::Key
  const engine::GameObject* target = nullptr;  // the clicked button's object
};

/// How many kinds of action the seam reports: Click is the last of them.
inline constexpr std::uint8_t kTapEventKinds = static_cast<std::uint8_t>(TapEvent::Kind::Click) + 1;

/// Lives for the duration of one action; constructed first thing in each entry point.
class InputTap {
 public:
  using Listener = std::function<void(const TapEvent&)>;
  /// One listener at a time; an empty one stops the reports.
  static void SetListener(Listener listener);

  /// Reports `event` unless another action is running.
  explicit InputTap(const TapEvent& event);
  /// Reports nothing, and keeps everything inside from being reported.
  InputTap();
  ~InputTap();
  InputTap(const InputTap&) = delete;
  InputTap& operator=(const InputTap&) = delete;
};

}  // namespace input
