#include "app/DemoRecorder.h"

#include <algorithm>

#include "app/LevelFocus.h"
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

namespace app {
namespace {

DemoRecorder* g_active = nullptr;

// A demo event's kind is the seam's kind, with the window's own kinds after them.
static_assert(static_cast<int>(DemoEvent::Kind::Press) == static_cast<int>(input::TapEvent::Kind::Press) &&
              static_cast<int>(DemoEvent::Kind::Click) == static_cast<int>(input::TapEvent::Kind::Click) &&
              static_cast<int>(DemoEvent::Kind::PauseLevel) ==
                  static_cast<int>(input::TapEvent::Kind::Click) + 1);

// The object's index among the scene's roots, then its index under each parent down to it.
std::vector<int> PathOf(const engine::GameObject& object) {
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
  static const std::vector<std::string> names{"SavedGame.json", "prefs.sqlite3", "prefs.sqlite3-wal"};
  return names;
}

DemoRecorder::DemoRecorder(std::uint64_t seed, int screenWidth, int screenHeight) {
  demo_.start.build = STEELFIELD_VERSION;
  demo_.start.seed = seed;
  demo_.start.screenWidth = screenWidth;
  demo_.start.screenHeight = screenHeight;
  g_active = this;
}

DemoRecorder::~DemoRecorder() {
  input::InputTap::SetListener(nullptr);
  if (g_active == this) g_active = nullptr;
}

DemoRecorder* DemoRecorder::active() { return g_active; }

void DemoRecorder::Start(int position, bool immediately) {
  DemoStart& start = demo_.start;
  start.scene = position;
  start.immediate = immediately;
  start.level = MyGameManager::Instance().CurrentLevel;
  // The preference store is closed for a moment so its file holds every committed write.
  const std::string dir = storage::PersistentDataPath();
  storage::PlayerPrefs::Close();
  for (const std::string& name : DemoDataFiles())
    if (std::optional<std::string> content = storage::ReadAllText(storage::JoinPath(dir, name)))
      start.files.emplace_back(name, std::move(*content));
  storage::PlayerPrefs::Open(dir);
  engine::Random::InitState(start.seed);
  started_ = true;
  input::InputTap::SetListener([this](const input::TapEvent& event) { Take(event); });
}

void DemoRecorder::Take(const input::TapEvent& tap) {
  DemoEvent e;
  e.kind = static_cast<DemoEvent::Kind>(tap.kind);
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

bool DemoRecorder::Save(const std::string& path) const {
  if (!started_) {
    engine::Debug::LogError("No scene started, so there is no demo to write to " + path);
    return false;
  }
  Demo demo = demo_;
  demo.outcome = tally_.Outcome();
  if (!storage::WriteAllTextAtomic(path, EncodeDemo(demo))) {
    engine::Debug::LogError("The demo could not be written to " + path);
    return false;
  }
  engine::Debug::Log("Demo of " + std::to_string(demo.frames.size()) + " frames written to " + path);
  return true;
}

void BeginFirstScene(int position, bool immediately) {
  if (DemoRecorder* recorder = DemoRecorder::active()) recorder->Start(position, immediately);
  if (immediately)
    engine::SceneManager::LoadImmediately(position);
  else
    engine::SceneManager::LoadScene(position);
}

void TickFrame(float realSeconds) {
  DemoRecorder* recorder = DemoRecorder::active();
  if (recorder && recorder->started_) {
    recorder->pending_.realSeconds = realSeconds;
    recorder->demo_.frames.push_back(std::move(recorder->pending_));
    recorder->pending_ = {};
  }
  {
    const input::InputTap frame;  // what the game does in its frame replays by itself
    engine::Engine::Tick(realSeconds);
    if (input::Input::GetButtonDown("Pause")) TogglePause();  // Escape, or a gamepad's start
  }
  if (recorder && recorder->started_) recorder->tally_.Observe();
}

void PauseForFocusLoss() {
  if (!LevelIsPlaying()) return;
  if (DemoRecorder* recorder = DemoRecorder::active(); recorder && recorder->started_)
    recorder->pending_.events.push_back({.kind = DemoEvent::Kind::PauseLevel});
  const input::InputTap pause;
  PauseRunningLevel();
}

}  // namespace app
