// Enemies and the kill objective: the spawner, deaths and the kill counter, robots set to hunt
// the player one at a time, and the scene's objective list.
#include <string>

#include "level/GameManager.h"
#include "level/LevelHooks.h"
#include "level/Timer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/kit/Enemy.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "progress/SaveData.h"
#include "world/InBounds.h"
#include "world/RobotNamesController.h"

namespace {

// Picks with the upper bound excluded, so with 3 entries the index is 0 to 2. The result points
// into the vector and is valid only until the vector changes; an empty one gives nullptr, which
// callers must check.
template <class T>
const T* RandomEntryOf(const std::vector<T>& entries) {
  if (entries.empty()) return nullptr;
  return &entries[engine::Random::Range(0, static_cast<int>(entries.size()))];
}

}  // namespace

// Tries one spawn per pass until enemiesSpawned reaches the stored total. A pass that finds no
// usable area, point or prefab counts nothing, so it costs time but never a robot.
engine::Routine GameManager::SpawnEnemies() {
  // The integer upper bound is excluded, so this draw gives 1.
  const int wait = engine::Random::Range(1, 2);
  while (enemiesSpawned < SaveData::Instance->TotalNoOfEnemies) {
    engine::Debug::Log("While Ran before yield");
    // The wait comes before every `continue`; without it, a run of failed passes would spin
    // without giving the frame back.
    co_await engine::WaitForSeconds(static_cast<float>(wait));
    engine::Debug::Log("While Ran after yield");

    // Read again on each pass; a value other than 1 or 2 spawns nothing and the loop goes on
    // waiting.
    const int area = SaveData::Instance->EnvironmentIndex;
    if (area != 1 && area != 2) continue;
    const char* running = area == 1 ? "Its  Running Jungle" : "Its  Running Sand";
    engine::Transform* const* point =
        RandomEntryOf(area == 1 ? jungleEnemySpawnPoints : sandEnemySpawnPoints);
    if (!point || !*point) continue;
    const InBounds* bounds = (*point)->gameObject().GetComponent<InBounds>();
    if (!bounds || !bounds->inBound) continue;  // this pass is lost, not retried

    engine::Debug::Log(running);
    const engine::Prefab* prefab = RandomEntryOf(enemyPrefabs);
    if (!prefab) continue;
    scene().Instantiate(*prefab, (*point)->position());
    ++enemiesSpawned;
  }
}

// NoOfEnemies counts down and decides the victory, while enemiesKilled counts up for the label:
// the third kill of 5 shows "3 / 5".
void GameManager::OnEnemyDie() {
  --NoOfEnemies;
  ++enemiesKilled;
  if (EnemiesKilledText)
    EnemiesKilledText->SetText(std::to_string(enemiesKilled) + " / " +
                               std::to_string(SaveData::Instance->TotalNoOfEnemies));
  if (EnemyRobotKilledMsg) {
    EnemyRobotKilledMsg->SetActive(true);
    auto* voice = EnemyRobotKilledMsg->GetComponent<audio::AudioSource>();
    if (const auto* clip = RandomEntryOf(enemyKilled); voice && clip) {
      voice->clip = *clip;
      voice->Play();
    }
  }
  // Each death sets one more robot hunting.
  FollowPlayer();
  if (NoOfEnemies <= 0) {
    if (timerRef) timerRef->stop = true;  // the level's time ends with its last kill
    // Before the start, the stop set above would not last, because starting the timer clears it;
    // the routine waits for the start and stops the clock again.
    if (levelStarted)
      Invoke(&GameManager::VictoryAnimation, 2.8f);
    else
      StartCoroutine(VictoryOnceStarted());
  }
}

engine::Routine GameManager::VictoryOnceStarted() {
  co_await engine::WaitUntil([this] { return levelStarted; });
  // The start has set the clock going; the fight was over before it, so it stays at nought.
  if (timerRef) timerRef->stop = true;
  Invoke(&GameManager::VictoryAnimation, 2.8f);
}

// Rebuilds enemyRobots from the scene, so robots spawned since the last call are included, then
// sets the first one not yet hunting and returns. One call therefore adds at most one hunter;
// RobotNames walks the same list.
void GameManager::FollowPlayer() {
  enemyRobots.clear();
  for (kit::Enemy* enemy : scene().FindObjectsOfType<kit::Enemy>()) enemyRobots.emplace_back(enemy);
  for (const engine::Ref<kit::Enemy>& enemy : enemyRobots) {
    if (enemy && !enemy->huntPlayer) {
      enemy->huntPlayer = true;
      return;
    }
  }
}

// Moves to the next objective. With 3 entries, starting from 0, two calls show entries 1 and 2 and
// the third opens the won dialog. A null entry still takes up a step.
void GameManager::UpdateObjective() {
  if (objectiveCount < static_cast<int>(levelObj.size()) && levelObj[objectiveCount])
    levelObj[objectiveCount]->SetActive(false);
  ++objectiveCount;
  if (objectiveCount < static_cast<int>(levelObj.size())) {
    activeObjective = levelObj[objectiveCount];
    if (activeObjective) activeObjective->SetActive(true);
  } else {
    ShowGameOverUI(*this, true, 2.0f);
  }
}

// Names the robots found by the last FollowPlayer call. Each name is drawn independently, so two
// robots can share one; a robot without a canvas or label is passed over.
void GameManager::RobotNames() {
  if (!robotNames) return;
  for (const engine::Ref<kit::Enemy>& enemy : enemyRobots) {
    if (!enemy) continue;
    ui::Canvas* canvas = enemy->GetComponentInChildren<ui::Canvas>();
    ui::Text* label = canvas ? canvas->GetComponent<ui::Text>() : nullptr;
    if (const std::string* name = RandomEntryOf(robotNames->names); label && name) label->SetText(*name);
  }
}
