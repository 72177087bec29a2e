// The three themes of the map: the shared materials a theme re-textures, each theme's textures
// and sky, the falling snow over both play areas and one ambient sound per theme.
#include "level_select/EnvironmentSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/engine/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Textures.h"
#include "scenes/GamePlayParts.h"
#include "scenes/GameplayMap.h"

namespace scenes::gameplay {
namespace {

using render::MakeMaterial;
namespace tex = render::textures;

void BuildMaterials(Materials& m) {
  m.ground = MakeMaterial("Ground");
  m.ground->textureScale = {1.0f, 1.0f};
  m.foliage = MakeMaterial("Foliage");
  m.foliage->doubleSided = true;
  m.rock = MakeMaterial("Rock");
  m.bark = MakeMaterial("Bark", render::ShaderKind::Lit, tex::Bark());
  m.wood = MakeMaterial("Crate", render::ShaderKind::Lit, tex::WoodCrate());
  m.metal = MakeMaterial("Metal", render::ShaderKind::Lit, tex::Metal());
  m.concrete = MakeMaterial("Concrete", render::ShaderKind::Lit, tex::Concrete());
  m.canvas = MakeMaterial("Tent", render::ShaderKind::Lit, tex::Camouflage());
  m.medikit = MakeMaterial("Medikit", render::ShaderKind::Lit, nullptr, {0.9f, 0.15f, 0.12f, 1.0f});
  m.robot = MakeMaterial("Robot", render::ShaderKind::Lit, tex::Metal(128, 21), {0.85f, 0.87f, 0.9f, 1.0f});
  m.weapon =
      MakeMaterial("Weapon", render::ShaderKind::Lit, tex::Metal(128, 33), {0.35f, 0.36f, 0.38f, 1.0f});
}

// Snow falls from a wide box above each play area; hidden unless the snow theme is on.
engine::GameObject* Snowfall(engine::Scene& scene, const PlayArea& area) {
  engine::GameObject* snow = scene.CreateObject("Snowfall" + area.name);
  snow->transform().SetPosition(area.center + glm::vec3(0.0f, 25.0f, 0.0f));
  snow->transform().SetEulerAngles({90.0f, 0.0f, 0.0f});  // emit downwards
  auto* particles = snow->AddComponent<render::ParticleSystem>(render::ParticlePreset::Snow);
  particles->emitBoxSize = {area.halfSize.x * 2.0f, area.halfSize.y * 2.0f, 1.0f};
  snow->SetActive(false);
  return snow;
}

engine::GameObject* Ambience(engine::Scene& scene, const std::string& name, const char* clip) {
  engine::GameObject* sound = scene.CreateObject(name);
  auto* source = sound->AddComponent<audio::AudioSource>();
  source->clip = audio::Clips::Get(clip);
  source->loop = true;
  source->playOnAwake = true;
  source->volume = 0.5f;
  sound->SetActive(false);
  return sound;
}

}  // namespace

void BuildThemes(engine::Scene& scene, Controllers& c) {
  BuildMaterials(c.materials);
  EnvironmentSettings& env = *c.environment;
  env.env_mat = {c.materials.ground, c.materials.foliage, c.materials.rock};
  env.Green_texture = {tex::Grass(), tex::Foliage(tex::FoliageLook::Green), tex::Rock()};
  env.Snow_texture = {tex::Snow(), tex::Foliage(tex::FoliageLook::Snowy), tex::Rock(256, 15)};
  env.Desert_texture = {tex::Sand(), tex::Foliage(tex::FoliageLook::Dry), tex::Rock(256, 25)};
  env.GreenSky = render::MakeGreenSky();
  env.SnowSky = render::MakeSnowSky();
  env.DesertSky = render::MakeDesertSky();

  const GameplayMap& map = GameplayMap::Get();
  env.SnowParticles = {Snowfall(scene, map.jungle()), Snowfall(scene, map.sand())};
  env.Gameplay_Sounds = {Ambience(scene, "AmbienceGreen", "ambient_green"),
                         Ambience(scene, "AmbienceSnow", "ambient_snow"),
                         Ambience(scene, "AmbienceDesert", "ambient_desert")};
}

}  // namespace scenes::gameplay
