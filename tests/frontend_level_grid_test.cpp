// The level grid of the main menu: pages, locks, glow, reward markers, and starting a level.
#include <gtest/gtest.h>

#include "front_end/FrontEndDriver.h"
#include "frontend_fixture.h"
#include "level_select/ProceduralLevelSelection.h"
#include "platform/analytics/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/SaveLoad.h"
#include "scenes/MainMenuArt.h"

namespace drv = front_end::driver;

namespace {

class LevelGrid : public FrontEndTest {
 protected:
  // Opens the grid of a menu whose saved highest level is `level`.
  ProceduralLevelSelection& Open(int level) {
    SaveData::Instance = std::make_unique<SaveData>();
    SaveData::Instance->Level = level;
    // The level is now both in memory and in the save file before the menu loads, so either source
    // gives the grid the same highest level.
    SaveLoad::SaveProgress();
    Load("MainMenu");
    // An ASSERT can't be used here, since it returns without a value and this function must return
    // a reference.
    EXPECT_TRUE(drv::OpenLevelGrid());
    Frames(1);
    return *Active().FindObjectOfType<ProceduralLevelSelection>();
  }
  // The cell is the place on the page, from 1 to 30, not the level: on the second page cell 1 is
  // level 31. The result is null for a cell that is hidden.
  static engine::GameObject* Button(int cell) {
    return drv::Find("LevelSelection/Levels/Level" + std::to_string(cell));
  }
  static std::string Label(int cell) {
    // Relies on the number being the button's first child and on the cell being shown, as neither
    // is checked.
    return Button(cell)->transform().GetChild(0)->gameObject().GetComponent<ui::Text>()->text();
  }
  static bool Locked(int cell) {
    engine::GameObject* b = Button(cell);
    // Both signs are required together: the button refuses taps and also wears the padlock
    // picture.
    return !b->GetComponent<ui::Button>()->interactable() &&
           b->GetComponent<ui::Image>()->sprite.texture == scenes::art::LockedFace().texture;
  }
  static std::vector<int> Glowing(const ProceduralLevelSelection& grid) {
    std::vector<int> cells;
    for (size_t i = 0; i < grid.levelGlow.size(); ++i)
      if (grid.levelGlow[i]->activeSelf()) cells.push_back(static_cast<int>(i) + 1);
    return cells;
  }
  static std::vector<bool> Markers(const ProceduralLevelSelection& grid) {
    std::vector<bool> shown;
    // The flags follow the order of the reward levels 2, 6, 12, 24 and 44.
    for (engine::GameObject* marker : grid.gunImages) shown.push_back(marker->activeSelf());
    return shown;
  }
};

}  // namespace

TEST_F(LevelGrid, NewPlayerHasOnlyLevelOneUnlockedAndGlowing) {
  ProceduralLevelSelection& grid = Open(1);
  EXPECT_EQ(Label(1), "1");
  EXPECT_EQ(Label(30), "30");
  EXPECT_FALSE(Locked(1));
  for (int cell = 2; cell <= 30; ++cell) EXPECT_TRUE(Locked(cell)) << cell;
  EXPECT_EQ(Glowing(grid), std::vector<int>{1});
  // The first page ends at level 30, so only the marker of level 44 is off.
  EXPECT_EQ(Markers(grid), (std::vector<bool>{true, true, true, true, false}));
  // A locked button ignores the tap: nothing loads.
  EXPECT_FALSE(drv::PlayLevel(2));
}

TEST_F(LevelGrid, EachRewardMarkerShowsTheWeaponItsLevelGrants) {
  ProceduralLevelSelection& grid = Open(1);
  ASSERT_EQ(grid.gunImages.size(), 5u);
  for (int reward = 0; reward < 5; ++reward)  // levels 2, 6, 12, 24 and 44 grant weapons 2 to 6
    EXPECT_EQ(grid.gunImages[reward]->GetComponent<ui::Image>()->sprite.texture,
              scenes::art::WeaponIcon(reward + 2).texture)
        << reward;
}

