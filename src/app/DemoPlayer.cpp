/*
 * Replays a decoded demo by feeding each frame's recorded input back into the input tables, the
 * event system or a scene button, then running that frame through the same TickFrame a recording
 * used. PlayDemo restores the level and the random seed before the first scene begins, since both
 * shape what follows. It then hands the frames to a headless loop or to a windowed one that also
 * times them. After each tick a tally observes the game, and its outcome is finally compared with
 * the recorded one. A click that finds no matching button ends the replay at once, as later input
 * would land in a different game.
 */
#include "app/DemoPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <new>

#include "app/DemoRecorder.h"
#include "app/DemoTally.h"
#include "app/GameWindow.h"
#include "app/LevelFocus.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/InputScheme.h"
#include "platform/input/VirtualInput.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/window/WindowEvents.h"
#include "progress/MyGameManager.h"

namespace app {
namespace {

// A demo larger than this is no demo of ours.
constexpr std::size_t kMaxDemoBytes = 256u << 20;

// Engine selects the engine's table, and any other value falls to the virtual one.
input::ControlTable& TableOf(ControlFamily family) {
  return family == ControlFamily::Engine ? input::Input::table() : input::VirtualInput::table();
}

// Walks a path written by PathOf back to an object: {2, 0} is the first child of the scene's third
// root. Gives nullptr for no scene, an empty path or an index past the end, which the caller
// treats as a mismatch.
engine::GameObject* Resolve(const std::vector<int>& path) {
  const engine::Scene* scene = engine::SceneManager::GetActiveScene();
  if (!scene || path.empty()) return nullptr;
  engine::GameObject* found = nullptr;
  int root = 0;
  // Only parentless objects advance `root`, because the && skips the increment for children.
  // PathOf counts in the same way, and the two must stay in step or recorded clicks resolve to
  // other objects.
  for (engine::GameObject* o : scene->objects())
    if (!o->transform().parent() && root++ == path[0]) {
      found = o;
      break;
    }
  // The first index was used up by the root, so the descent starts at 1. A null `found` ends it
  // early.
  for (std::size_t i = 1; found && i < path.size(); ++i) {
    const auto& children = found->transform().children();
    found = path[i] < static_cast<int>(children.size()) ? &children[path[i]]->gameObject() : nullptr;
  }
  return found;
}

// Feeds one recorded action back; false when the game no longer matches it.
bool Apply(const DemoEvent& e) {
  using Kind = DemoEvent::Kind;
  // Input from the touch screen's controls puts the level in the touch scheme, as the fingers
  // that made it did (its touch-only buttons show).
  const bool tableEvent = e.kind == Kind::Press || e.kind == Kind::Release || e.kind == Kind::SetAxis ||
                          e.kind == Kind::AddAxisDelta;
  if (tableEvent && e.source == input::Source::Touch) input::InputScheme::Used(input::Device::Touch);
  if (e.pauseLevel) {
    PauseRunningLevel();
    return true;
  }
  switch (e.kind) {
    case Kind::Press:
      TableOf(e.family).Press(e.name, e.source);
      return true;
    case Kind::Release:
      TableOf(e.family).Release(e.name, e.source);
      return true;
    case Kind::ReleaseAll:
      TableOf(e.family).ReleaseAll(e.source);
      return true;
    case Kind::SetAxis:
      TableOf(e.family).SetAxis(e.name, e.value, e.source);
      return true;
    case Kind::AddAxisDelta:
      TableOf(e.family).AddAxisDelta(e.name, e.value, e.source, e.perSecond);
      return true;
    case Kind::PointerDown:
      ui::EventSystem::PointerDown(e.pointer, e.position);
      return true;
    case Kind::PointerMove:
      ui::EventSystem::PointerMove(e.pointer, e.position);
      return true;
    case Kind::PointerUp:
      ui::EventSystem::PointerUp(e.pointer, e.position);
      return true;
    case Kind::ReleaseAllPointers:
      ui::EventSystem::ReleaseAllPointers();
      return true;
    case Kind::Scroll:
      ui::EventSystem::Scroll(e.position, e.wheel);
      return true;
    case Kind::Key:
      // The key and its shift state travel packed in one byte. A value that does not unpack is
      // skipped without ending the replay.
      if (ui::KeyPress press; ui::KeyPress::Unpack(static_cast<std::uint8_t>(e.key), press))
        ui::EventSystem::KeyDown(press.key, press.shift);
      return true;
    case Kind::Text:
      ui::EventSystem::TextInput(e.name);
      return true;
    case Kind::TextEditing:
      ui::EventSystem::TextEditing(e.name);
      return true;
    // The object at the path must also bear the recorded name and carry a Button. The path alone
    // could lead to a different object if the scene is built differently from the recorded one.
    case Kind::Click: {
      engine::GameObject* object = Resolve(e.path);
      ui::Button* button = object && object->name() == e.name ? object->GetComponent<ui::Button>() : nullptr;
      if (!button) {
        engine::Debug::LogError("The demo clicks '" + e.name + "', which this game does not show there");
        return false;
      }
      button->Click();
      return true;
    }
  }
  // Reached only by a kind without a case above, which counts as a mismatch.
  return false;
}

// Applies the frame's events in the order they arrived, stopping at the first that fails. It must
// run before that frame's TickFrame, since a frame's events are the input that came before it.
// `number` counts from 1 and serves only the message.
bool ApplyFrame(const DemoFrame& frame, long number) {
  for (const DemoEvent& e : frame.events)
    if (!Apply(e)) {
      engine::Debug::LogError("The replay parted from the demo at frame " + std::to_string(number));
      return false;
    }
  return true;
}

// Prints the outcome; true when it is the one recorded.
bool Report(const Demo& demo, const DemoTally& tally, bool printOutcome) {
  const DemoOutcome outcome = tally.Outcome();
  // A cut recording has no outcome to come to: it is played as far as it goes.
  const bool same = demo.cutAtByte || outcome == demo.outcome;
  if (demo.cutAtByte)
    std::fprintf(stderr, "The recording was cut at byte %zu, after frame %zu; it was replayed up to there\n",
                 *demo.cutAtByte, demo.frames.size());
  else if (!same)
    std::fprintf(stderr, "The replay did not come to the recorded outcome:\n  recorded %s\n  replayed %s\n",
                 ToJson(demo.outcome).c_str(), ToJson(outcome).c_str());
  // Flushed before the outcome is printed, so the messages come first where both streams share a
  // terminal.
  std::fflush(stderr);
  if (printOutcome) std::printf("%s\n", ToJson(outcome).c_str());
  std::fflush(stdout);
  return same;
}

// Runs the frames back to back without waiting, since the recorded seconds are passed to the
// engine and need not really elapse. Returns 0 only when every frame was applied and the outcome
// held.
int PlayHeadless(const Demo& demo) {
  DemoTally tally;
  for (std::size_t i = 0; i < demo.frames.size(); ++i) {
    // Checked before each frame and not after the last, so a quit asked for during the demo's
    // final frame still reaches the report.
    if (engine::Application::quitRequested()) {
      std::fprintf(stderr, "The replay was stopped before the demo's end\n");
      return 1;
    }
    if (!ApplyFrame(demo.frames[i], static_cast<long>(i) + 1)) return 1;
    TickFrame(demo.frames[i].realSeconds);
    tally.Observe();
  }
  return Report(demo, tally, true) ? 0 : 1;
}

// One frame of a timedemo, in milliseconds.
struct FrameTiming {
  // The simulation and render times are the engine's own figures; the swap and total are measured
  // around the calls in PlayWindowed.
  double simulationMs = 0.0;
  double renderMs = 0.0;  // drawing submitted
  double swapMs = 0.0;
  double totalMs = 0.0;  // the demo's input, the frame, the swap
  bool loading = false;  // a scene's build or its first frame, counted apart from play
};

// At the given fraction of the sorted values (nearest rank).
double Percentile(const std::vector<double>& sorted, double fraction) {
  if (sorted.empty()) return 0.0;
  // With 10 values, 0.50 gives rank 5, the value at index 4, and 0.99 gives 9.9, rounded up to
  // rank 10, the largest. With fewer than 1000 values the 0.999 figure is therefore simply the
  // slowest frame.
  const std::size_t rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
  // Ranks count from 1, so the clamp keeps the index within the vector even for a fraction of 0.
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

// The figures of play (frames that load a scene are reported apart, as the load's time).
std::string FiguresJson(const std::vector<FrameTiming>& frames, long drawCalls) {
  std::vector<double> play;
  double total = 0.0, loadMs = 0.0, simulation = 0.0, render = 0.0, swap = 0.0;
  int loadFrames = 0;
  for (const FrameTiming& f : frames) {
    // Loading frames leave the loop here, so they touch neither the percentiles nor the means.
    // `drawCalls` must leave them out too, as PlayWindowed does, because it is divided by the play
    // frames alone.
    if (f.loading) {
      loadMs += f.totalMs;
      ++loadFrames;
      continue;
    }
    play.push_back(f.totalMs);
    total += f.totalMs;
    simulation += f.simulationMs;
    render += f.renderMs;
    swap += f.swapMs;
  }
  // Percentile reads by rank and needs ascending order.
  std::sort(play.begin(), play.end());
  const double count = static_cast<double>(play.size());
  const double seconds = total / 1000.0;
  // `perUnit` sets the decimals kept: with 1000, 16.66667 becomes 16667 and then 16.667.
  auto round = [](double v, double perUnit) { return std::round(v * perUnit) / perUnit; };
  // A demo made up of loading frames alone has a count of 0 and reports 0 rather than dividing by
  // it.
  auto mean = [&](double sum) { return round(count > 0 ? sum / count : 0.0, 1000); };
  storage::Json json;
  json["frames"] = play.size();
  json["seconds"] = round(seconds, 1000);
  // Frames over their summed times, not an average of per-frame rates: 600 frames taking 5 seconds
  // give 120.
  json["fps"] = round(seconds > 0.0 ? count / seconds : 0.0, 100);
  json["p50_ms"] = round(Percentile(play, 0.50), 1000);
  json["p99_ms"] = round(Percentile(play, 0.99), 1000);
  json["p999_ms"] = round(Percentile(play, 0.999), 1000);
  json["simulation_ms"] = mean(simulation);
  json["render_ms"] = mean(render);
  json["swap_ms"] = mean(swap);
  json["load_frames"] = loadFrames;
  json["load_seconds"] = round(loadMs / 1000.0, 1000);
  json["draw_calls_per_frame"] = round(count > 0 ? static_cast<double>(drawCalls) / count : 0.0, 10);
  return json.dump();
}

// One line a frame: its number, simulation, render submit, swap and total in milliseconds, and
// whether it loaded a scene. False, with an error line, when the file cannot be written.
bool WriteFrameTimes(const std::string& path, const std::vector<FrameTiming>& frames) {
  std::string text = "# frame simulation_ms render_ms swap_ms total_ms loading\n";
  char line[128];
  // Loading frames are listed here too, marked 1 in the last column, so a row's number matches the
  // frame number in the replay's error messages.
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const FrameTiming& f = frames[i];
    std::snprintf(line, sizeof line, "%zu %.3f %.3f %.3f %.3f %d\n", i + 1, f.simulationMs, f.renderMs,
                  f.swapMs, f.totalMs, f.loading ? 1 : 0);
    text += line;
  }
  if (storage::WriteAllTextAtomic(path, text)) return true;
  std::fprintf(stderr, "%s: the frame times cannot be written\n", path.c_str());
  return false;
}

// Plays the demo in a window of the recorded size, so that pointer positions, which are in pixels,
// meet the same layout. A timedemo runs unpaced and prints its figures in place of the outcome.
// Returns 1 when the window cannot open, is closed early, or the replay parts from the demo.
int PlayWindowed(const Demo& demo, const Options& options) {
  const bool timedemo = !options.timedemo.empty();
  window::WindowSettings settings;
  settings.width = demo.start.screenWidth;
  settings.height = demo.start.screenHeight;
  settings.vsync = false;  // the timedemo draws as fast as it can; a replay keeps its own pace
  std::unique_ptr<GameWindow> game = GameWindow::Open(settings);
  if (!game) {
    std::fprintf(stderr, "A demo in a window needs a display; --headless replays it without one\n");
    return 1;
  }
  window::Window& win = game->window();
  window::WindowEvents events;  // no listeners: the demo is the only input

  DemoTally tally;
  std::vector<FrameTiming> frames;
  // Reserved up front so the vector does not reallocate, and copy its timings, between measured
  // frames.
  frames.reserve(demo.frames.size());
  long drawCalls = 0;
  // The counter's frequency is in ticks per second: 1,000,000,000 gives 1,000,000 ticks per
  // millisecond.
  const double ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
  for (std::size_t i = 0; i < demo.frames.size(); ++i) {
    // Polling comes before the clock starts, so handling window events is not part of the frame's
    // total.
    if (!events.Poll() || engine::Application::quitRequested()) {
      std::fprintf(stderr, "The window was closed before the demo's end\n");
      return 1;
    }
    const Uint64 start = SDL_GetPerformanceCounter();
    if (!ApplyFrame(demo.frames[i], static_cast<long>(i) + 1)) return 1;
    TickFrame(demo.frames[i].realSeconds);
    tally.Observe();
    // Read after the tick, so these are the costs of the frame just run.
    const engine::FrameCost& cost = engine::Engine::lastFrame();
    const Uint64 swapStart = SDL_GetPerformanceCounter();
    win.Swap();
    const Uint64 end = SDL_GetPerformanceCounter();
    const FrameTiming frame{.simulationMs = cost.simulationMs,
                            .renderMs = cost.renderMs,
                            .swapMs = static_cast<double>(end - swapStart) / ticksPerMs,
                            .totalMs = static_cast<double>(end - start) / ticksPerMs,
                            .loading = cost.loading};
    if (!frame.loading) drawCalls += game->renderer().stats().drawCalls;
    frames.push_back(frame);
    // A replay waits out what is left of the recorded frame time: a frame recorded at 0.5 seconds
    // is capped at 250 ms, and if it took 100 ms the delay is 150. The cap affects only the
    // waiting; the engine was given the full recorded value. A frame slower than its pace gets no
    // delay, and the lost time is not made up later.
    const double pace = std::min(demo.frames[i].realSeconds, kMaxDemoFrameSeconds) * 1000.0;
    if (!timedemo && frame.totalMs < pace) SDL_Delay(static_cast<Uint32>(pace - frame.totalMs));
  }
  // The timedemo holds back the outcome line so that its figures are the last line on stdout.
  const bool same = Report(demo, tally, !timedemo);
  if (!timedemo) return same ? 0 : 1;
  std::printf("%s\n", FiguresJson(frames, drawCalls).c_str());
  std::fflush(stdout);
  // A frame-times file that cannot be written fails the run even when the outcome matched, though
  // the figures are already printed.
  if (!options.frameTimes.empty() && !WriteFrameTimes(options.frameTimes, frames)) return 1;
  return same ? 0 : 1;
}

}  // namespace

// Reads and decodes the file, with a limit on its size and a separate one inside DecodeDemo on the
// memory the decoded demo may take.
std::optional<Demo> LoadDemo(const std::string& path) {
  int readError = 0;
  std::optional<std::string> bytes;
  try {
    bytes = storage::ReadAllText(path, kMaxDemoBytes, &readError);
  } catch (const std::bad_alloc&) {
    // Running out of memory while reading is turned into an error number, so it ends in the same
    // "demo too large" message as a file over the limit.
    readError = ENOMEM;
  }
  if (!bytes) {
    std::fprintf(stderr, "%s: the demo cannot be read (%s)\n", path.c_str(),
                 readError == ENOMEM || readError == EFBIG ? "demo too large"
                                                           : storage::DescribeReadError(readError).c_str());
    return std::nullopt;
  }
  std::string error;
  std::optional<Demo> demo = DecodeDemo(*bytes, error);
  if (!demo) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
    return std::nullopt;
  }
  // Another build only earns a warning, as its demo may still replay to the same end. An
  // unsupported format version has already been refused by DecodeDemo.
  if (demo->start.build != STEELFIELD_VERSION)
    std::fprintf(stderr, "%s: recorded by steelfield %s; this is %s, so the replay may part from it\n",
                 path.c_str(), demo->start.build.c_str(), STEELFIELD_VERSION);
  return demo;
}

