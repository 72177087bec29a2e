#pragma once
// What the areas of the gameplay scene's builder hand each other: the controllers whose fields
// each area fills, and small helpers for interface elements.
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "platform/render/Material.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
class EnvironmentSettings;
class GameManager;
class HealthPickupObjects;
class UIManager;

namespace scenes::gameplay {

// Shared materials of the world; the first three are the ones a theme re-textures.
struct Materials {
  render::MaterialRef ground, foliage, rock;  // in EnvironmentSettings::env_mat, in this order
  render::MaterialRef bark, wood, metal, concrete, canvas, medikit, robot, weapon;
};

struct Controllers {
  GameManager* gm = nullptr;
  UIManager* ui = nullptr;
  EnvironmentSettings* environment = nullptr;
  HealthPickupObjects* medikits = nullptr;
  engine::GameObject* canvas = nullptr;
  Materials materials;
};

// World: GamePlayWorld.cpp (map, areas, props), GamePlayThemes.cpp, GamePlayActors.cpp.
void BuildThemes(engine::Scene& scene, Controllers& c);
void BuildMap(engine::Scene& scene, Controllers& c);
void BuildPlayer(engine::Scene& scene, Controllers& c);
void BuildRobotTemplates(Controllers& c);
// GameplayMapNavigation.cpp: the robots' navigation mesh of each play area (after the map).
void BuildNavigation(engine::Scene& scene, Controllers& c);
// Interface: GamePlayHud.cpp, GamePlayDialogs.cpp.
void BuildHud(engine::Scene& scene, Controllers& c);
// GamePlayFightHud.cpp: the damage frame and direction marker (before the rest of the display,
// so they draw under it), and the hit marks and the cause of the player's fall (after it).
void BuildDamageFeedback(engine::Scene& scene, engine::GameObject& hud, Controllers& c);
void BuildHitFeedback(engine::Scene& scene, engine::GameObject& hud, Controllers& c);
void BuildDialogs(engine::Scene& scene, Controllers& c);

// Interface elements in canvas units (1280 x 720 reference, +Y up); anchors as fractions.
struct Place {
  glm::vec2 anchor{0.5f, 0.5f};
  glm::vec2 position{0.0f};
  glm::vec2 size{100.0f, 100.0f};
};
engine::GameObject* Element(engine::Scene& scene, engine::GameObject& parent, std::string name,
                            const Place& at);
/// A full-screen panel with a dimmed backdrop, hidden.
engine::GameObject* Dialog(engine::Scene& scene, engine::GameObject& parent, std::string name);
ui::Text* Label(engine::Scene& scene, engine::GameObject& parent, std::string name, const Place& at,
                std::string text, int fontSize);
ui::Image* Picture(engine::Scene& scene, engine::GameObject& parent, std::string name, const Place& at,
                   const glm::vec4& color);
ui::Button* TextButton(engine::Scene& scene, engine::GameObject& parent, std::string name, const Place& at,
                       std::string text, std::function<void()> onClick);

}  // namespace scenes::gameplay