TEST_F(LevelGrid, LevelThirtyOneUnlocksPageOneAndGlowsOnPageTwo) {
  ProceduralLevelSelection& grid = Open(31);
  for (int cell = 1; cell <= 30; ++cell) EXPECT_FALSE(Locked(cell)) << cell;
  // Level 31 belongs to the second page, so nothing glows here until the grid is turned.
  EXPECT_TRUE(Glowing(grid).empty());
  ASSERT_TRUE(drv::Tap("LevelSelection/NextButton"));
  EXPECT_EQ(Label(1), "31");
  EXPECT_FALSE(Locked(1));
  for (int cell = 2; cell <= 30; ++cell) EXPECT_TRUE(Locked(cell)) << cell;
  EXPECT_EQ(Glowing(grid), std::vector<int>{1});
  // The second page runs from 31 to 60 and holds only the reward of level 44; the third, from 61
  // to 90, holds none.
  EXPECT_EQ(Markers(grid), (std::vector<bool>{false, false, false, false, true}));
  ASSERT_TRUE(drv::Tap("LevelSelection/NextButton"));
  EXPECT_EQ(Markers(grid), (std::vector<bool>(5, false)));
}

TEST_F(LevelGrid, PagingStopsAtLevel481AndAtLevelOne) {
  ProceduralLevelSelection& grid = Open(1);
  grid.Previous();
  EXPECT_EQ(grid.newIndex, 1);
  EXPECT_EQ(Label(1), "1");
  // Sixteen steps of 30 lead from level 1 to 1 + 16 * 30 = 481.
  for (int i = 0; i < 16; ++i) grid.Next();
  EXPECT_EQ(grid.newIndex, 481);
  EXPECT_EQ(grid.gunImageCounter, 16);
  // Another step would start at 511, beyond the last level, 500. The index and the marker counter
  // must both stand still, or the markers would no longer match the page.
  grid.Next();
  EXPECT_EQ(grid.newIndex, 481);
  EXPECT_EQ(grid.gunImageCounter, 16);
  EXPECT_EQ(Label(1), "481");
  EXPECT_EQ(Label(20), "500");
  // The last page has levels for 20 cells only, and the lookup doesn't find the hidden ones.
  for (int cell = 21; cell <= 30; ++cell) EXPECT_EQ(Button(cell), nullptr) << "shown: " << cell;
  for (int i = 0; i < 16; ++i) grid.Previous();
  EXPECT_EQ(Label(1), "1");
  // Cells hidden on the last page must come back on the way to the first.
  EXPECT_EQ(Button(30)->activeSelf(), true);
}

TEST_F(LevelGrid, TappedLevelSetsItsAreaAndEnemyCountBeforeGamePlayLoads) {
  struct Case {
    int highest;
    int tapped;  // 0: the play button
    // The last three are expected values; the enemy count may be fewest or one more.
    int level, area, fewest;
  };
  // The second case uses the play button, which starts the highest level, 12. The third replays
  // level 5 with 9 reached, so area 1 and the enemy count must follow the tapped level and not the
  // highest.
  for (const Case c : {Case{7, 7, 7, 2, 6}, Case{12, 0, 12, 2, 9}, Case{9, 5, 5, 1, 5}}) {
    SCOPED_TRACE(c.level);
    Open(c.highest);
    ASSERT_TRUE(c.tapped ? drv::PlayLevel(c.tapped) : drv::PlayLatestLevel());
    EXPECT_EQ(MyGameManager::Instance().CurrentLevel, c.level);
    // The copy in memory is replaced by a blank one and read back, which proves that the values
    // were saved and not merely set.
    SaveData::Instance = std::make_unique<SaveData>();
    SaveLoad::LoadProgress();
    EXPECT_EQ(SaveData::Instance->EnvironmentIndex, c.area);
    EXPECT_GE(SaveData::Instance->TotalNoOfEnemies, c.fewest);
    EXPECT_LE(SaveData::Instance->TotalNoOfEnemies, c.fewest + 1);
    EXPECT_NE(drv::Find("LevelSelection/LoadingDialog"), nullptr);
    EXPECT_TRUE(RunUntilScene("GamePlay", 20));
  }
}

TEST_F(LevelGrid, StrayOrRepeatedTapsStartNothingMore) {
  Open(3);
  // No button selected (a tap from code without a finger): refused.
  Active().FindObjectOfType<ProceduralLevelSelection>()->StartLevel();
  EXPECT_EQ(engine::SceneManager::loadHistory().back(), "MainMenu");
  ASSERT_TRUE(drv::PlayLevel(3));
  // Noted because the count can vary between starts, so a second start could change it.
  const int enemies = SaveData::Instance->TotalNoOfEnemies;
  EXPECT_TRUE(drv::PlayLevel(1));  // the button still takes the tap, but no second load starts
  EXPECT_EQ(MyGameManager::Instance().CurrentLevel, 3);
  EXPECT_EQ(SaveData::Instance->TotalNoOfEnemies, enemies);
}

