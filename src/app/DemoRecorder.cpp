/*
 * Records a session by standing between the input seam and the engine's frames. Create opens the
 * file, and BeginFirstScene has the recorder capture the starting state before the scene loads.
 * From then on the seam's listener collects events in pending_, and TickFrame closes them into a
 * frame just before the engine runs it. WriteOut moves the encoded bytes to the file from time to
 * time, and Finish adds the outcome. The free functions find the recorder through g_active and
 * work the same without one.
 */
#include "app/DemoRecorder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/LevelFocus.h"
#include "app/QuitSignals.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/Files.h"
#include "platform/storage/Prefs.h"
#include "progress/MyGameManager.h"
#include "progress/SaveLoad.h"
#include "scenes/GamePlay.h"

namespace app {
namespace {

// Not an owner: the constructor sets it and the destructor clears it, so it does not outlive the
// recorder.
DemoRecorder* g_active = nullptr;

// A cut recording loses no more than this of play.
constexpr std::chrono::seconds kWriteEvery{1};

// The object's index among the scene's roots, then its index under each parent down to it.
std::vector<int> PathOf(const engine::GameObject& object) {
  // Indices are gathered from the object upwards and reversed at the end: the second child of the
  // third root collects 1, then 2, and returns {2, 1}. The result is empty when there is no active
  // scene or the topmost parent is not in it.
  std::vector<int> path;
  const engine::Transform* at = &object.transform();
  for (; at->parent(); at = at->parent()) {
    const auto& siblings = at->parent()->children();
    path.push_back(static_cast<int>(std::find(siblings.begin(), siblings.end(), at) - siblings.begin()));
  }
  const engine::Scene* scene = engine::SceneManager::GetActiveScene();
  if (!scene) return {};
  int root = 0;
  for (const engine::GameObject* o : scene->objects()) {
    // Only roots are counted, so objects with a parent must not advance the index.
    if (o->transform().parent()) continue;
    if (&o->transform() == at) {
      path.push_back(root);
      std::reverse(path.begin(), path.end());
      return path;
    }
    ++root;
  }
  return {};
}

}  // namespace

const std::vector<std::string>& DemoDataFiles() {
  // The "-wal" file is SQLite's write-ahead log, which can hold committed writes that the main
  // file lacks.
  static const std::vector<std::string> names{"SavedGame.json", "prefs.sqlite3", "prefs.sqlite3-wal"};
  return names;
}

std::unique_ptr<DemoRecorder> DemoRecorder::Create(const std::string& path, std::uint64_t seed,
                                                   int screenWidth, int screenHeight) {
  std::string error;
  std::unique_ptr<storage::StreamFile> file = storage::StreamFile::Create(path, error);
  if (!file) {
    std::fprintf(stderr, "%s: the demo cannot be recorded there: %s\n", path.c_str(), error.c_str());
    return nullptr;
  }
  DemoStart start;
  start.build = STEELFIELD_VERSION;
  start.seed = seed;
  start.screenWidth = screenWidth;
  start.screenHeight = screenHeight;
  // The constructor is private, which rules out std::make_unique. The scene, level and data files
  // are still unset here; Start fills them in.
  return std::unique_ptr<DemoRecorder>(new DemoRecorder(std::move(file), start));
}

DemoRecorder::DemoRecorder(std::unique_ptr<storage::StreamFile> file, const DemoStart& start)
    : file_(std::move(file)), start_(start) {
  g_active = this;
}

DemoRecorder::~DemoRecorder() {
  // The listener captures this object, so it has to go before the members do.
  input::InputTap::SetListener(nullptr);
  if (g_active == this) g_active = nullptr;
  // No end byte is written, so ReadDemo takes the file as a cut recording. Input still in pending_
  // belongs to no frame and is dropped.
  if (!finished_) WriteOut();  // what was played is kept, as a cut recording
}

DemoRecorder* DemoRecorder::active() { return g_active; }

void DemoRecorder::Start(int position, bool immediately) {
  start_.scene = position;
  start_.immediate = immediately;
  start_.level = MyGameManager::Instance().CurrentLevel;
  // The preference store is closed for a moment so its file holds every committed write.
  const std::string& dir = storage::PersistentDataPath();
  storage::PlayerPrefs::Close();
  // A file that gives no content is left out, and PrepareDemoData removes it before a replay, so
  // its absence is reproduced as well.
  for (const std::string& name : DemoDataFiles())
    if (std::optional<std::string> content = storage::ReadAllText(storage::JoinPath(dir, name)))
      start_.files.emplace_back(name, std::move(*content));
  storage::PlayerPrefs::Open(dir);
  engine::Random::InitState(start_.seed);
  // The writer encodes start_ as it is built, so the scene, level and files must all be in place
  // by now. From here started() is true.
  writer_.emplace(start_);
  WriteOut();
  input::InputTap::SetListener([this](const input::TapEvent& event) { Take(event); });
}

void DemoRecorder::Take(const input::TapEvent& tap) {
  DemoEvent e;
  e.kind = tap.kind;
  // Events without a table, such as clicks, keep the default family, which the writer does not
  // store for them.
  if (tap.table) {
    if (tap.table == &input::Input::table())
      e.family = ControlFamily::Engine;
    else if (tap.table == &input::VirtualInput::table())
      e.family = ControlFamily::Virtual;
    else
      return;  // a table of its own (tests), which the game does not read
  }
  e.name = tap.name;
  e.source = tap.source;
  e.value = tap.value;
  e.perSecond = tap.perSecond;
  e.pointer = tap.pointer;
  e.position = tap.position;
  e.wheel = tap.wheel;
  e.key = tap.key;
  // A pointer means nothing in another run, so the click is stored as the target's place in the
  // scene, along with its name.
  if (tap.kind == input::TapEvent::Kind::Click) {
    e.path = PathOf(*tap.target);
    e.name = tap.target->name();
    if (e.path.empty()) {
      engine::Debug::LogWarning("A click on '" + e.name + "' outside the scene is not in the demo");
      return;
    }
  }
  pending_.events.push_back(std::move(e));
}

// Needs a started recorder, as it uses writer_ unchecked; TickFrame tests that first. Clearing
// pending_ makes input that arrives from now on part of the next frame.
void DemoRecorder::EndFrame(float realSeconds) {
  pending_.realSeconds = realSeconds;
  writer_->Frame(pending_);
  pending_ = {};
  ++frames_;
  if (std::chrono::steady_clock::now() - lastWrite_ >= kWriteEvery) WriteOut();
}

void DemoRecorder::WriteOut() {
  // Renewed even when there is nothing to write, so EndFrame waits a full interval before trying
  // again.
  lastWrite_ = std::chrono::steady_clock::now();
  if (!writer_ || writer_->bytes().empty() || writeError_ != 0) return;
  if ((writeError_ = file_->Append(writer_->bytes())) != 0)
    engine::Debug::LogError("The demo could not be written to " + file_->path() + ": " +
                            std::strerror(writeError_));
  // Without this the next call would append the same bytes a second time.
  writer_->bytes().clear();
}

bool DemoRecorder::Finish() {
  // Set before anything can fail, so the destructor does not write again. Call Finish once: a
  // second end and outcome would be refused by ReadDemo as bytes after the end.
  finished_ = true;
  if (!started()) {
    engine::Debug::LogError("No scene started, so there is no demo to write to " + file_->path());
    return false;
  }
  writer_->End(tally_.Outcome());
  WriteOut();
  // Reached with no error only if the appends worked. WriteOut has logged its own failure, so just
  // a failing sync is reported here.
  if (writeError_ == 0 && (writeError_ = file_->Sync()) != 0)
    engine::Debug::LogError("The demo could not be written to " + file_->path() + ": " +
                            std::strerror(writeError_));
  if (writeError_ != 0) return false;
  engine::Debug::Log("Demo of " + std::to_string(frames_) + " frames written to " + file_->path());
  return true;
}

void BeginFirstScene(int position, bool immediately) {
  // Must come before the load, so that the files and level are those from before the scene ran,
  // and the load itself draws from the seeded generator.
  if (DemoRecorder* recorder = DemoRecorder::active()) recorder->Start(position, immediately);
  // Straight into a level: its pictures are painted while the window opens.
  if (position == engine::SceneManager::PositionOf("GamePlay")) scenes::PaintThemesAhead();
  if (immediately)
    engine::SceneManager::LoadImmediately(position);
  else
    engine::SceneManager::LoadScene(position);
}

void TickFrame(float realSeconds) {
  QuitOnSignal();
  DemoRecorder* recorder = DemoRecorder::active();
  // Before the tick, because the frame holds the input that arrived ahead of it. Until the first
  // scene starts there is no writer, so such frames are not recorded.
  if (recorder && recorder->started()) recorder->EndFrame(realSeconds);
  {
    const input::InputTap frame;  // what the game does in its frame replays by itself
    engine::Engine::Tick(realSeconds);
    if (input::Input::GetButtonDown("Pause")) TogglePause();  // Escape, or a gamepad's start
  }
  // Looks at the game after the frame has run; Finish takes the recorded outcome from this tally.
  if (recorder && recorder->started()) recorder->tally_.Observe();
  SaveLoad::SaveHeldProgress();  // the preferences it waited for may have been written meanwhile
}

void PauseForFocusLoss() {
  // Returning first keeps a focus loss outside a level from leaving a pause event in the demo.
  if (!LevelIsPlaying()) return;
  // This pause comes from the window and not from a frame, so no replayed frame would bring it
  // about. It waits in pending_ and is written with the next frame, in order with the other input.
  if (DemoRecorder* recorder = DemoRecorder::active(); recorder && recorder->started())
    recorder->pending_.events.push_back({.pauseLevel = true});
  const input::InputTap pause;
  PauseRunningLevel();
}

}  // namespace app
