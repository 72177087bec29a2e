/*
 * Operates the menus, level grid, store and ad overlay by pressing their buttons, mostly found by
 * a slash-separated object path. Find resolves a path, Tap presses the button there, and most
 * other functions build on these two. They act on the active scene, so each step needs the right
 * screen to be up, and false reports that a press was not possible.
 */
#include "front_end/FrontEndDriver.h"

#include <string>

#include "platform/ads/AdOverlay.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace front_end::driver {
namespace {

constexpr int kPageSize = 30;
constexpr int kLastLevel = 500;

std::string StoreLockPath(int weapon) {
  return "Store/WeaponList/Content/Weapon" + std::to_string(weapon) + "/LockObj";
}

// Reads the number on the first tile, which tells which page is showing. Gives 0 when the label
// cannot be found.
int FirstLevelShown() {
  engine::GameObject* first = Find("LevelSelection/Levels/Level1/Label");
  const auto* label = first ? first->GetComponent<ui::Text>() : nullptr;
  return label ? std::atoi(label->text().c_str()) : 0;
}

}  // namespace

// The part before the first slash is looked up in the scene, the rest below that object. A nested
// object counts only while it and its parents are active.
engine::GameObject* Find(std::string_view path) {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  if (!scene) return nullptr;
  const size_t slash = path.find('/');
  engine::GameObject* root = scene->Find(path.substr(0, slash));
  if (!root || slash == std::string_view::npos) return root;
  engine::Transform* found = root->transform().Find(path.substr(slash + 1));
  return (found && found->gameObject().activeInHierarchy()) ? &found->gameObject() : nullptr;
}

// Refuses a button that is not interactable, so a press cannot get past a disabled control.
bool Tap(std::string_view path) {
  engine::GameObject* object = Find(path);
  auto* button = object ? object->GetComponent<ui::Button>() : nullptr;
  if (!button || !button->IsInteractable()) return false;
  button->Select();
  button->Click();
  return true;
}

bool AnswerConsent(bool accept) {
  return Tap(accept ? "Consent/Dialog/Card/Body/YesButton" : "Consent/Dialog/Card/Body/NoButton");
}

bool OpenLevelGrid() { return Tap("MainMenu/PlayButton"); }

bool PlayLevel(int level) {
  if (level < 1 || level > kLastLevel || !Find("LevelSelection")) return false;
  // Pages count from 0 with 30 tiles each: level 45 is on page 44 / 30 = 1, at tile 44 % 30 + 1 =
  // 15.
  const int page = (level - 1) / kPageSize;
  // At most 500 / 30 + 1 = 17 rounds: 16 page turns lead from page 0 to the last page, 16, and one
  // more round sees the match. The bound also ends the loop if the page never changes.
  for (int guard = 0; guard < kLastLevel / kPageSize + 1; ++guard) {
    const int shownPage = (FirstLevelShown() - 1) / kPageSize;
    if (shownPage == page) break;
    if (!Tap(shownPage < page ? "LevelSelection/NextButton" : "LevelSelection/PreviousButton")) return false;
  }
  return Tap("LevelSelection/Levels/Level" + std::to_string((level - 1) % kPageSize + 1));
}

bool PlayLatestLevel() { return Tap("LevelSelection/PlayButton"); }

bool OpenStore() { return Tap("MainMenu/StoreButton"); }

// Returns -1 when no price label is found, which keeps a missing price apart from a price of 0.
int StorePrice(int weapon) {
  engine::GameObject* price = Find(StoreLockPath(weapon) + "/PriceColumn/Price");
  const auto* label = price ? price->GetComponent<ui::Text>() : nullptr;
  return label ? std::atoi(label->text().c_str()) : -1;
}

bool BuyWeapon(int weapon) { return Tap(StoreLockPath(weapon) + "/PriceColumn/BuyButton"); }

bool LeaveStoreForLevels() { return Tap("Store/NextButton"); }

bool ForcedOfferOpen() { return Find("WeaponsToUnlockForcefullyObj") != nullptr; }

// Presses the buy button of the first active offer only, then leaves the store. False if there is
// no offer, a press fails or the store cannot be left.
bool ResolveForcedOffer() {
  engine::GameObject* content = Find("WeaponsToUnlockForcefullyObj/Card/Body/Viewport/Content");
  if (!content) return false;
  bool pressed = false;
  for (engine::Transform* offer : content->transform().children())
    if (offer->gameObject().activeSelf()) {
      const std::string path = "WeaponsToUnlockForcefullyObj/Card/Body/Viewport/Content/" +
                               offer->gameObject().name() + "/LockObj/PriceColumn/BuyButton";
      pressed = Tap(path);
      break;
    }
  if (!pressed) return false;
  // The result is ignored because the warning need not be open.
  Tap("NoCoinsWarning/Card/Body/CloseButton");
  return LeaveStoreForLevels();
}

// Finds the overlay by its component type, not by a path, and clicks its close button only while
// that is interactable.
bool CloseInterstitial() {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  auto* overlay = scene ? scene->FindObjectOfType<ads::AdOverlay>() : nullptr;
  ui::Button* close = overlay ? overlay->interstitialClose : nullptr;
  if (!close || !close->IsInteractable()) return false;
  close->Click();
  return true;
}

}  // namespace front_end::driver
