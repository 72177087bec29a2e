#include "app/Autoplay.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "app/AutoplayPilot.h"
#include "app/DemoRecorder.h"
#include "front_end/FrontEndDriver.h"
#include "level/GameManager.h"
#include "level_select/LevelChoice.h"
#include "level_ui/UIManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/kit/Weapon.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/Json.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/SaveHealth.h"
#include "progress/LevelEnemies.h"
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

// Which load of a scene is showing: a scene loaded anew may reuse the memory of one gone.
std::size_t SceneLoads() { return engine::SceneManager::loadHistory().size(); }

// What the bot has seen of the weapon store: the price each weapon showed while for sale (-1:
// owned or not sold), and the coins it had then.
struct StoreShelf {
  std::array<int, kit::kWeaponCount> price{};
  int coinsWhenSeen = -1;

  StoreShelf() { price.fill(-1); }
  bool seen() const { return coinsWhenSeen >= 0; }
  void Look(int coins) {
    for (int i = 0; i < kit::kWeaponCount; ++i) price[i] = front_end::driver::StorePrice(i);
    coinsWhenSeen = coins;
  }
};

int Coins() { return storage::PlayerPrefs::GetInt(PrefKeys::kTotalCoins); }

// The weapon a good player buys now: for sale, affordable and better in a fight than every
// weapon owned, the best of those; -1 when there is none.
int WeaponToBuy(const StoreShelf& shelf, int coins) {
  const kit::WeaponTable table = kit::DefaultWeaponTable();
  float owned = 0.0f;
  for (int i = 0; i < kit::kWeaponCount; ++i)
    if (storage::PlayerPrefs::GetInt(PrefKeys::Weapon(i)) == 1)
      owned = std::max(owned, BotWeaponValue(table[i]));
  int best = -1;
  float bestValue = owned;
  for (int i = 0; i < kit::kWeaponCount; ++i) {
    const int price = shelf.price[i];
    if (price < 0 || price > coins || BotWeaponValue(table[i]) <= bestValue) continue;
    best = i;
    bestValue = BotWeaponValue(table[i]);
  }
  return best;
}

// Taps through the front end the way a player does: accepts the consent dialog, waits out the
// splash and the loading screen, and in the main menu settles a forced weapon offer (buying the
// weapon when the coins allow), looks in the store and buys the best weapon it can afford that
// beats what it owns, then opens the level grid and starts the highest unlocked level.
class FrontEndPilot {
 public:
  explicit FrontEndPilot(StoreShelf& shelf) : shelf_(shelf) {}

  void Step(const engine::Scene& scene, long frame) {
    namespace drv = front_end::driver;
    if (SceneLoads() != sceneLoads_) {
      sceneLoads_ = SceneLoads();
      nextTap_ = frame + kTapInterval;
      levelStarted_ = false;
      shopped_ = false;
    }
    if (frame < nextTap_ || levelStarted_) return;
    nextTap_ = frame + kTapInterval;
    if (drv::CloseInterstitial()) return;
    if (scene.name() == "Consent") {
      drv::AnswerConsent(true);
    } else if (scene.name() == kMainMenu) {
      if (drv::ForcedOfferOpen())
        shopped_ = drv::ResolveForcedOffer();
      else if (!shopped_ && drv::Find("Store/NextButton"))
        Shop();
      else if (!shopped_ && drv::OpenStore())
        return;
      else if (!drv::PlayLatestLevel())
        drv::OpenLevelGrid();
      else
        levelStarted_ = true;
    }
  }

 private:
  // One purchase per tap, then out to the level grid.
  void Shop() {
    namespace drv = front_end::driver;
    shelf_.Look(Coins());
    const int weapon = WeaponToBuy(shelf_, Coins());
    if (weapon >= 0 && drv::BuyWeapon(weapon)) return;
    drv::Tap("NoCoinsWarning/Card/Body/CloseButton");
    shelf_.Look(Coins());
    shopped_ = drv::LeaveStoreForLevels();
  }

  StoreShelf& shelf_;
  std::size_t sceneLoads_ = 0;
  long nextTap_ = 0;
  bool levelStarted_ = false;
  bool shopped_ = false;
};

bool HasFrontEnd() { return engine::SceneManager::PositionOf(kMainMenu) >= 0; }

// The highest unlocked level of the stored progress: where a run through the front end starts.
int StoredLevel() {
  SaveData::Instance = std::make_unique<SaveData>();
  SaveLoad::LoadProgress();
  return SaveData::Instance->Level;
}

}  // namespace

long FrameBudget(int first, int levels, float frameSeconds) {
  // A minute to set up and brief each level, then ten seconds per robot at its largest count:
  // several times what the bot takes, so only a run that has stopped making progress meets it.
  constexpr double kLevelSeconds = 60.0, kRobotSeconds = 10.0;
  double seconds = 0.0;
  for (int k = 0; k < levels; ++k) {
    const int level = std::max(first, 1) + k;
    const int mostRobots = level / 2 + 4;  // the level's enemy count at its largest
    seconds += kLevelSeconds + kRobotSeconds * mostRobots;
  }
  return static_cast<long>(seconds / std::max(frameSeconds, 1e-4f));
}

