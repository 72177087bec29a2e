/*
 * Starts levels in the gameplay scene and checks what the player sees: the opening state, the
 * model in hand and the minimap markers. Each test starts a level and closes the mission box,
 * which sets the time scale from 0 back to 1, before it plays on or switches weapons. The minimap
 * tests then play six seconds so that the robots are out before markers are read.
 */
#include <gtest/gtest.h>

#include "gameplay_fixture.h"
#include "platform/fx/Minimap.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"

using storage::PlayerPrefs;

TEST_F(GamePlayTest, FreshLevelOneStartsWithTheMissionAndItsWeapon) {
  StartLevel(1);
  EXPECT_EQ(gm().levelNum->text(), "关卡: 1");
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedWeapon"), 7);
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 0);
  EXPECT_TRUE(gm().weaponsImages[7]->activeSelf());
  EXPECT_TRUE(gm().missionInstructionBox->activeSelf());
  EXPECT_EQ(engine::Time::timeScale, 0.0f);
  CloseMission();
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
  EXPECT_FALSE(gm().missionText->text().empty());
}

TEST_F(GamePlayTest, TheViewModelFollowsTheWeaponInHand) {
  StartLevel(1);
  CloseMission();
  engine::GameObject* handObject = engine::SceneManager::GetActiveScene()->Find("WeaponViewModel");
  ASSERT_NE(handObject, nullptr);
  engine::Transform* hand = &handObject->transform();
  // Lists the direct children that are switched on, so comparing with a one-name list also proves
  // that no other model is left showing.
  auto shown = [&] {
    std::vector<std::string> names;
    for (engine::Transform* model : hand->children())
      if (model->gameObject().activeSelf()) names.push_back(model->gameObject().name());
    return names;
  };
  engine::Engine::RunFrames(1);
  EXPECT_EQ(shown(), std::vector<std::string>{"ViewModel7"}) << "the carbine has a model of its own";
  kit::WeaponInventory* weapons = gm().weapon;
  // SelectWeapon is a coroutine: it has to be started on the inventory, and a frame is run before
  // the result is read.
  weapons->StartCoroutine(weapons->SelectWeapon(10, false, true));
  engine::Engine::RunFrames(1);
  ASSERT_EQ(shown(), std::vector<std::string>{"ViewModel10"});
  EXPECT_NE(hand->Find("ViewModel10/MinigunBarrels"), nullptr) << "the minigun has its barrels";
  weapons->StartCoroutine(weapons->SelectWeapon(kit::kThrownWeapon, false, true));
  engine::Engine::RunFrames(1);
  EXPECT_TRUE(shown().empty()) << "the grenade has no model";
}

TEST_F(GamePlayTest, TheMinimapShowsThePlayerAndTheLiveRobotsOnly) {
  StartLevel(3, 5, 2);
  CloseMission();
  Play(6.0f);
  const std::vector<kit::Enemy*> robots = Robots();
  ASSERT_EQ(robots.size(), 5u);
  const auto* map = engine::SceneManager::GetActiveScene()->FindObjectOfType<fx::Minimap>();
  ASSERT_NE(map, nullptr);
  // Fetches the markers afresh on each call, so counts taken before and after a kill can differ.
  auto count = [&](fx::MarkerKind kind) {
    const std::vector<fx::MarkerView> views = map->Markers();
    return std::count_if(views.begin(), views.end(), [&](const fx::MarkerView& v) { return v.kind == kind; });
  };
  EXPECT_EQ(count(fx::MarkerKind::Player), 1);
  EXPECT_EQ(count(fx::MarkerKind::Robot), 5);
  Kill(*robots[0]);
  EXPECT_EQ(count(fx::MarkerKind::Robot), 4) << "gone the moment it dies, while its wreck still falls";
  Play(2.0f);
  EXPECT_EQ(count(fx::MarkerKind::Robot), 4);
}

// Friend and foe on the minimap differ by more than hue: the player is an arrow and the robots
// are squares, and the two colours lie far apart in lightness, so no reading of red against
// green is needed.
TEST_F(GamePlayTest, TheMinimapTellsThePlayerFromRobotsWithoutRedAndGreen) {
  StartLevel(3, 2, 1);
  CloseMission();
  Play(6.0f);
  const auto* map = engine::SceneManager::GetActiveScene()->FindObjectOfType<fx::Minimap>();
  ASSERT_NE(map, nullptr);
  auto lightness = [](const glm::vec4& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
  // Lightness is never negative for real colours, so a value still at -1 means no marker of that
  // kind was seen.
  float player = -1.0f, robot = -1.0f;
  // The conditional picks which variable is assigned. Anything but the player lands in robot, and
  // with two robots the last one read stays.
  for (const fx::MarkerView& v : map->Markers())
    (v.kind == fx::MarkerKind::Player ? player : robot) = lightness(v.color);
  ASSERT_GE(player, 0.0f);
  ASSERT_GE(robot, 0.0f);
  // The difference is signed: 0.9 against 0.3 passes, the reverse fails.
  EXPECT_GT(player - robot, 0.4f) << "a light player against dark robots";
}
