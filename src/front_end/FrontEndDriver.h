#pragma once
// Drives the front end from code the way a player's taps do: the autoplay bot and the tests tap
// through consent, splash, loading, the main menu, the level grid and the store's forced offer.
// Every operation acts on the scene shown now and returns whether it found something to do.
#include <string_view>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace front_end::driver {

/// The shown object at `path`: its first name is an active object of the scene, the rest a path
/// of children below it ("ExitDialogue/Card/Body/YesButton").
engine::GameObject* Find(std::string_view path);
/// Taps the button at `path` as a finger would (it becomes the selected object, then clicks).
/// False when the button is not shown or does not take taps.
bool Tap(std::string_view path);

/// The consent dialog: accepts (or declines) when it is asking.
bool AnswerConsent(bool accept);
/// Main panel: opens the level grid.
bool OpenLevelGrid();
/// Level grid: pages to `level` and taps it; false when it is locked or out of range.
bool PlayLevel(int level);
/// Level grid: the play button, which starts the highest unlocked level.
bool PlayLatestLevel();
/// Main panel: opens the weapon store.
bool OpenStore();
/// The store: the price a locked weapon shows, or -1 when the weapon is owned or not sold.
int StorePrice(int weapon);
/// The store: taps the buy button of a locked weapon (the store checks the coins).
bool BuyWeapon(int weapon);
/// The store: its next button, which carries the selected weapon to the level grid.
bool LeaveStoreForLevels();
/// Whether the store's forced offer is open.
bool ForcedOfferOpen();
/// The forced offer: presses its buy button (buying when the coins allow; the offer closes
/// either way), closes the not-enough-coins warning if it came up, and leaves the store for the
/// level grid with the store's next button.
bool ResolveForcedOffer();
/// Closes a test interstitial once its countdown allows; true when one was closed.
bool CloseInterstitial();

}  // namespace front_end::driver
