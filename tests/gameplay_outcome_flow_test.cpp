// Leaving a level's end as the player does: the last level's closing scene and its way out, and
// the lost dialog's store button. The real "GamePlay" and "MainMenu" scenes, headless.
#include "front_end/MainMenuManager.h"
#include "gameplay_fixture.h"
#include "platform/anim/Animator.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/Weapon.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/PrefKeys.h"
#include "scenes/MainMenuScene.h"

namespace {

// These tests leave the level, so unlike the base fixture, which lists the menu without a builder,
// this one needs both scenes buildable.
class OutcomeFlow : public GamePlayTest {
 protected:
  // The base SetUp runs first because it resets the engine and installs its own scene list, which
  // would otherwise replace this one.
  void SetUp() override {
    GamePlayTest::SetUp();
    engine::SceneManager::SetSceneList(
        {{"GamePlay", scenes::BuildGamePlay}, {"MainMenu", scenes::BuildMainMenu}});
    MyGameManager::Instance().StoreAsked = false;  // a test whose menu was never built may have left it
  }
  static engine::Scene& Active() { return *engine::SceneManager::GetActiveScene(); }
  /// The object called `name`, shown or not.
  static engine::GameObject* Named(std::string_view name) {
    // Walks all of the active scene's objects and takes the first with that name, or null. The
    // result belongs to that scene, so it is looked up again after a scene change.
    for (engine::GameObject* o : Active().objects())
      if (o->name() == name) return o;
    return nullptr;
  }
  // Counts the parents too: an active object under a hidden one is not shown. A missing object
  // also counts as not shown.
  static bool Shown(std::string_view name) {
    engine::GameObject* o = Named(name);
    return o && o->activeInHierarchy();
  }
  // Waits at most 600 frames, so a menu that never comes fails the test instead of hanging it. The
  // two extra frames let the new scene start before anything in it is checked.
  static bool RunUntilMenu() {
    for (int i = 0; i < 600 && Active().name() != "MainMenu"; ++i) engine::Engine::RunFrames(1);
    engine::Engine::RunFrames(2);
    return Active().name() == "MainMenu";
  }
};

TEST_F(OutcomeFlow, WinningTheLastLevelPlaysTheClosingSceneThenTheWonDialogLeadsToTheMenu) {
  // Level 500 is the last, and with a single robot one kill wins it.
  StartLevel(500, 1, 1);
  CloseMission();
  // Time for the robot to come out; the count that follows guards the access to the first one.
  Play(8.0f);
  ASSERT_EQ(Robots().size(), 1u);
  Kill(*Robots()[0]);
  Play(3.5f);  // the victory's 2.8 s

  ASSERT_TRUE(ui().finalCutScene->activeSelf());
  // Game time stands still from here on, so what the later Play calls bring about must run on real
  // time.
  EXPECT_EQ(engine::Time::timeScale, 0.0f);
  EXPECT_FALSE(Shown("Hud")) << "the HUD is put away for the closing scene";
  EXPECT_FALSE(ui().WinDialogue->activeSelf()) << "no dialog over the closing scene";
  Play(2.0f);
  const std::string typed = Named("ClosingText")->GetComponent<ui::Text>()->text();
  EXPECT_NE(typed.find("祝你好运！"), std::string::npos) << "typed out in real time: " << typed;

  Play(5.0f);  // the voice is done; the won dialog follows on its own
  ASSERT_TRUE(ui().WinDialogue->activeSelf());
  // The button itself is switched off, which is how the dialog leaves out the next level.
  EXPECT_FALSE(ui().Next->activeSelf()) << "there is no next level";
  EXPECT_FALSE(Shown("FinalCanvas"));
  Click(ui().WinDialogue, "MenuButton");
  ASSERT_TRUE(RunUntilMenu());
  EXPECT_TRUE(Shown("MainMenu_Canvas"));
}

TEST_F(OutcomeFlow, ContinueOnTheClosingSceneBringsTheWonDialogAtOnce) {
  StartLevel(500, 1, 1);
  CloseMission();
  Play(8.0f);
  ASSERT_EQ(Robots().size(), 1u);
  Kill(*Robots()[0]);
  Play(3.5f);
  // Pressed long before the scene would end by itself; one frame is then enough for the dialog,
  // where the untouched scene takes seconds.
  Click(Named("FinalCanvas"), "ContinueButton");
  engine::Engine::RunFrames(1);
  EXPECT_TRUE(ui().WinDialogue->activeSelf());
}

// The won dialog's buttons sit in one row, evenly spaced and centred: three after a level with
// a next one, two after the last level.
TEST_F(OutcomeFlow, TheWonDialogsButtonsAreEvenlySpacedAndCentred) {
  // Level 3 has a next level and shows three buttons; 500 has none and shows two.
  for (const int level : {3, 500}) {
    SCOPED_TRACE(level);
    StartLevel(level, 1, 1);
    CloseMission();
    Play(8.0f);
    ASSERT_EQ(Robots().size(), 1u);
    Kill(*Robots()[0]);
    Play(3.5f);
    // Only the last level puts its closing scene before the won dialog.
    if (level == 500) Click(Named("FinalCanvas"), "ContinueButton");
    engine::Engine::RunFrames(2);
    ASSERT_TRUE(ui().WinDialogue->activeSelf());
    std::vector<ui::Rect> shown;
    // The names go from left to right, and the gap checks below depend on that order. Hidden
    // buttons are left out, so the remaining ones are measured as a row of their own.
    for (const char* name : {"MenuButton", "RestartButton", "NextButton"}) {
      engine::Transform* b = ui().WinDialogue->transform().Find(name);
      ASSERT_NE(b, nullptr);
      if (b->gameObject().activeSelf())
        shown.push_back(b->gameObject().GetComponent<ui::RectTransform>()->screenRect());
    }
    ASSERT_EQ(shown.size(), level == 500 ? 2u : 3u);
    // Compares the gaps on either side of each inner button. With three buttons this runs once,
    // for i = 1; with two, 1 + 1 < 2 is false and only the checks below apply.
    for (std::size_t i = 1; i + 1 < shown.size(); ++i)
      EXPECT_NEAR(shown[i].min.x - shown[i - 1].max.x, shown[i + 1].min.x - shown[i].max.x, 0.5f);
    // Equal gaps could also be equal overlaps, so the first one must be positive.
    EXPECT_GT(shown[1].min.x, shown[0].max.x) << "apart";
    const ui::Rect frame = ui().WinDialogue->transform()
                               .Find("Frame")
                               ->gameObject()
                               .GetComponent<ui::RectTransform>()
                               ->screenRect();
    EXPECT_TRUE(shown.front().min.x >= frame.min.x && shown.back().max.x <= frame.max.x)
        << "inside the frame";
    // The midpoint between the row's outer edges has to lie at half the screen's width, within
    // half a unit.
    EXPECT_NEAR((shown.front().min.x + shown.back().max.x) * 0.5f, ui::Canvas::screenSize().x * 0.5f, 0.5f);
    // The second level starts from a clean engine, and the scene list is installed after the
    // reset, in the same order as in SetUp.
    engine::Engine::Reset();
    engine::SceneManager::SetSceneList(
        {{"GamePlay", scenes::BuildGamePlay}, {"MainMenu", scenes::BuildMainMenu}});
  }
}

TEST_F(OutcomeFlow, AWinShowsTheVictoryRobotHoldingThePlayersWeaponBesideTheWonDialog) {
  // Stored before the level loads, so the level starts with this weapon in hand and the victory
  // robot has something other than the default to copy.
  storage::PlayerPrefs::SetInt(PrefKeys::kSelectedWeapon, kit::kRocketLauncher);
  StartLevel(10, 1, 1);
  CloseMission();
  Play(8.0f);
  ASSERT_EQ(Robots().size(), 1u);
  // Hidden before the kill, so its appearance afterwards is down to the win.
  ASSERT_FALSE(Shown("VictoryDisplay"));
  Kill(*Robots()[0]);
  Play(3.5f);
  ASSERT_TRUE(ui().WinDialogue->activeSelf());
  ASSERT_TRUE(Shown("VictoryDisplay"));
  std::vector<std::string> held;
  // Collects every active model, so the comparison fails both for the wrong weapon and for a
  // second one left visible beside it.
  for (engine::Transform* model : Named("Hands")->transform().children())
    if (model->gameObject().activeSelf()) held.push_back(model->gameObject().name());
  EXPECT_EQ(held, std::vector<std::string>{"VictoryWeapon6"});
  engine::GameObject* robot = Named("VictoryDisplayRobot");
  EXPECT_EQ(robot->GetComponent<anim::Animator>()->runtimeAnimatorController->name, "VictoryRifle");
  const glm::quat before = robot->transform().localRotation();
  Play(1.0f);  // game time is frozen; the robot still turns to the player
  // A quaternion and its negative are the same rotation, hence the absolute value. A dot product
  // of 1 means no turn; less than 0.9999 means more than about 1.6 degrees.
  EXPECT_LT(std::abs(glm::dot(robot->transform().localRotation(), before)), 0.9999f);
}

TEST_F(OutcomeFlow, TheLostDialogsStoreButtonOpensTheStore) {
  StartLevel(10, 6);
  CloseMission();
  // One blow far above the player's health loses the level at once, with the robots untouched.
  gm().player->ApplyDamage({1000.0f});
  Play(2.0f);
  ASSERT_TRUE(ui().LoseDialogue->activeSelf());
  Click(ui().LoseDialogue, "StoreButton");
  ASSERT_TRUE(RunUntilMenu());
  EXPECT_TRUE(Shown("WeaponSelection_Canvas"));
  EXPECT_FALSE(Shown("MainMenu_Canvas"));
  // The request outlives the scene change in the shared manager; if it stayed set, the next visit
  // to the menu would open the store again.
  EXPECT_FALSE(MyGameManager::Instance().StoreAsked) << "asked once, opened once";
}

// The counterpart to the store button: the same loss and the same menu scene, but without the
// request the main canvas comes up and the store stays closed.
TEST_F(OutcomeFlow, TheLostDialogsMenuButtonStillOpensTheMenu) {
  StartLevel(10, 6);
  CloseMission();
  gm().player->ApplyDamage({1000.0f});
  Play(2.0f);
  Click(ui().LoseDialogue, "MenuButton");
  ASSERT_TRUE(RunUntilMenu());
  EXPECT_TRUE(Shown("MainMenu_Canvas"));
  EXPECT_FALSE(Shown("WeaponSelection_Canvas"));
}

}  // namespace