TEST_F(LevelGrid, PanelServicesReportTheVisitOnceAndKeepTheScreenAwake) {
  analytics::Analytics::ClearEvents();
  Open(1);
  // Leaving the grid and opening it again must not add a second visit.
  drv::Tap("LevelSelection/BackButton");
  drv::OpenLevelGrid();
  Frames(1);
  int visits = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  for (const auto& e : analytics::Analytics::Events()) visits += e.label == "Level Selection";
  EXPECT_EQ(visits, 1);
  EXPECT_EQ(window::Screen::sleepTimeout(), window::Screen::kNeverSleep);
}

TEST_F(LevelGrid, ThePadlockOfALockedLevelLiesClearOfItsNumber) {
  Open(1);
  for (int page = 1; page < 17; ++page) ASSERT_TRUE(drv::Tap("LevelSelection/NextButton"));  // 481 to 500
  const ui::Rect lock = scenes::art::LockedFacePadlock();
  int checked = 0;
  for (int cell = 1; cell <= 30; ++cell) {
    engine::GameObject* button = Button(cell);
    if (!button || !Locked(cell)) continue;
    const ui::Rect face = button->GetComponent<ui::RectTransform>()->screenRect();
    // The padlock is given in fractions of the face: on a face that starts at x = 200 and is 100
    // wide, 0.6 becomes 260.
    const ui::Rect padlock{face.min + lock.min * face.size(), face.min + lock.max * face.size()};
    const ui::Text& number = *button->transform().GetChild(0)->gameObject().GetComponent<ui::Text>();
    const ui::Placement placement = number.GetComponent<ui::RectTransform>()->placement();
    const ui::TextLayout layout = number.Layout(placement);
    for (const ui::LaidOutGlyph& g : layout.glyphs) {
      const glm::vec2 a = placement.ToScreen(g.pen + glm::vec2(0.0f, layout.descender));
      const glm::vec2 b = placement.ToScreen(g.pen + glm::vec2(g.advance, layout.ascender));
      // The two corners are sorted, then cut with the padlock. Only a rest with both width and
      // height is an overlap, so touching edges pass.
      const glm::vec2 lo = glm::max(glm::min(a, b), padlock.min), hi = glm::min(glm::max(a, b), padlock.max);
      EXPECT_FALSE(hi.x > lo.x && hi.y > lo.y) << "level " << number.text();
    }
    // Counted so that the test can't pass by skipping every cell.
    ++checked;
  }
  EXPECT_EQ(checked, 20) << "levels 481 to 500 are locked";
}

// On a locked reward level (6, 12, 24 on the first page, 44 on the second) the weapon marker
// lies inside its button and clear of the padlock.
TEST_F(LevelGrid, RewardMarkersOnLockedLevelsStayInsideTheButtonAndOffThePadlock) {
  Open(1);
  const ui::Rect lock = scenes::art::LockedFacePadlock();
  struct Case {
    int level;
    int page;
  };
  // The only case on the second page comes last, because the loop turns forward and never back.
  for (const Case c : {Case{6, 0}, Case{12, 0}, Case{24, 0}, Case{44, 1}}) {
    SCOPED_TRACE(c.level);
    if (c.page == 1) {
      ASSERT_TRUE(drv::Tap("LevelSelection/NextButton"));
    }
    // Level 44 is cell 44 - 30 = 14, and its marker is looked up by that cell as GunImage14.
    const int cell = c.level - 30 * c.page;
    ASSERT_TRUE(Locked(cell));
    engine::GameObject* marker = drv::Find("LevelSelection/Markers/GunImage" + std::to_string(cell));
    // Stops here if the marker is missing, since it is dereferenced below.
    ASSERT_TRUE(marker && marker->activeInHierarchy());
    const ui::Rect face = Button(cell)->GetComponent<ui::RectTransform>()->screenRect();
    const ui::Rect padlock{face.min + lock.min * face.size(), face.min + lock.max * face.size()};
    const ui::Rect m = marker->GetComponent<ui::RectTransform>()->screenRect();
    EXPECT_TRUE(m.min.x >= face.min.x && m.max.x <= face.max.x && m.min.y >= face.min.y &&
                m.max.y <= face.max.y)
        << "inside the button";
    // Two boxes are apart as soon as one lies wholly to one side of the other, so a single true
    // comparison is enough.
    EXPECT_TRUE(m.max.x <= padlock.min.x || m.min.x >= padlock.max.x || m.max.y <= padlock.min.y ||
                m.min.y >= padlock.max.y)
        << "off the padlock";
  }
}
