// The three themes of the map: the shared materials a theme re-textures, each theme's textures
// and sky, the falling snow over both play areas and one ambient sound per theme.
#include <functional>
#include <future>
#include <mutex>
#include <vector>

#include "level_select/EnvironmentSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/engine/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Textures.h"
#include "scenes/GamePlay.h"
#include "scenes/GamePlayParts.h"
#include "scenes/GameplayMap.h"

namespace scenes::gameplay {
namespace {

using render::MakeMaterial;
using render::TextureRef;
namespace tex = render::textures;

// The map's pictures: the props' surfaces and each theme's ground, foliage and rock.
struct Pictures {
  TextureRef bark, crate, metal, concrete, camouflage, robot, weapon;
  std::vector<TextureRef> green, snow, desert;
};

// Painted once per process, each on a thread of its own, and shared by every level: they never
// change, and painting them one after another was most of a level's build.
Pictures Paint() {
  const std::vector<std::function<TextureRef()>> painters = {
      [] { return tex::Bark(); },
      [] { return tex::WoodCrate(); },
      [] { return tex::Metal(); },
      [] { return tex::Concrete(); },
      [] { return tex::Camouflage(); },
      [] { return tex::Metal(128, 21); },
      [] { return tex::Metal(128, 33); },
      [] { return tex::Grass(); },
      [] { return tex::Foliage(tex::FoliageLook::Green); },
      [] { return tex::Rock(); },
      [] { return tex::Snow(); },
      [] { return tex::Foliage(tex::FoliageLook::Snowy); },
      [] { return tex::Rock(256, 15); },
      [] { return tex::Sand(); },
      [] { return tex::Foliage(tex::FoliageLook::Dry); },
      [] { return tex::Rock(256, 25); },
  };
  std::vector<std::future<TextureRef>> painting;
  painting.reserve(painters.size());
  for (const auto& paint : painters) painting.push_back(std::async(std::launch::async, paint));
  std::vector<TextureRef> p;
  p.reserve(painting.size());
  for (auto& picture : painting) p.push_back(picture.get());
  return Pictures{p[0],
                  p[1],
                  p[2],
                  p[3],
                  p[4],
                  p[5],
                  p[6],
                  {p[7], p[8], p[9]},
                  {p[10], p[11], p[12]},
                  {p[13], p[14], p[15]}};
}

std::shared_future<Pictures>& Painting() {
  static std::shared_future<Pictures> painting;
  return painting;
}

std::mutex& PaintingStart() {
  static std::mutex started;
  return started;
}

// The pictures, waiting for them if they are still being painted.
const Pictures& Painted() {
  PaintThemesAhead();
  return Painting().get();
}

void BuildMaterials(Materials& m, const Pictures& p) {
  m.ground = MakeMaterial("Ground");
  m.ground->textureScale = {1.0f, 1.0f};
  m.foliage = MakeMaterial("Foliage");
  m.foliage->doubleSided = true;
  m.rock = MakeMaterial("Rock");
  m.bark = MakeMaterial("Bark", render::ShaderKind::Lit, p.bark);
  m.wood = MakeMaterial("Crate", render::ShaderKind::Lit, p.crate);
  m.metal = MakeMaterial("Metal", render::ShaderKind::Lit, p.metal);
  m.concrete = MakeMaterial("Concrete", render::ShaderKind::Lit, p.concrete);
  m.canvas = MakeMaterial("Tent", render::ShaderKind::Lit, p.camouflage);
  m.medikit = MakeMaterial("Medikit", render::ShaderKind::Lit, nullptr, {0.9f, 0.15f, 0.12f, 1.0f});
  m.robot = MakeMaterial("Robot", render::ShaderKind::Lit, p.robot, {0.85f, 0.87f, 0.9f, 1.0f});
  m.weapon = MakeMaterial("Weapon", render::ShaderKind::Lit, p.weapon, {0.35f, 0.36f, 0.38f, 1.0f});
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
  const Pictures& pictures = Painted();
  BuildMaterials(c.materials, pictures);
  EnvironmentSettings& env = *c.environment;
  env.env_mat = {c.materials.ground, c.materials.foliage, c.materials.rock};
  env.Green_texture = pictures.green;
  env.Snow_texture = pictures.snow;
  env.Desert_texture = pictures.desert;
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

namespace scenes {

void PaintThemesAhead() {
  const std::lock_guard<std::mutex> lock(gameplay::PaintingStart());
  if (!gameplay::Painting().valid())
    gameplay::Painting() = std::async(std::launch::async, gameplay::Paint).share();
}

}  // namespace scenes
