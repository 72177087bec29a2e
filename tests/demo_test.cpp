// Demos: the input seam reports what the player did, the file format round-trips and refuses
// what it cannot play, and a recorded bot run replays, in the real binary on fresh data, to the
// same coins, kills and outcome.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "app/DemoFile.h"
#include "game_process.h"
#include "platform/input/Input.h"
#include "platform/input/InputTap.h"
#include "platform/input/VirtualInput.h"
#include "platform/storage/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "storage_fixture.h"
#include "ui_fixture.h"

namespace {

using app::DemoEvent;
using Kind = DemoEvent::Kind;

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The last line of JSON the game printed (log lines on stderr may follow it).
storage::Json LastJson(const std::string& output) {
  const std::size_t start = output.rfind("\n{") + 1;
  return storage::Json::parse(output.substr(start, output.find('\n', start) - start));
}

// A demo with one event of every kind, each field away from its default.
app::Demo EveryKindOfEvent() {
  app::Demo demo;
  demo.start = {"9.9.9", 77,   4,    true,
                500,     1920, 1080, {{"SavedGame.json", "{}"}, {"prefs.sqlite3", std::string("\0\1\2", 3)}}};
  app::DemoFrame first{1.0f / 60.0f, {}};
  // Every kind of the input seam, then the window's own pause.
  for (int k = 0; k <= input::kTapEventKinds; ++k) {
    DemoEvent e;
    e.kind = k < input::kTapEventKinds ? static_cast<Kind>(k) : Kind::Press;
    e.pauseLevel = k == input::kTapEventKinds;
    if (e.pauseLevel) {
    } else if (e.kind <= Kind::AddAxisDelta) {
      e.family = app::ControlFamily::Virtual;
      e.source = input::Source::Touch;
      if (e.kind != Kind::ReleaseAll) e.name = k % 2 ? "Fire" : "Horizontal1";
      if (e.kind == Kind::SetAxis || e.kind == Kind::AddAxisDelta) e.value = -0.25f;
      e.perSecond = e.kind == Kind::AddAxisDelta;
    } else if (e.kind == Kind::PointerDown || e.kind == Kind::PointerMove || e.kind == Kind::PointerUp) {
      e.pointer = k - 6;
      e.position = {12.5f, 640.0f};
    } else if (e.kind == Kind::Scroll) {
      e.position = {3.0f, 4.0f};
      e.wheel = {0.0f, -1.0f};
    } else if (e.kind == Kind::Key) {
      e.key = 2;
    } else if (e.kind == Kind::Text || e.kind == Kind::TextEditing) {
      e.name = "玩家";
    } else if (e.kind == Kind::Click) {
      e.path = {3, 0, 2};
      e.name = "NextButton";
    }
    first.events.push_back(e);
  }
  demo.frames = {first, {1.0f / 60.0f, {}}, {0.05f, {first.events[3]}}};
  demo.outcome = {3, 1200, 4, 2, "GamePlay", "won", 0xfeedbeefcafe1234};
  return demo;
}

bool SameEvents(const std::vector<DemoEvent>& a, const std::vector<DemoEvent>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const DemoEvent &x = a[i], &y = b[i];
    if (x.kind != y.kind || x.pauseLevel != y.pauseLevel || x.family != y.family || x.name != y.name ||
        x.source != y.source || x.value != y.value || x.perSecond != y.perSecond || x.pointer != y.pointer ||
        x.position != y.position || x.wheel != y.wheel || x.key != y.key || x.path != y.path)
      return false;
  }
  return true;
}

