// Pause, resume, restart and menu with the loading bar, and the themes, on the real scene.
#include <gtest/gtest.h>

#include "gameplay_fixture.h"
#include "level_select/EnvironmentSettings.h"
#include "platform/ads/AdService.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputScheme.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Image.h"

using storage::PlayerPrefs;

namespace {

// Works the pause dialog, restart, return to the menu and the themes on a loaded level, and reads
// the effects off the time scale, banner, sounds and loading bar. The buttons act at once, while
// scene loads take several frames, so a test checks the loading dialog first and the new scene
// only after running more frames. The theme tests write their preferences before starting the
// level, because the theme is applied during that start.
bool BannerShown() { return ads::AdService::Instance().IsBannerVisible(UIManager::instance->bannerView); }

}  // namespace

TEST_F(GamePlayTest, PauseFreezesAndMutesResumeUndoesIt) {
  StartLevel(4);
  CloseMission();
  EXPECT_TRUE(BannerShown());
  input::InputScheme::Set(input::Scheme::Touch);  // the pause button is a touch screen's
  // Gives the scene a frame under the touch scheme before the pause button is clicked.
  engine::Engine::RunFrames(1);
  Click(gm().pauseButton->transform().parent() ? &gm().pauseButton->transform().parent()->gameObject()
                                               : nullptr,
        "PauseButton");
  // The scheme was forced globally; dropping it here keeps it from reaching later tests.
  input::InputScheme::Reset();
  EXPECT_EQ(engine::Time::timeScale, 0.0f);
  EXPECT_TRUE(ui().PauseDialogue->activeSelf());
  EXPECT_FALSE(BannerShown());
  for (audio::AudioSource* sound : ui().stopAudios) EXPECT_TRUE(sound->mute);
  Click(ui().PauseDialogue, "ResumeButton");
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
  EXPECT_FALSE(ui().PauseDialogue->activeSelf());
  EXPECT_TRUE(BannerShown());
  for (audio::AudioSource* sound : ui().stopAudios) EXPECT_FALSE(sound->mute);
}

TEST_F(GamePlayTest, RestartFromPauseReloadsTheSameLevelWithItsBar) {
  StartLevel(7, 6, 2);
  CloseMission();
  ui().Pause();
  engine::LogCapture log;
  Click(ui().PauseDialogue, "RestartButton");
  // Checked before any frame runs: the click itself must lift the pause, not the scene that loads
  // later.
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
  EXPECT_TRUE(ui().LoadingDialogue->activeSelf());
  EXPECT_TRUE(BannerShown());
  // Two frames are enough for the bar to start filling while the old scene is still up; the ten
  // after them complete the load.
  engine::Engine::RunFrames(2);
  EXPECT_GT(ui().LoadingFiller->fillAmount(), 0.0f);
  engine::Engine::RunFrames(10);
  EXPECT_TRUE(log.ContainsPrefix("Async 0."));
  EXPECT_EQ(MyGameManager::Instance().CurrentLevel, 7);
  // The restart keeps the enemy total and area of the interrupted level instead of choosing new
  // ones.
  EXPECT_EQ(SaveData::Instance->TotalNoOfEnemies, 6);
  EXPECT_EQ(SaveData::Instance->EnvironmentIndex, 2);
  EXPECT_TRUE(gm().missionInstructionBox->activeSelf());  // a fresh start of the level
}

TEST_F(GamePlayTest, MenuFromPauseLoadsTheMainMenuAtFullSpeed) {
  StartLevel(4);
  CloseMission();
  ui().Pause();
  Click(ui().PauseDialogue, "MenuButton");
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
  EXPECT_TRUE(ui().LoadingDialogue->activeSelf());
  engine::Engine::RunFrames(10);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "MainMenu");
}

TEST_F(GamePlayTest, ControlGroupsShowAndHideAndTheBarWaitsForALoad) {
  StartLevel(4);
  CloseMission();
  engine::LogCapture log;
  // The argument is the state the groups get: false hides them and true shows them, whatever the
  // method's name suggests.
  ui().DisableAllControls(false);
  for (engine::GameObject* group : ui().Controls) EXPECT_FALSE(group->activeSelf());
  ui().DisableAllControls(true);
  for (engine::GameObject* group : ui().Controls) EXPECT_TRUE(group->activeSelf());
  EXPECT_EQ(log.Count("Disable all controls"), 2);
  Play(1.0f);
  EXPECT_FALSE(log.ContainsPrefix("Async"));
  EXPECT_EQ(ui().LoadingFiller->fillAmount(), 0.0f);
}

TEST_F(GamePlayTest, ThemesSetSkyTexturesSnowAndAmbience) {
  struct Case {
    int stored;  // -1: never written
    const char* sky;
    const char* seenKey;
    int ambience;  // -1: none
    bool snow;
  };
  // An unwritten choice gives the green theme with its ambience. An unknown one such as 7 also
  // gets the green sky and textures, but no ambience, so the two cases differ only in sound and in
  // the logged line.
  for (const Case& c : {Case{-1, "GreenSky", "Green", 0, false},
                        {1, "SnowSky", "Snow", 1, true},
                        {2, "DesertSky", "Desert", 2, false},
                        {7, "GreenSky", "Green", -1, false}}) {
    // Also clears the seen keys of the previous case, so the 1 checked below was written by this
    // start.
    PlayerPrefs::DeleteAll();
    if (c.stored >= 0) PlayerPrefs::SetInt("SelectedEnv", c.stored);
    engine::LogCapture log;
    StartLevel(4);
    const EnvironmentSettings& env = *gm().environmentSettings;
    EXPECT_EQ(render::RenderSettings::skybox->name, c.sky) << c.stored;
    EXPECT_EQ(PlayerPrefs::GetInt(c.seenKey), 1);
    const auto& textures = c.stored == 1   ? env.Snow_texture
                           : c.stored == 2 ? env.Desert_texture
                                           : env.Green_texture;
    // Materials and textures pair up by index, so each theme's texture list must be at least as
    // long as env_mat.
    for (std::size_t i = 0; i < env.env_mat.size(); ++i) EXPECT_EQ(env.env_mat[i]->mainTexture, textures[i]);
    // With an ambience of -1 the comparison is false for each index, so all three sounds must be
    // off.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(env.Gameplay_Sounds[i]->activeSelf(), i == c.ambience) << c.stored;
    for (engine::GameObject* snow : env.SnowParticles) EXPECT_EQ(snow->activeSelf(), c.snow);
    EXPECT_EQ(log.ContainsPrefix("No ambient sound for theme"), c.ambience < 0);
    // The victory silences the theme's ambience; a theme without one is passed over.
    CloseMission();
    gm().VictoryAnimation();
    engine::Engine::RunFrames(2);
    for (engine::GameObject* sound : env.Gameplay_Sounds) EXPECT_FALSE(sound->activeSelf());
  }
}

TEST_F(GamePlayTest, AThemeSeenBeforeKeepsItsKey) {
  PlayerPrefs::SetInt("SelectedEnv", 1);
  // A first visit stores 1, so a 5 that survives shows that an existing key is not written again.
  PlayerPrefs::SetInt("Snow", 5);
  StartLevel(4);
  EXPECT_EQ(PlayerPrefs::GetInt("Snow"), 5);
  EXPECT_FALSE(PlayerPrefs::HasKey("Green"));
}
