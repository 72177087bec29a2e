#pragma once
// Applies the stored theme when a level starts: the sky, the surface textures of the shared
// materials, falling snow and the ambient sound. Also says which play area a level is played in.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"

class EnvironmentSettings : public engine::Component {
 public:
  /// Shared materials whose main texture the theme replaces.
  std::vector<render::MaterialRef> env_mat;
  /// One texture per entry of env_mat, index-aligned, for each theme.
  std::vector<render::TextureRef> Snow_texture;
  std::vector<render::TextureRef> Green_texture;
  std::vector<render::TextureRef> Desert_texture;
  /// The sky of each theme.
  render::MaterialRef SnowSky;
  render::MaterialRef GreenSky;
  render::MaterialRef DesertSky;
  /// The falling-snow effects.
  std::vector<engine::GameObject*> SnowParticles;
  /// The ambient sound object of each theme, by theme index (0 green, 1 snow, 2 desert).
  std::vector<engine::GameObject*> Gameplay_Sounds;

 protected:
  void Start() override;

 public:
  /// Play area of level number n: 1 (jungle) when (n - 1) mod 4 is 0 or 1, 2 (sand) otherwise.
  static int PlayAreaOfLevel(int levelNumber);

 private:
  void GameplaySound();
  void SelectedEnvironment(int envNo);
  void Green();
  void Snow();
  void Desert();
  void SnowFalling(bool flag);
  void ApplyTextures(const std::vector<render::TextureRef>& textures);
};