// Goes through the fixed list of names rather than the demo's own, so a file the demo carries
// under another name is not written. A listed file it lacks is deleted, because data left in `dir`
// would start the game from a different state.
bool PrepareDemoData(const Demo& demo, const std::string& dir) {
  if (!storage::SetPersistentDataPath(dir)) return false;
  for (const std::string& name : DemoDataFiles()) {
    const std::string path = storage::JoinPath(dir, name);
    const auto carried = std::find_if(demo.start.files.begin(), demo.start.files.end(),
                                      [&](const auto& file) { return file.first == name; });
    const bool ok = carried == demo.start.files.end() ? storage::DeleteFile(path)
                                                      : storage::WriteAllTextAtomic(path, carried->second);
    if (!ok) {
      engine::Debug::LogError("The demo's data could not be written to " + path);
      return false;
    }
  }
  // A stale shared-memory index from another store must not be read with these files.
  storage::DeleteFile(storage::JoinPath(dir, "prefs.sqlite3-shm"));
  return true;
}

// Returns 2 for a scene position beyond the scene list, before any game state is touched, and
// otherwise the code of the loop that ran.
int PlayDemo(const Demo& demo, const Options& options) {
  if (demo.start.scene >= engine::SceneManager::sceneCount()) {
    std::fprintf(stderr, "The demo starts in a scene this game does not have\n");
    return 2;
  }
  // The level and seed are set before the first scene begins, because an immediate start loads it
  // inside that call.
  MyGameManager::Instance().CurrentLevel = demo.start.level;
  engine::Random::InitState(demo.start.seed);
  BeginFirstScene(demo.start.scene, demo.start.immediate);
  // A window sizes the interface as it draws; headless, the recorded size stands in for it.
  if (options.headless) ui::Canvas::SetScreenSize(demo.start.screenWidth, demo.start.screenHeight);
  // A timedemo goes to the window even when headless is also asked for, as its figures include
  // drawing and swapping.
  const int code =
      options.headless && options.timedemo.empty() ? PlayHeadless(demo) : PlayWindowed(demo, options);
  // Done for every exit code, and only once the loop has finished reading the outcome.
  engine::Engine::Reset();
  return code;
}

}  // namespace app