TEST(DemoFile, EveryEventKindRoundTripsAndEveryCutOrForeignFileIsRefused) {
  const app::Demo demo = EveryKindOfEvent();
  const std::string bytes = app::EncodeDemo(demo);
  std::string error;
  const std::optional<app::Demo> back = app::DecodeDemo(bytes, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->start.build, "9.9.9");
  EXPECT_EQ(back->start.seed, 77u);
  EXPECT_EQ(back->start.scene, 4);
  EXPECT_TRUE(back->start.immediate);
  EXPECT_EQ(back->start.level, 500);
  EXPECT_EQ(back->start.screenWidth, 1920);
  EXPECT_EQ(back->start.files, demo.start.files);
  ASSERT_EQ(back->frames.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back->frames[i].realSeconds, demo.frames[i].realSeconds) << i;
    EXPECT_TRUE(SameEvents(back->frames[i].events, demo.frames[i].events)) << i;
  }
  EXPECT_EQ(back->outcome, demo.outcome);

  EXPECT_FALSE(back->cutAtByte);

  // A cut inside the start is refused as truncated; a cut among the frames (a recording whose
  // process was killed) reads as the whole frames before it, saying where it ends. Never is
  // anything read past the end.
  const std::size_t framesStart = app::DemoWriter(demo.start).bytes().size();
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    const std::optional<app::Demo> cut = app::DecodeDemo(std::string_view(bytes).substr(0, n), error);
    if (n < framesStart) {
      EXPECT_FALSE(cut) << n;
      EXPECT_NE(error.find(n < 8 ? "not a steelfield demo" : "truncated"), std::string::npos)
          << n << ": " << error;
      continue;
    }
    ASSERT_TRUE(cut) << n << ": " << error;
    ASSERT_TRUE(cut->cutAtByte) << n;
    EXPECT_LE(*cut->cutAtByte, n);
    EXPECT_GE(*cut->cutAtByte, framesStart);
    ASSERT_LE(cut->frames.size(), 3u);
    for (std::size_t i = 0; i < cut->frames.size(); ++i)
      EXPECT_TRUE(SameEvents(cut->frames[i].events, demo.frames[i].events)) << n << " " << i;
  }
  EXPECT_FALSE(app::DecodeDemo(bytes + "x", error));
  std::string otherVersion = bytes;
  otherVersion[8] = 7;
  EXPECT_FALSE(app::DecodeDemo(otherVersion, error));
  EXPECT_NE(error.find("version 7"), std::string::npos) << error;
  EXPECT_FALSE(app::DecodeDemo("GIF89a....", error));
  EXPECT_EQ(error, "not a steelfield demo");
}

// A demo's start followed by `frames` as raw bytes (each frame: flags, then what follows them).
std::string DemoWithFrames(std::string_view frames) {
  app::DemoStart start;
  start.build = "test";
  return app::DemoWriter(start).bytes() + std::string(frames);
}

std::string F32Bytes(float f) {
  char bytes[4];
  std::memcpy(bytes, &f, 4);
  return std::string(bytes, 4);
}

