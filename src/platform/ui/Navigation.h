#pragma once
// Where keyboard and gamepad focus can go: the topmost shown focus scope, its controls in
// reading order (rows from the top, each from the left; a grid reads row by row), and the
// nearest control in a direction (a grid moves by row and column).
#include <glm/vec2.hpp>
#include <vector>

#include "platform/engine/Scene.h"

namespace ui {

class FocusScope;
class Selectable;

namespace navigation {

/// The last focus scope drawn (so the one on top) among the shown ones, or nullptr.
FocusScope* TopScope(engine::Scene& scene);
/// The controls under `scope` that take the focus now (shown, interactable, hit by the pointer;
/// scroll bars follow their lists and take none), in reading order.
std::vector<Selectable*> Controls(const FocusScope& scope);
/// Whether `object` is one of `Controls(scope)`, found without laying them all out.
bool TakesFocusIn(const FocusScope& scope, const engine::GameObject* object);
/// The nearest of `controls` from `from` in `direction` (screen pixels, +Y down; one of the four
/// axes), those in line with it (overlapping its row or column) first; nullptr when none lies
/// that way.
Selectable* Neighbour(const std::vector<Selectable*>& controls, const Selectable& from, glm::vec2 direction);

}  // namespace navigation
}  // namespace ui
