#pragma once
// The loading bar of a scene change: the screens that load the next scene in the background fill
// their bar from the load's progress once per fixed step.
#include <memory>

#include "platform/engine/SceneManager.h"

namespace ui {
class Image;
}

namespace front_end {

/// Sets `filler` to the progress of `load` (0 to 1); a missing bar logs "Async not loaded!".
/// Nothing happens while no load has started.
void ShowLoadProgress(const std::shared_ptr<engine::AsyncOperation>& load, ui::Image* filler);

}  // namespace front_end
