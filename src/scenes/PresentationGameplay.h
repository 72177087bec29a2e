#pragma once
// Presentation pieces of the gameplay scene that its builder adds: the scene's mesh exploder with
// visible fragments, robots that break apart when they die, timed blast set-pieces, sliding
// dialogs, a typed title and the spinning minigun barrels.
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Scene.h"

class InputControl;
namespace fx {
class MeshExploder;
}
namespace ui {
class Text;
}

namespace scenes {

/// The scene's one mesh exploder, on a new object "MeshExploder"; `groundAt` is the terrain's height
/// (fragments bounce on it). Its fragments are drawn as small boxes that fade with them.
fx::MeshExploder* AddMeshExploder(engine::Scene& scene, std::function<float(float x, float z)> groundAt);

/// `robot` with a minimap marker as its first child, an explosion effect, and ExplodeRobot bound to
/// its death: it bursts into fragments instead of falling over.
engine::Prefab WithBreakUp(engine::Prefab robot);

/// A timed blast set-piece at `position`: a crate stack that breaks apart `wait` seconds (real time)
/// after it is shown. Returns the set-piece's root, hidden; show it to set it off.
engine::GameObject* AddBlastSetPiece(engine::Scene& scene, const glm::vec3& position, float wait);

/// Makes `dialog` slide in from `offscreen` (canvas units of its anchored position) each time it is
/// shown, to where it stands now.
void AddDialogSlide(engine::GameObject& dialog, glm::vec2 offscreen, float speed = 3000.0f);

/// Makes `title` type itself out each time its dialog is shown.
void AddTypedTitle(ui::Text& title);

/// The minigun's three barrels under `viewModel`, turning while `input` holds fire.
engine::GameObject* AddMinigunBarrels(engine::Scene& scene, engine::GameObject& viewModel,
                                      InputControl* input);

}  // namespace scenes
