/*
 * Reads the stored theme on Start, switches on its ambient sound and then applies its look. The
 * look goes through one method per theme, which sets the sky, textures and snow together. The play
 * area is worked out separately, from the level number alone and not the theme.
 */
#include "level_select/EnvironmentSettings.h"

#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/render/RenderSettings.h"
#include "platform/storage/Prefs.h"
#include "progress/PrefKeys.h"

using storage::PlayerPrefs;

namespace {

// The first time a theme is applied on this device.
void MarkSeen(std::string_view key) {
  // An existing entry keeps its value.
  if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, 1);
}

}  // namespace

int EnvironmentSettings::PlayAreaOfLevel(int levelNumber) {
  // Taken with a non-negative remainder, so a level number below 1 still names an area.
  const int inFour = ((levelNumber - 1) % 4 + 4) % 4;
  // Level 5 gives remainder 0 and area 1, level 3 gives 2 and area 2, and level 0 gives 3 and area
  // 2.
  return inFour < 2 ? 1 : 2;
}

void EnvironmentSettings::Start() {
  GameplaySound();
  SelectedEnvironment(PlayerPrefs::GetInt(PrefKeys::kSelectedEnv));
}

void EnvironmentSettings::GameplaySound() {
  const int theme = PlayerPrefs::GetInt(PrefKeys::kSelectedEnv);
  if (theme < 0 || theme >= static_cast<int>(Gameplay_Sounds.size())) {
    engine::Debug::Log("No ambient sound for theme " + std::to_string(theme) +
                       "; the level plays without one");
    return;
  }
  if (Gameplay_Sounds[theme]) Gameplay_Sounds[theme]->SetActive(true);
}

// Any number other than 1 or 2 falls back to green, so an unknown stored theme still gets a full
// look, though GameplaySound may find no sound for it.
void EnvironmentSettings::SelectedEnvironment(int envNo) {
  if (envNo == 2)
    Desert();
  else if (envNo == 1)
    Snow();
  else
    Green();
}

// Switches the snow off outright instead of relying on how the scene was set up; Desert does the
// same.
void EnvironmentSettings::Green() {
  render::RenderSettings::skybox = GreenSky;
  MarkSeen(PrefKeys::kGreen);
  ApplyTextures(Green_texture);
  SnowFalling(false);
}

void EnvironmentSettings::Snow() {
  render::RenderSettings::skybox = SnowSky;
  MarkSeen(PrefKeys::kSnow);
  ApplyTextures(Snow_texture);
  SnowFalling(true);
}

void EnvironmentSettings::Desert() {
  render::RenderSettings::skybox = DesertSky;
  MarkSeen(PrefKeys::kDesert);
  ApplyTextures(Desert_texture);
  SnowFalling(false);
}

// Pairs materials and textures by index and stops at the shorter list; materials beyond it keep
// their present texture.
void EnvironmentSettings::ApplyTextures(const std::vector<render::TextureRef>& textures) {
  for (std::size_t i = 0; i < env_mat.size() && i < textures.size(); ++i)
    if (env_mat[i]) env_mat[i]->mainTexture = textures[i];
}

void EnvironmentSettings::SnowFalling(bool flag) {
  for (engine::GameObject* snow : SnowParticles)
    if (snow) snow->SetActive(flag);
}
