#include "app/Autoplay.h"

#include <algorithm>
#include <cstdio>

#include "app/AutoplayPilot.h"
#include "app/DemoRecorder.h"
#include "front_end/FrontEndDriver.h"
#include "level_select/EnvironmentSettings.h"
#include "level_ui/UIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/Json.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/SaveHealth.h"
#include "progress/MyGameManager.h"
#include "progress/PrefKeys.h"
#include "progress/SaveData.h"
#include "progress/SaveLoad.h"
#include "scenes/GamePlay.h"

namespace app {
namespace {

constexpr const char* kGamePlay = "GamePlay";
constexpr const char* kMainMenu = "MainMenu";
// Frames between two taps on the front end, so each screen has started before the next tap.
constexpr long kTapInterval = 10;

// Sets up `level` as the level selection does when its button is pressed: the level carrier,
// the level's play area and enemy count, saved (with the level unlocked) before the scene loads.
void ChooseLevel(int level) {
  MyGameManager::Instance().CurrentLevel = level;
  SaveData::Instance = std::make_unique<SaveData>();
  SaveLoad::LoadProgress();
  SaveData::Instance->Level = std::max(SaveData::Instance->Level, level);
  SaveData::Instance->EnvironmentIndex = EnvironmentSettings::PlayAreaOfLevel(level);
  SaveData::Instance->TotalNoOfEnemies = UIManager::EnemiesOfLevel(level);
  SaveLoad::SaveProgress();
}

// Taps through the front end the way a player does: accepts the consent dialog, waits out the
// splash and the loading screen, and in the main menu settles a forced weapon offer (buying the
// weapon when the coins allow) or opens the level grid and starts the highest unlocked level.
class FrontEndPilot {
 public:
  void Step(const engine::Scene& scene, long frame) {
    namespace drv = front_end::driver;
    if (&scene != scene_) {
      scene_ = &scene;
      nextTap_ = frame + kTapInterval;
      levelStarted_ = false;
    }
    if (frame < nextTap_ || levelStarted_) return;
    nextTap_ = frame + kTapInterval;
    if (drv::CloseInterstitial()) return;
    if (scene.name() == "Consent") {
      drv::AnswerConsent(true);
    } else if (scene.name() == kMainMenu) {
      if (drv::ForcedOfferOpen())
        drv::ResolveForcedOffer();
      else if (!drv::PlayLatestLevel())
        drv::OpenLevelGrid();
      else
        levelStarted_ = true;
    }
  }

 private:
  const engine::Scene* scene_ = nullptr;
  long nextTap_ = 0;
  bool levelStarted_ = false;
};

bool HasFrontEnd() { return engine::SceneManager::PositionOf(kMainMenu) >= 0; }

}  // namespace

AutoplayReport PlayLevels(const AutoplayOptions& options) {
  if (!options.dataDir.empty()) {
    storage::PlayerPrefs::Close();
    storage::SetPersistentDataPath(options.dataDir);
  }
  engine::Random::InitState(options.seed);
  if (engine::SceneManager::PositionOf(kGamePlay) < 0)
    engine::SceneManager::SetSceneList({{kGamePlay, scenes::BuildGamePlay}});

  const std::size_t scenesBefore = engine::SceneManager::loadHistory().size();
  if (HasFrontEnd() && options.level == 0) {
    BeginFirstScene(0, false);  // launch: consent, splash, loading, main menu
  } else {
    ChooseLevel(std::max(options.level, 1));
    BeginFirstScene(engine::SceneManager::PositionOf(kGamePlay), false);
  }
  const int failuresBefore = storage::SaveHealth::writeFailures();
  AutoplayReport report;
  AutoplayPilot pilot;
  FrontEndPilot frontEnd;
  const engine::Scene* counted = nullptr;  // the level whose outcome is in the report
  const engine::Scene* lastLevel = nullptr;
  for (long frame = 0; frame < options.maxFrames; ++frame) {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    // The last level's next-level press has loaded the level after it (or the store): done.
    if (lastLevel && scene != lastLevel) break;
    if (scene && scene->name() != kGamePlay) frontEnd.Step(*scene, frame);
    if (scene && scene->name() == kGamePlay) {
      pilot.Step(*scene);
      if (pilot.outcome() != LevelOutcome::Playing && counted != scene) {
        counted = scene;
        ++report.levelsPlayed;
        ++(pilot.outcome() == LevelOutcome::Won ? report.levelsWon : report.levelsLost);
      }
      if (report.levelsPlayed >= options.levels && pilot.leaving()) lastLevel = scene;
      // A lost last level leaves nothing to wait for.
      if (report.levelsPlayed >= options.levels && pilot.outcome() == LevelOutcome::Lost) break;
    }
    TickFrame(options.frameSeconds);
  }
  AutoplayPilot::ReleaseAll();
  report.stuckRestarts = pilot.stuckRestarts();

  report.coins = storage::PlayerPrefs::GetInt(PrefKeys::kTotalCoins);
  SaveData::Instance = std::make_unique<SaveData>();
  SaveLoad::LoadProgress();
  report.highestLevel = SaveData::Instance->Level;
  report.saveErrors = storage::SaveHealth::writeFailures() - failuresBefore;
  const std::vector<std::string>& history = engine::SceneManager::loadHistory();
  report.scenes.assign(history.begin() + static_cast<std::ptrdiff_t>(scenesBefore), history.end());
  return report;
}

std::string ToJson(const AutoplayReport& report) {
  storage::Json json;
  json["levels_played"] = report.levelsPlayed;
  json["levels_won"] = report.levelsWon;
  json["levels_lost"] = report.levelsLost;
  json["coins"] = report.coins;
  json["highest_level"] = report.highestLevel;
  json["stuck_restarts"] = report.stuckRestarts;
  json["save_errors"] = report.saveErrors;
  json["scenes"] = report.scenes;
  return json.dump();
}

int RunAutoplay(const AutoplayOptions& options) {
  // The log goes to stderr (warnings and errors unless --verbose); the report is stdout's last line.
  const AutoplayReport report = PlayLevels(options);
  std::fflush(stderr);
  std::printf("%s\n", ToJson(report).c_str());
  std::fflush(stdout);
  return report.saveErrors > 0 ? 1 : 0;
}

}  // namespace app