AutoplayReport PlayLevels(const AutoplayOptions& options) {
  if (!options.dataDir.empty()) {
    storage::PlayerPrefs::Close();
    storage::SetPersistentDataPath(options.dataDir);
  }
  engine::Random::InitState(options.seed);
  if (engine::SceneManager::PositionOf(kGamePlay) < 0)
    engine::SceneManager::SetSceneList({{kGamePlay, scenes::BuildGamePlay}});

  const std::size_t scenesBefore = engine::SceneManager::loadHistory().size();
  const bool throughFrontEnd = HasFrontEnd() && options.level == 0;
  const long maxFrames = options.maxFrames > 0 ? options.maxFrames
                                               : FrameBudget(throughFrontEnd ? StoredLevel() : options.level,
                                                             options.levels, options.frameSeconds);
  if (throughFrontEnd) {
    BeginFirstScene(0, false);  // launch: consent, splash, loading, main menu
  } else {
    PrepareLevel(std::max(options.level, 1), true);
    BeginFirstScene(engine::SceneManager::PositionOf(kGamePlay), false);
  }
  const int failuresBefore = storage::SaveHealth::writeFailures();
  AutoplayReport report;
  AutoplayPilot pilot;
  StoreShelf shelf;
  FrontEndPilot frontEnd(shelf);
  std::size_t piloted = 0;
  std::size_t counted = 0;  // the load of the level whose outcome is in the report
  std::size_t lastLevel = 0;
  report.stopped = "frames";
  for (long frame = 0; frame < maxFrames && !engine::Application::quitRequested(); ++frame) {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    // The last level's next-level press has loaded the level after it (or the store): done.
    if (lastLevel && SceneLoads() != lastLevel) {
      report.stopped = "levels";
      break;
    }
    if (scene && scene->name() != kGamePlay) frontEnd.Step(*scene, frame);
    if (scene && scene->name() == kGamePlay) {
      // New coins since the store was last seen may buy a better weapon: the bot leaves the
      // level for the store before playing it (only through the front end has it a store).
      if (SceneLoads() != piloted) {
        piloted = SceneLoads();
        pilot.shopFirst = throughFrontEnd && shelf.seen() && Coins() != shelf.coinsWhenSeen &&
                          WeaponToBuy(shelf, Coins()) >= 0;
      }
      pilot.Step(*scene);
      if (pilot.outcome() != LevelOutcome::Playing && counted != SceneLoads()) {
        counted = SceneLoads();
        ++report.levelsPlayed;
        ++(pilot.outcome() == LevelOutcome::Won ? report.levelsWon : report.levelsLost);
        report.roundsFired += pilot.roundsFired();
        if (const GameManager* gm = GameManager::instance) report.robotsKilled += gm->enemiesKilled;
        if (pilot.outcome() == LevelOutcome::Lost) report.losses.push_back(pilot.lostLevel());
      }
      if (report.levelsPlayed >= options.levels && pilot.leaving()) lastLevel = SceneLoads();
      // A lost last level leaves nothing to wait for, nor does the won last level of the game.
      if (report.levelsPlayed >= options.levels &&
          (pilot.outcome() == LevelOutcome::Lost || pilot.campaignOver())) {
        report.stopped = "levels";
        break;
      }
    }
    TickFrame(options.frameSeconds);
  }
  if (report.stopped == "frames" && engine::Application::quitRequested()) report.stopped = "quit";
  AutoplayPilot::ReleaseAll();
  report.stuckRestarts = pilot.stuckRestarts();
  report.stuckLevels = pilot.stuckLevels();

  report.coins = Coins();
  SaveData::Instance = std::make_unique<SaveData>();
  SaveLoad::LoadProgress();
  report.highestLevel = SaveData::Instance->Level;
  report.saveErrors = storage::SaveHealth::writeFailures() - failuresBefore;
  const std::vector<std::string>& history = engine::SceneManager::loadHistory();
  report.scenes.assign(history.begin() + static_cast<std::ptrdiff_t>(scenesBefore), history.end());
  return report;
}

namespace {

storage::Json LevelsJson(const std::vector<LostLevel>& levels) {
  storage::Json list = storage::Json::array();
  for (const LostLevel& lost : levels)
    list.push_back({{"level", lost.level},
                    {"killed", lost.killed},
                    {"robots", lost.robots},
                    {"seconds", lost.seconds},
                    {"fell", lost.fell},
                    {"out_of_rounds", lost.outOfRounds},
                    {"rounds_fired", lost.roundsFired},
                    {"headshots", lost.headshots},
                    {"medikits_left", lost.medikitsLeft},
                    {"most_hunters", lost.mostHunters},
                    {"events", lost.events}});
  return list;
}

}  // namespace

std::string ToJson(const AutoplayReport& report) {
  storage::Json json;
  json["levels_played"] = report.levelsPlayed;
  json["levels_won"] = report.levelsWon;
  json["levels_lost"] = report.levelsLost;
  json["coins"] = report.coins;
  json["highest_level"] = report.highestLevel;
  json["stuck_restarts"] = report.stuckRestarts;
  json["save_errors"] = report.saveErrors;
  json["stopped"] = report.stopped;
  json["scenes"] = report.scenes;
  json["rounds_fired"] = report.roundsFired;
  json["robots_killed"] = report.robotsKilled;
  json["losses"] = LevelsJson(report.losses);
  json["stuck_levels"] = LevelsJson(report.stuckLevels);
  return json.dump();
}

int RunAutoplay(const AutoplayOptions& options) {
  // The log goes to stderr (warnings and errors unless --verbose); the report is stdout's last line.
  const AutoplayReport report = PlayLevels(options);
  std::fflush(stderr);
  std::printf("%s\n", ToJson(report).c_str());
  std::fflush(stdout);
  return report.saveErrors > 0 || report.stopped != "levels" ? 1 : 0;
}

}  // namespace app
