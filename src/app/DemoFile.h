#pragma once
// A recorded session: where it started (seed, first scene, the data directory's files) and, frame
// by frame, the input that arrived before the frame and the frame's real seconds; then what the
// session came to, so a replay can tell that it reached the same place.
//
// On disk (little-endian, integers as LEB128 varints unless sized):
//   "SFDEMO\r\n", u32 version, build, seed (u64), first scene position, immediate (u8), level,
//   screen width, height, file count, {name, bytes}..., frame count, frames..., outcome.
// A frame: u8 flags (1: new real seconds, f32, follow), event count, events. Control names are
// written once and then referred to by number.
#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/ControlTable.h"
#include "platform/input/InputTap.h"

namespace app {

/// Read and written by this build; any other version is refused.
constexpr std::uint32_t kDemoVersion = 1;

/// The two control tables a demo drives.
enum class ControlFamily : std::uint8_t { Engine, Virtual };

struct DemoEvent {
  /// The input seam's actions, then the window's own: a level paused as the window lost focus.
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
    PauseLevel,
  };
  Kind kind = Kind::Press;
  ControlFamily family = ControlFamily::Engine;
  std::string name;  // control name, typed text, or the clicked object's name
  input::Source source = input::Source::Script;
  float value = 0.0f;
  bool perSecond = false;
  int pointer = 0;
  glm::vec2 position{0.0f};
  glm::vec2 wheel{0.0f};
  int key = 0;
  std::vector<int> path;  // Click: the object's index among the scene's roots, then child indices
};

struct DemoFrame {
  float realSeconds = 0.0f;
  std::vector<DemoEvent> events;  // in the order they arrived, before the frame ran
};

struct DemoStart {
  std::string build;  // STEELFIELD_VERSION of the recording
  std::uint64_t seed = 0;
  int scene = 0;           // the first scene's position in the scene list
  bool immediate = false;  // built before the first frame rather than at its end
  int level = 1;           // the level carried into the gameplay scene
  int screenWidth = 1280;  // of the interface, in pixels
  int screenHeight = 720;
  std::vector<std::pair<std::string, std::string>> files;  // data directory: name, content
};

/// What a session came to. Kills count every robot killed in any level played; `world` is a
/// digest of where every object of the last scene stood, which any drift in a replay changes.
struct DemoOutcome {
  long frames = 0;
  int coins = 0;
  int kills = 0;
  int highestLevel = 0;
  std::string scene;   // active at the end ("" for none)
  std::string result;  // the last level's: "won", "lost", "playing", or "" when none was played
  std::uint64_t world = 0;
  bool operator==(const DemoOutcome&) const = default;
};

struct Demo {
  DemoStart start;
  std::vector<DemoFrame> frames;
  DemoOutcome outcome;
};

std::string EncodeDemo(const Demo& demo);
/// The demo in `bytes`, or nothing with the reason in `error` (not a demo, another version,
/// truncated, damaged).
std::optional<Demo> DecodeDemo(std::string_view bytes, std::string& error);

/// The outcome as one line of JSON: {"frames":N,"coins":C,"kills":K,...}.
std::string ToJson(const DemoOutcome& outcome);

}  // namespace app
