#pragma once
// The front end's pictures, painted in code: button faces, the glow, locks, avatars, weapon
// silhouettes, switch and coin icons. Each is made once per process and shared.
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace scenes::art {

/// A vertical gradient for screen backdrops.
ui::Sprite Backdrop();
/// Faces of an unlocked and a locked level button.
ui::Sprite LevelFace();
ui::Sprite LockedFace();
/// Where LockedFace's padlock lies, as fractions of the picture from its top left corner.
ui::Rect LockedFacePadlock();
/// The soft ring around the next level to play.
ui::Sprite Glow();
/// A padlock for locked store entries.
ui::Sprite Padlock();
/// Avatar picture `index` (0 to kAvatarCount - 1).
inline constexpr int kAvatarCount = 13;
ui::Sprite Avatar(int index);
/// Side view of the store's weapon `index` (1 to 7; others draw a generic rifle).
ui::Sprite WeaponIcon(int index);
/// Switch pictures for on and off.
ui::Sprite SwitchOn();
ui::Sprite SwitchOff();
ui::Sprite Coin();

}  // namespace scenes::art
