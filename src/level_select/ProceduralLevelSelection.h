#pragma once
// The level grid of the level selection panel: one page of buttons relabelled page by page for
// levels 1 to 500, showing which levels are unlocked, which one is next, and which pages hold the
// weapon reward levels. Tapping a level (or play) sets it up and loads the gameplay scene.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Image.h"

namespace ui {
class Button;
}

class ProceduralLevelSelection : public engine::Component {
 public:
  /// Face of an unlocked level button.
  ui::Sprite LevelSprite;
  /// One highlight per grid button, index-aligned with the buttons; only the next level glows.
  std::vector<engine::GameObject*> levelGlow;
  /// The grid: its children, in order, are the level buttons; each button's first child holds
  /// the label with the level number.
  engine::GameObject* levelsObject = nullptr;
  /// Level number of the first button of the current page.
  int iterationCounter = 1;
  /// The page step, in levels (the number of grid buttons).
  int iterationSpacing = 30;
  /// Running level number while a page is filled.
  int currentLevelNo = 0;
  /// Level number of the first button of the current page; bounds the paging.
  int newIndex = 1;
  /// The scene load started by Loading; empty until then.
  std::shared_ptr<engine::AsyncOperation> asyncLevelLoad;
  ui::Image* LoadingFiller = nullptr;
  engine::GameObject* LoadingDialog = nullptr;
  /// Face of a locked level button.
  ui::Sprite locked;
  /// Weapon reward markers: the first four lie on page 1 (levels 2, 6, 12, 24), the fifth on
  /// page 2 (level 44).
  std::vector<engine::GameObject*> gunImages;
  /// Page number minus 1.
  int gunImageCounter = 0;

  /// Next-page button: one page forward unless on the last page.
  void Next();
  /// Previous-page button: one page back unless on the first page.
  void Previous();
  /// Every level button: starts the level whose number the tapped button shows.
  void StartLevel();
  /// Play button: starts the highest unlocked level.
  void StartLastUnlockedLevel();

  /// Fills the grid for the page whose first level is `iteration`.
  void UpdateButtons(int iteration);
  /// Locks or unlocks `button` for level `index`.
  void InitLevel(int index, ui::Button& button);
  /// Sets and saves the play area of level `levelIndex`; 0 or less changes nothing.
  void SetEnvironmentIndex(int levelIndex);
  /// Sets and saves the enemy count of level `levelIndex`.
  void SetNoOfEnemies(int levelIndex);
  /// The scene change: shows the loading panel and loads `LevelName` in the background.
  engine::Routine Loading(std::string LevelName);

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  void Play(int levelNumber);
};
