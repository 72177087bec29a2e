/*
 * Shows the levels one page at a time on a fixed set of buttons and starts the one chosen. Start
 * loads the progress and fills the first page; Next and Previous move newIndex, the first level of
 * the page, and refill the same buttons. A tap is turned back into a level through the number on
 * the button's label. Play then stores the level, its area and its enemy count before the gameplay
 * scene loads, since the spawner works from those figures.
 */
#include "level_select/ProceduralLevelSelection.h"

#include <charconv>

#include "front_end/LoadProgress.h"
#include "level_select/EnvironmentSettings.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "progress/LevelEnemies.h"
#include "progress/MyGameManager.h"
#include "progress/SaveData.h"
#include "progress/SaveLoad.h"

namespace {

// Levels run from 1 to this.
constexpr int kLastLevel = 500;
// Markers 0-3 belong to the first page, marker 4 to the second.
constexpr int kFirstPageMarkers = 4;

// The number a level button shows, or 0 when the object is not a labelled level button.
int LevelNumberOn(const engine::GameObject* button) {
  // The label is expected on the first child, the same place where UpdateButtons writes it.
  if (!button || button->transform().childCount() == 0) return 0;
  const auto* label = button->transform().GetChild(0)->gameObject().GetComponent<ui::Text>();
  if (!label) return 0;
  const std::string& text = label->text();
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be a number that fits an int; "12a", an empty label or an overflow gives
  // 0, which StartLevel refuses.
  return (error == std::errc() && end == text.data() + text.size()) ? number : 0;
}

engine::GameObject* SelectedObject() {
  const ui::EventSystem* events = ui::EventSystem::current();
  return events ? events->currentSelectedGameObject() : nullptr;
}

}  // namespace

// Progress is loaded first because filling the buttons reads the highest unlocked level.
void ProceduralLevelSelection::Start() {
  SaveData::Instance = std::make_unique<SaveData>();
  SaveLoad::LoadProgress();
  UpdateButtons(newIndex);
}

void ProceduralLevelSelection::FixedUpdate() { front_end::ShowLoadProgress(asyncLevelLoad, LoadingFiller); }

// Numbers the buttons in child order from `iteration`. With 10 buttons and 11 passed in, the
// labels run from 11 to 20 and currentLevelNo ends at 21, so the page start is kept separately in
// newIndex.
void ProceduralLevelSelection::UpdateButtons(int iteration) {
  currentLevelNo = iteration;
  if (!levelsObject) return;
  for (std::size_t i = 0; i < gunImages.size(); ++i) {
    // With the page counter at 2 or more, no marker shows.
    const bool onThisPage =
        static_cast<int>(i) < kFirstPageMarkers ? gunImageCounter == 0 : gunImageCounter == 1;
    if (gunImages[i]) gunImages[i]->SetActive(onThisPage);
  }
  const int nextLevel = SaveData::Instance->Level;
  int i = 0;
  for (engine::Transform* child : levelsObject->transform().children()) {
    engine::GameObject& object = child->gameObject();
    // Buttons are reused between pages, so hiding and the locked picture from the last page are
    // undone before this page's state is set.
    object.SetActive(true);
    if (auto* face = object.GetComponent<ui::Image>()) face->sprite = LevelSprite;
    if (child->childCount() > 0)
      if (auto* label = child->GetChild(0)->gameObject().GetComponent<ui::Text>())
        label->SetText(std::to_string(currentLevelNo));
    // The glow marks the highest unlocked level, if it is on this page.
    if (i < static_cast<int>(levelGlow.size()) && levelGlow[i])
      levelGlow[i]->SetActive(currentLevelNo == nextLevel);
    if (currentLevelNo > kLastLevel) object.SetActive(false);
    if (auto* button = object.GetComponent<ui::Button>()) InitLevel(currentLevelNo, *button);
    ++currentLevelNo;
    ++i;
  }
}

// With level 5 unlocked, button 5 takes taps and button 6 is locked. It must run after the normal
// sprite is set, or the locked picture would be overwritten.
void ProceduralLevelSelection::InitLevel(int index, ui::Button& button) {
  const bool isLocked = SaveData::Instance->Level < index;
  button.SetInteractable(!isLocked);
  if (isLocked)
    if (auto* face = button.GetComponent<ui::Image>()) face->sprite = locked;
}

void ProceduralLevelSelection::Next() {
  // Refuses a page that would begin past the last level: with a spacing of 20, a page starting at
  // 481 is the last.
  if (newIndex + iterationSpacing > kLastLevel) return;
  ++gunImageCounter;
  // The limit is checked on newIndex but the step is taken on iterationCounter, so the two must
  // hold the same value before each move.
  iterationCounter += iterationSpacing;
  newIndex = iterationCounter;
  UpdateButtons(newIndex);
}

// Undoes one Next, moving the marker page and the level numbers back together; on the first page
// it does nothing.
void ProceduralLevelSelection::Previous() {
  if (newIndex <= 1) return;
  --gunImageCounter;
  iterationCounter -= iterationSpacing;
  newIndex = iterationCounter;
  UpdateButtons(newIndex);
}

void ProceduralLevelSelection::StartLevel() {
  const int level = LevelNumberOn(SelectedObject());
  // Only unlocked buttons take taps; anything else reaching here (a stray selection) is refused.
  if (level < 1 || level > SaveData::Instance->Level) {
    engine::Debug::Log("StartLevel: no unlocked level button is selected");
    return;
  }
  Play(level);
}

void ProceduralLevelSelection::StartLastUnlockedLevel() { Play(SaveData::Instance->Level); }

void ProceduralLevelSelection::Play(int levelNumber) {
  // A second tap while the gameplay scene loads would start a second load.
  if (asyncLevelLoad) return;
  // The level, area and enemy count are all set before the load begins, so the new scene cannot
  // start with the previous level's figures.
  MyGameManager::Instance().CurrentLevel = levelNumber;
  SetEnvironmentIndex(levelNumber);
  SetNoOfEnemies(levelNumber);
  StartCoroutine(Loading("GamePlay"));
}

// A number below 1 leaves the stored area unchanged and saves nothing.
void ProceduralLevelSelection::SetEnvironmentIndex(int levelIndex) {
  if (levelIndex < 1) return;
  SaveData::Instance->EnvironmentIndex = EnvironmentSettings::PlayAreaOfLevel(levelIndex);
  SaveLoad::SaveProgress();
}

// Saves the record itself, so the count is stored even when this is called apart from
// SetEnvironmentIndex.
void ProceduralLevelSelection::SetNoOfEnemies(int levelIndex) {
  SaveData::Instance->TotalNoOfEnemies = EnemiesOfLevel(levelIndex);
  SaveLoad::SaveProgress();
}

// Setting asyncLevelLoad is what makes Play ignore later taps and gives FixedUpdate a load to
// show.
engine::Routine ProceduralLevelSelection::Loading(std::string LevelName) {
  if (LoadingDialog) LoadingDialog->SetActive(true);
  asyncLevelLoad = engine::SceneManager::LoadSceneAsync(LevelName);
  co_await engine::WaitForLoad(asyncLevelLoad.get());
}
