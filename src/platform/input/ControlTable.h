#pragma once
// Named buttons and axes of one input family, read with per-frame edges.
//
// Frame commit: the first read of a table in an engine frame (engine::Time::frameCount())
// takes in everything that arrived since the previous commit; every read in the rest of that
// frame sees the same values. So "went down" is true in exactly one frame per press, whoever
// reads first, and the frame loop needs no extra call. A press and release that both arrive
// between two frames still show: held and went down in one frame, went up in the next.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace input {

/// Who drives a control. A button is held while any source holds it; an axis reads the source
/// with the largest deflection, so a resting gamepad stick never masks an on-screen joystick.
enum class Source : std::uint8_t { Script, Keyboard, Mouse, Gamepad, Touch };

class ControlTable {
 public:
  bool Held(std::string_view name);
  bool WentDown(std::string_view name);
  bool WentUp(std::string_view name);
  float Axis(std::string_view name);
  /// The source that gave the axis its value in this frame (Script for a resting axis).
  Source AxisDrivenBy(std::string_view name);

  void Press(std::string_view name, Source source);
  void Release(std::string_view name, Source source);
  /// Releases every button held by `source` and rests its axes (focus lost, gamepad unplugged).
  void ReleaseAll(Source source);
  /// A deflection that holds until changed (sticks, scripts), clamped to -1..1.
  void SetAxis(std::string_view name, float value, Source source);
  /// Adds to what the axis reads in the coming frame only (wheel notches). With `perSecond`,
  /// the frame reads the sum divided by the frame's real seconds, so motion becomes a rate
  /// that a reader can multiply by the frame's duration (mouse look).
  void AddAxisDelta(std::string_view name, float amount, Source source, bool perSecond = false);
  /// Forgets every control and edge (tests start from here).
  void Clear();

  /// Largest magnitude an axis fed by deltas may read.
  static constexpr float kMaxDeltaAxis = 100.0f;

 private:
  static constexpr int kSources = 5;
  struct ButtonState {
    std::uint8_t heldBy = 0;  // bit per source, live
    bool pressedSinceCommit = false;
    bool releasedSinceCommit = false;
    bool held = false;  // committed for this frame
    bool down = false;
    bool up = false;
    bool upOwed = false;  // a tap that came and went between frames reports its release next frame
  };
  struct AxisSource {
    float level = 0.0f;
    float pendingDelta = 0.0f;
    bool perSecond = false;
  };
  struct AxisState {
    std::array<AxisSource, kSources> sources{};
    float value = 0.0f;  // committed for this frame
    Source from = Source::Script;
  };
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  template <class V>
  using NameMap = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;

  void CommitIfNewFrame();
  static void CommitButton(ButtonState& b);
  static void CommitAxis(AxisState& a, float realSeconds);
  ButtonState* FindButton(std::string_view name);
  ButtonState& ButtonNamed(std::string_view name);
  AxisState& AxisNamed(std::string_view name);

  NameMap<ButtonState> buttons_;
  NameMap<AxisState> axes_;
  long committedFrame_ = -1;
};

/// Static access to one family's table; `Family` only tells the families apart.
template <class Family>
class NamedControls {
 public:
  /// Held in this frame.
  static bool GetButton(std::string_view name) { return table().Held(name); }
  /// Pressed in this frame.
  static bool GetButtonDown(std::string_view name) { return table().WentDown(name); }
  /// Released in this frame.
  static bool GetButtonUp(std::string_view name) { return table().WentUp(name); }
  /// 0 for a name nothing has driven.
  static float GetAxis(std::string_view name) { return table().Axis(name); }

  static void PressButton(std::string_view name, Source source = Source::Script) {
    table().Press(name, source);
  }
  static void ReleaseButton(std::string_view name, Source source = Source::Script) {
    table().Release(name, source);
  }
  static void SetAxis(std::string_view name, float value, Source source = Source::Script) {
    table().SetAxis(name, value, source);
  }
  // Never destroyed, so controls that let go while the last scene is torn down at exit are safe.
  static ControlTable& table() {
    static ControlTable* table = new ControlTable;
    return *table;
  }
  static void Reset() { table().Clear(); }
};

}  // namespace input