// What a hostile or broken file announces is never believed ahead of the bytes that hold it: no
// memory is taken for items the file does not hold, a frame cannot be longer than a frame, and a
// file that would decode into more memory than a demo may take is refused as too large.
TEST(DemoFile, CountsTimesAndSizesAreCheckedAgainstWhatTheFileReallyHolds) {
  using namespace std::string_literals;
  // One frame of 100000 pauses, a byte each on disk and a hundred times that once read, then the
  // end and an outcome of zeros.
  const std::string flood = std::string("\x00\xa0\x8d\x06", 4) +
                            std::string(100000, static_cast<char>(input::kTapEventKinds)) + "\x02" +
                            std::string(7, '\0');
  const struct {
    const char* name;
    std::string bytes;
    std::size_t maxDecoded;
    const char* message;  // nullptr: read, as a recording cut at its last whole frame
  } cases[] = {
      {"an hour-long frame", DemoWithFrames("\x01"s + F32Bytes(3600.0f) + "\x00\x02"s),
       app::kMaxDecodedDemoBytes, "a frame's time"},
      {"a NaN frame", DemoWithFrames("\x01"s + F32Bytes(std::nanf("")) + "\x00\x02"s),
       app::kMaxDecodedDemoBytes, "a frame's time"},
      {"an infinite frame", DemoWithFrames("\x01"s + F32Bytes(INFINITY) + "\x00\x02"s),
       app::kMaxDecodedDemoBytes, "a frame's time"},
      {"a frame back in time", DemoWithFrames("\x01"s + F32Bytes(-0.01f) + "\x00\x02"s),
       app::kMaxDecodedDemoBytes, "a frame's time"},
      {"a NaN axis",
       DemoWithFrames("\x00\x01\x03\x00\x00\x04"
                      "Fire\x00"s +
                      F32Bytes(std::nanf("")) + "\x02"),
       app::kMaxDecodedDemoBytes, "not a finite number"},
      {"2^62 events announced", DemoWithFrames("\x00\xff\xff\xff\xff\xff\xff\xff\xff\x3f"s),
       app::kMaxDecodedDemoBytes, nullptr},
      {"2^62 data files announced",
       std::string(app::DemoWriter({}).bytes()).substr(0, app::DemoWriter({}).bytes().size() - 1) +
           "\xff\xff\xff\xff\xff\xff\xff\xff\x3f",
       app::kMaxDecodedDemoBytes, "truncated"},
      {"a flood of pauses", DemoWithFrames(flood), std::size_t{1} << 20, "demo too large"},
  };
  for (const auto& c : cases) {
    std::string error;
    const std::optional<app::Demo> demo = app::DecodeDemo(c.bytes, error, c.maxDecoded);
    if (c.message == nullptr) {
      ASSERT_TRUE(demo) << c.name << ": " << error;
      EXPECT_TRUE(demo->cutAtByte) << c.name;
      EXPECT_TRUE(demo->frames.empty()) << c.name;
    } else {
      EXPECT_FALSE(demo) << c.name;
      EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
  }
  // The same flood within what a demo may take is read whole.
  std::string error;
  const std::optional<app::Demo> flooded = app::DecodeDemo(DemoWithFrames(flood), error);
  ASSERT_TRUE(flooded) << error;
  ASSERT_EQ(flooded->frames.size(), 1u);
  EXPECT_EQ(flooded->frames[0].events.size(), 100000u);
}

// The seam reports what the player did, never what followed from it: a tap on a button is two
// pointer events (its click and what the click presses are consequences), a click from code is
// one click, letting go of a device is one release, and nothing the game does in its frame counts.
TEST(InputSeam, ReportsThePlayersActionsAndNotTheirConsequences) {
  ui::Button* button = nullptr;
  int clicks = 0;
  uitest::UiScene ui([&](uitest::UiScene& u) {
    engine::GameObject* o = u.Element("Go", {640, 360}, {200, 60});
    o->AddComponent<ui::Image>();
    button = o->AddComponent<ui::Button>();
    button->onClick.AddListener([&] {
      ++clicks;
      input::VirtualInput::PressButton("Fire");
    });
  });
  input::Input::PressButton("Forward", input::Source::Keyboard);
  input::Input::PressButton("Back", input::Source::Keyboard);
  std::vector<Kind> reported;
  input::InputTap::SetListener(
      [&](const input::TapEvent& e) { reported.push_back(static_cast<Kind>(e.kind)); });

  uitest::Tap({640, 360});
  EXPECT_EQ(reported, (std::vector<Kind>{Kind::PointerDown, Kind::PointerUp}));
  reported.clear();
  button->Click();
  input::Input::table().ReleaseAll(input::Source::Keyboard);
  EXPECT_EQ(reported, (std::vector<Kind>{Kind::Click, Kind::ReleaseAll}));
  reported.clear();
  {
    const input::InputTap frame;
    button->Click();
  }
  EXPECT_TRUE(reported.empty());
  EXPECT_EQ(clicks, 3);

  input::InputTap::SetListener(nullptr);
  input::Input::Reset();
  input::VirtualInput::Reset();
}

class DemoRun : public TempDataDirTest {};

TEST_F(DemoRun, ARecordedBotRunReplaysToTheSameCoinsKillsAndOutcomeWithoutTouchingItsData) {
  const std::string demoPath = PathOf("run.demo");
  const RunResult bot =
      RunGame("--headless --autoplay --levels 2 --seed 5 --record " + demoPath + " --data-dir " + dir_);
  ASSERT_EQ(bot.exitCode, 0) << bot.output;
  const storage::Json report = LastJson(bot.output);
  ASSERT_EQ(report["levels_won"], 2) << bot.output;
  const std::string saveAfterBot = ReadFile(PathOf("SavedGame.json"));

  std::string error;
  const std::optional<app::Demo> demo = app::DecodeDemo(ReadFile(demoPath), error);
  ASSERT_TRUE(demo) << error;
  EXPECT_EQ(demo->outcome.coins, report["coins"].get<int>());
  EXPECT_EQ(demo->outcome.highestLevel, report["highest_level"].get<int>());
  EXPECT_GT(demo->outcome.kills, 0);
  // The data the run started from: the new game's save file and the preference store.
  ASSERT_EQ(demo->start.files.size(), 2u);
  EXPECT_EQ(demo->start.files[0].first, "SavedGame.json");
  EXPECT_NE(demo->start.files[0].second.find("\"Level\": 1"), std::string::npos);
  EXPECT_EQ(demo->start.files[1].first, "prefs.sqlite3");

  const RunResult replay = RunGame("--headless --play " + demoPath);
  ASSERT_EQ(replay.exitCode, 0) << replay.output;
  const storage::Json outcome = LastJson(replay.output);
  EXPECT_EQ(outcome["coins"], report["coins"]);
  EXPECT_EQ(outcome["kills"], demo->outcome.kills);
  EXPECT_EQ(outcome["highest_level"], report["highest_level"]);
  EXPECT_EQ(outcome["frames"], demo->frames.size());
  EXPECT_EQ(ReadFile(PathOf("SavedGame.json")), saveAfterBot);  // the recording's data untouched

  // A replay that parts from its recording says so and fails.
  app::Demo tampered = *demo;
  tampered.outcome.coins += 1;
  WriteFile(demoPath, app::EncodeDemo(tampered));
  const RunResult parted = RunGame("--headless --play " + demoPath);
  EXPECT_EQ(parted.exitCode, 1) << parted.output;
  EXPECT_NE(parted.output.find("did not come to the recorded outcome"), std::string::npos) << parted.output;
}

TEST_F(DemoRun, BadDemoFilesAreRefusedWithAClearMessage) {
  const RunResult bot = RunGame("--headless --autoplay --level 2 --frames 300 --seed 1 --record " +
                                PathOf("short.demo") + " --data-dir " + dir_);
  // The frame bound ends the bot's level early: it says so and fails, and the demo is kept.
  ASSERT_EQ(bot.exitCode, 1) << bot.output;
  ASSERT_NE(bot.output.find("\"stopped\":\"frames\""), std::string::npos) << bot.output;
  const std::string good = ReadFile(PathOf("short.demo"));
  std::string otherVersion = good;
  otherVersion[8] = 9;
  const struct {
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"empty", "", "not a steelfield demo"},
      {"foreign", "\x89PNG\r\n\x1a\nrest", "not a steelfield demo"},
      {"truncated", good.substr(0, 40), "truncated"},
      {"old", otherVersion, "version 9"},
  };
  for (const auto& c : cases) {
    WriteFile(PathOf(c.name), c.bytes);
    for (const char* mode : {"--headless --play ", "--timedemo "}) {
      const RunResult run = RunGame(mode + PathOf(c.name));
      EXPECT_EQ(run.exitCode, 2) << c.name << ": " << run.output;
      EXPECT_NE(run.output.find(c.message), std::string::npos) << c.name << ": " << run.output;
    }
  }
  const RunResult missing = RunGame("--headless --play " + PathOf("absent.demo"));
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.output.find("cannot be read"), std::string::npos) << missing.output;
  EXPECT_EQ(RunGame("--headless --timedemo " + PathOf("short.demo")).exitCode, 2);
  EXPECT_NE(RunGame("--play a.demo --record b.demo").exitCode, 0);
}

