/*
 * Stores the preferred controls as references in the scope's default-focus callback, so which one
 * is interactable is decided at each call, not at setup.
 */
#include "platform/ui/FocusScope.h"

#include <vector>

#include "platform/ui/Selectable.h"

namespace ui {

void FocusScope::PreferFocus(std::initializer_list<Selectable*> controls) {
  std::vector<engine::Ref<Selectable>> order(controls.begin(), controls.end());
  defaultFocus = [order = std::move(order)]() -> Selectable* {
    for (const engine::Ref<Selectable>& control : order)
      if (control && control->IsInteractable()) return control.get();
    return nullptr;
  };
}

}  // namespace ui
