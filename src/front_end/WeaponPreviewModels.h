#pragma once
// The store preview's weapon on its stand: the kit's switcher shows the model of the weapon the
// preview's inventory holds, so switching the previewed weapon swaps the model.
#include "platform/kit/ViewModelSwitcher.h"

using WeaponPreviewModels = kit::ViewModelSwitcher;