TEST_F(DemoRun, TimedemoReplaysInAWindowAndEndsWithItsFigures) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display for a window";
  const std::string demoPath = PathOf("short.demo");
  ASSERT_EQ(RunGame("--headless --autoplay --level 2 --frames 120 --seed 4 --record " + demoPath +
                    " --data-dir " + dir_)
                .exitCode,
            1);  // stopped by its frame bound, the demo kept
  const std::string timesPath = PathOf("frames.txt");
  const RunResult run = RunGame("--timedemo " + demoPath + " --frame-times " + timesPath);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const storage::Json figures = LastJson(run.output);
  // The front end's scenes load on the way into the level: their frames count as load, not play.
  const int loadFrames = figures["load_frames"].get<int>();
  EXPECT_GE(loadFrames, 2) << figures.dump();
  EXPECT_EQ(figures["frames"].get<int>() + loadFrames, 120) << figures.dump();
  EXPECT_GT(figures["load_seconds"].get<double>(), 0.0);
  EXPECT_GT(figures["fps"].get<double>(), 0.0);
  EXPECT_LE(figures["p50_ms"].get<double>(), figures["p99_ms"].get<double>());
  EXPECT_LE(figures["p99_ms"].get<double>(), figures["p999_ms"].get<double>());
  EXPECT_GT(figures["draw_calls_per_frame"].get<double>(), 0.0);
  EXPECT_TRUE(figures.contains("seconds"));

  // One line a frame: number, simulation, render, swap, total, loading; the parts within the whole.
  std::ifstream times(timesPath);
  std::string line;
  std::getline(times, line);
  EXPECT_EQ(line.rfind("# frame", 0), 0u) << line;
  int lines = 0, loading = 0;
  long number = 0;
  double simulation = 0, render = 0, swap = 0, total = 0;
  int load = 0;
  while (times >> number >> simulation >> render >> swap >> total >> load) {
    ++lines;
    loading += load;
    EXPECT_EQ(number, lines);
    EXPECT_LE(simulation + render + swap, total + 0.01) << "frame " << number;
  }
  EXPECT_EQ(lines, 120);
  EXPECT_EQ(loading, loadFrames);
}

}  // namespace
