/*
 * Copies a scene load's progress to a bar; the load is checked first, so nothing is logged before
 * it starts.
 */
#include "front_end/LoadProgress.h"

#include "platform/engine/Debug.h"
#include "platform/ui/Image.h"

namespace front_end {

void ShowLoadProgress(const std::shared_ptr<engine::AsyncOperation>& load, ui::Image* filler) {
  if (!load) return;
  if (!filler) {
    engine::Debug::Log("Async not loaded!");
    return;
  }
  filler->SetFillAmount(load->progress());
}

}  // namespace front_end
