#include "platform/kit/ViewModelSwitcher.h"

#include "platform/engine/GameObject.h"
#include "platform/kit/WeaponInventory.h"

namespace kit {

void ViewModelSwitcher::LateUpdate() {
  const int current = inventory ? inventory->currentWeapon() : -1;
  if (current == shown_) return;
  shown_ = current;
  // Several indices may share one model; it stays on without a disable and enable in between.
  engine::GameObject* wanted = current >= 0 && current < static_cast<int>(models.size())
                                   ? models[static_cast<std::size_t>(current)]
                                   : nullptr;
  for (engine::GameObject* model : models)
    if (model && model != wanted) model->SetActive(false);
  if (wanted) wanted->SetActive(true);
}

}  // namespace kit
