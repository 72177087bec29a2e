#pragma once
// A recorded session: where it started (seed, first scene, the data directory's files) and, frame
// by frame, the input that arrived before the frame and the frame's real seconds; then what the
// session came to, so a replay can tell that it reached the same place.
//
// On disk (little-endian, integers as LEB128 varints unless sized):
//   "SFDEMO\r\n", u32 version, build, seed (u64), first scene position, immediate (u8), level,
//   screen width, height, file count, {name, bytes}..., frames..., end, outcome.
// A frame: u8 flags (1: new real seconds, f32, follow), event count, events; the end is the flags
// byte 2. Control names are written once and then referred to by number. Frames are written as
// they are played, so a recording whose process was killed ends after its last whole frame.
#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/input/ControlTable.h"
#include "platform/input/InputTap.h"

namespace app {

/// Read and written by this build; any other version is refused.
constexpr std::uint32_t kDemoVersion = 2;

/// The longest frame a demo holds, in real seconds: a replay in a window waits no longer per frame.
constexpr float kMaxDemoFrameSeconds = 0.25f;

/// The two control tables a demo drives.
enum class ControlFamily : std::uint8_t { Engine, Virtual };

struct DemoEvent {
  /// An action of the input seam, of the seam's own kinds...
  using Kind = input::TapEvent::Kind;
  Kind kind = Kind::Press;
  /// ...or, when set, the window's own action (`kind` is then unused): a level paused as the
  /// window lost focus.
  bool pauseLevel = false;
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
  /// A recording cut short (its process killed): the byte at which its last whole frame ends. It
  /// has no outcome.
  std::optional<std::size_t> cutAtByte;
};

/// A demo's bytes as it is recorded: the start, then each frame as it is played, then the
/// outcome. What is written so far waits in bytes() for the caller to take.
class DemoWriter {
 public:
  explicit DemoWriter(const DemoStart& start);
  void Frame(const DemoFrame& frame);
  void End(const DemoOutcome& outcome);
  std::string& bytes() { return out_; }

 private:
  void Byte(std::uint8_t b);
  void Varint(std::uint64_t v);
  void Signed(std::int64_t v);
  void U32(std::uint32_t v);
  void F32(float f);
  void Text(std::string_view s);
  void Name(const std::string& name);
  void Event(const DemoEvent& e);

  std::string out_;
  std::unordered_map<std::string, std::size_t> names_;  // control name -> its number
  float seconds_ = -1.0f;                               // of the frame before
};

/// What decoding may take in memory: a demo that needs more is refused as too large.
constexpr std::size_t kMaxDecodedDemoBytes = std::size_t{512} << 20;

std::string EncodeDemo(const Demo& demo);
/// The demo in `bytes`, or nothing with the reason in `error` (not a demo, another version,
/// truncated, damaged, "demo too large" for one that would take more than `maxDecodedBytes` or
/// more memory than there is).
std::optional<Demo> DecodeDemo(std::string_view bytes, std::string& error,
                               std::size_t maxDecodedBytes = kMaxDecodedDemoBytes);

/// The outcome as one line of JSON: {"frames":N,"coins":C,"kills":K,...}.
std::string ToJson(const DemoOutcome& outcome);

}  // namespace app
