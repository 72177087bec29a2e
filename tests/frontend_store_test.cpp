// The weapon store: prices against the balance, free entries, choosing the carried weapon, and
// the forced offer of a weapon a level asked for.
#include <gtest/gtest.h>

#include <climits>

#include "front_end/FrontEndDriver.h"
#include "front_end/LockController.h"
#include "front_end/MainMenuManager.h"
#include "front_end/WeaponSelection.h"
#include "frontend_fixture.h"
#include "platform/engine/Debug.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

namespace drv = front_end::driver;
using storage::PlayerPrefs;

namespace {

class Store : public FrontEndTest {
 protected:
  // Loads the main menu anew on each call, so the store is built from whatever prefs were written
  // before it. A WeaponSelection or LockController taken from an earlier call belongs to the scene
  // just replaced and must be fetched again. The tap is checked with EXPECT because an ASSERT
  // cannot be used in a function that returns a value.
  WeaponSelection& OpenStore() {
    Load("MainMenu");
    EXPECT_TRUE(drv::Tap("MainMenu/StoreButton"));
    Frames(2);
    return *Active().FindObjectOfType<WeaponSelection>();
  }
  // The weapon number is the index into Weapons as it stands, with no range check, so callers keep
  // to the numbers the store has, 1 to 7 in these tests.
  static LockController& Lock(WeaponSelection& store, int weapon) {
    return *store.Weapons[static_cast<size_t>(weapon)]->GetComponent<LockController>();
  }
  static std::string CoinText() { return drv::Find("Store/Coins/Amount")->GetComponent<ui::Text>()->text(); }
};

}  // namespace

TEST_F(Store, BuysWhenTheBalanceCoversThePriceAndWarnsOneCoinShort) {
  struct Case {
    int coinsOver;  // balance minus the price
    bool bought;
  };
  // The balance is set relative to the price: exactly the price buys and leaves 0, one coin less
  // buys nothing and leaves price - 1, and 500 over leaves 500.
  for (const Case c : {Case{0, true}, Case{-1, false}, Case{500, true}}) {
    SCOPED_TRACE(c.coinsOver);
    // The store is opened twice a round: first to learn the price, then again once the prefs that
    // depend on it are written.
    const int price = Lock(OpenStore(), 3).price;
    // An earlier round may have bought the weapon, and an owned one has no LockObj and so no buy
    // button to tap.
    PlayerPrefs::SetInt("Weapon3", 0);
    PlayerPrefs::SetInt("TotalCoins", price + c.coinsOver);
    WeaponSelection& store = OpenStore();
    ASSERT_TRUE(drv::Tap("Store/WeaponList/Content/Weapon3/LockObj/PriceColumn/BuyButton"));
    EXPECT_EQ(PlayerPrefs::GetInt("Weapon3"), c.bought ? 1 : 0);
    EXPECT_EQ(Coins(), c.bought ? c.coinsOver : price + c.coinsOver);
    EXPECT_EQ(drv::Find("NoCoinsWarning") != nullptr, !c.bought);
    // The coin text shows the new balance in the same frame.
    EXPECT_EQ(CoinText(), std::to_string(Coins()));
    if (c.bought) {
      // The selection in the store and the stored choice are separate: a purchase moves the first
      // to 3, while "SelectedWeapon" stays at 0 until the next button is pressed.
      EXPECT_EQ(store.selectedWeapon, 3);
      EXPECT_EQ(drv::Find("Store/WeaponList/Content/Weapon3/LockObj"), nullptr);
      EXPECT_NE(drv::Find("Store/WeaponList/Content/Weapon3/Hover"), nullptr);
      EXPECT_EQ(PlayerPrefs::GetInt("SelectedWeapon"), 0) << "buying does not choose the weapon";
    }
  }
}

TEST_F(Store, FreeEntriesAreOwnedFromTheFirstStartAndNothingPaysThePlayer) {
  WeaponSelection& store = OpenStore();
  // Weapons 1 and 7 are the free ones. With the loop over 2 to 6 below, the whole range is
  // checked, so a price changed to or from free shows up here.
  for (int weapon : {1, 7}) {
    EXPECT_FALSE(Lock(store, weapon).isLocked);
    EXPECT_EQ(PlayerPrefs::GetInt("Weapon" + std::to_string(weapon)), 1);
  }
  for (int weapon = 2; weapon <= 6; ++weapon) EXPECT_TRUE(Lock(store, weapon).isLocked) << weapon;
  // A free entry bought through code costs nothing, even with a price below zero.
  Lock(store, 1).price = -300;
  // If the negative price were charged, the balance would become 50 - (-300) = 350; the expected
  // 50 rules out that gain.
  PlayerPrefs::SetInt("TotalCoins", 50);
  store.BuyButtonPressed(1);
  EXPECT_EQ(Coins(), 50);
}

// A damaged store's negative balance shows as 0 and buys nothing; a purchase asked for in code
// beyond the balance is refused, the balance untouched.
TEST_F(Store, ANegativeOrShortBalanceBuysNothingAndShowsNoMinus) {
  engine::Debug::SetEcho(false);
  PlayerPrefs::SetInt("Weapon3", 0);
  // The lowest int is the hardest balance: taking even one coin off it would overflow, and it has
  // no positive counterpart to show in its place.
  PlayerPrefs::SetInt("TotalCoins", INT_MIN);
  WeaponSelection& store = OpenStore();
  EXPECT_EQ(CoinText(), "0");
  ASSERT_TRUE(drv::Tap("Store/WeaponList/Content/Weapon3/LockObj/PriceColumn/BuyButton"));
  EXPECT_EQ(PlayerPrefs::GetInt("Weapon3"), 0);
  // The balance is changed behind the open store, and Purchase is called on the lock itself, so
  // the refusal cannot come from the button or from the text on screen.
  PlayerPrefs::SetInt("TotalCoins", 10);
  Lock(store, 3).Purchase();
  EXPECT_EQ(PlayerPrefs::GetInt("Weapon3"), 0);
  EXPECT_EQ(Coins(), 10);
  engine::Debug::SetEcho(true);
}

TEST_F(Store, NextCarriesTheOwnedPreviewAndKeepsTheOldChoiceForALockedOne) {
  // Weapon 7 is free and so already owned, which makes it a valid earlier choice for the store to
  // open on.
  PlayerPrefs::SetInt("SelectedWeapon", 7);
  WeaponSelection& store = OpenStore();
  EXPECT_EQ(store.selectedWeapon, 7);
  ASSERT_TRUE(drv::Tap("Store/WeaponList/Content/Weapon4"));  // locked, previewed all the same
  // The stand gets 30 frames to bring up the previewed weapon before its number is read.
  Frames(30);
  EXPECT_EQ(store.PlayerWeapon->currentWeapon(), 4);
  ASSERT_TRUE(drv::Tap("Store/NextButton"));
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedWeapon"), 7);
  EXPECT_NE(drv::Find("LevelSelection"), nullptr);
  // These taps go unchecked because the last expectation covers them: had any of them missed, the
  // stored choice would still be 7 instead of 1.
  drv::Tap("LevelSelection/BackButton");
  drv::Tap("MainMenu/StoreButton");
  drv::Tap("Store/WeaponList/Content/Weapon1");
  drv::Tap("Store/NextButton");
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedWeapon"), 1);
}

TEST_F(Store, ForcedOfferForWeaponThreeScrollsBothBarsAndOthersLeaveThem) {
  // Weapon 3 is the one whose offer moves the bars; 4 stands for the others and shows that the
  // 0.876 is not applied to every offer.
  for (int weapon : {3, 4}) {
    SCOPED_TRACE(weapon);
    // Written before the load, because the offer opens by itself as the menu starts and not on a
    // tap.
    PlayerPrefs::SetInt("UnlockGun", weapon);
    Load("MainMenu");
    Frames(1);
    ASSERT_TRUE(drv::ForcedOfferOpen());
    auto& store = *Active().FindObjectOfType<WeaponSelection>();
    // Other weapons leave both bars where they were: the list at its top, the offer's at 0.
    auto* offerView = store.WeaponsToUnlockForcefullyObj->GetComponent<ui::ScrollRect>();
    EXPECT_FLOAT_EQ(store.ScrollBarForSelection->GetComponent<ui::Scrollbar>()->value(),
                    weapon == 3 ? 0.876f : 1.0f);
    EXPECT_FLOAT_EQ(offerView->verticalScrollbar->value(), weapon == 3 ? 0.876f : 0.0f);
    // With the view disabled and the list's bar not interactable, the player cannot scroll away
    // from the offered weapon.
    EXPECT_FALSE(offerView->enabled());
    EXPECT_FALSE(store.ScrollBarForSelection->GetComponent<ui::Scrollbar>()->interactable());
    // Entries are matched by weapon number, so the walk starts at 1; empty slots are skipped, and
    // of the rest only the offered weapon's entry may be active.
    for (int k = 1; k < static_cast<int>(store.WeaponsToUnlockForcefully.size()); ++k)
      if (store.WeaponsToUnlockForcefully[k]) {
        EXPECT_EQ(store.WeaponsToUnlockForcefully[k]->activeSelf(), k == weapon);
      }
  }
}

TEST_F(Store, ForcedOfferClosesWithOrWithoutTheCoins) {
  // Both outcomes clear "UnlockGun"; only the purchase, the warning and the log line depend on the
  // coins.
  for (const bool rich : {false, true}) {
    SCOPED_TRACE(rich);
    PlayerPrefs::SetInt("UnlockGun", 2);
    PlayerPrefs::SetInt("Weapon2", 0);
    PlayerPrefs::SetInt("TotalCoins", rich ? 100000 : 10);
    Load("MainMenu");
    Frames(1);
    // Capturing starts after the load, so the line looked for below can only come from the tap.
    engine::LogCapture log;
    ASSERT_TRUE(drv::Tap(
        "WeaponsToUnlockForcefullyObj/Card/Body/Viewport/Content/Offer2/LockObj/PriceColumn/BuyButton"));
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockGun"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Weapon2"), rich ? 1 : 0);
    EXPECT_EQ(drv::Find("NoCoinsWarning") != nullptr, !rich);
    EXPECT_EQ(log.Contains("What is i:2"), rich);
    EXPECT_FALSE(drv::ForcedOfferOpen());
    EXPECT_EQ(drv::Find("ForcedOfferBlocker"), nullptr);
    // The store stays in front, with the level grid waiting behind its next button.
    EXPECT_NE(drv::Find("Store"), nullptr);
    // With the coins there is no warning and the first half is already true; without them the
    // warning has to be closed by its own button.
    EXPECT_TRUE(drv::Find("NoCoinsWarning") == nullptr || drv::Tap("NoCoinsWarning/Card/Body/CloseButton"));
    EXPECT_TRUE(drv::Tap("Store/NextButton"));
    EXPECT_NE(drv::Find("LevelSelection"), nullptr);
    Load("MainMenu");
    EXPECT_FALSE(drv::ForcedOfferOpen()) << "an offer is made once";
  }
}

TEST_F(Store, DamagedUnlockGunOpensNoOffer) {
  // 77 lies past the last weapon, -3 below the first, 7 is owned from the start, and 0 is what a
  // closed offer leaves behind.
  for (int owed : {77, -3, 7, 0}) {
    SCOPED_TRACE(owed);
    PlayerPrefs::SetInt("UnlockGun", owed);
    Load("MainMenu");
    Frames(1);
    EXPECT_FALSE(drv::ForcedOfferOpen());
    EXPECT_NE(drv::Find("MainMenu"), nullptr);
    EXPECT_EQ(drv::Find("ForcedOfferBlocker"), nullptr);
  }
}

TEST_F(Store, ScriptedPlayerGetsPastTheForcedOfferToTheGrid) {
  PlayerPrefs::SetInt("UnlockGun", 5);
  // Ten coins do not cover the offered weapon, so the driver has to get through the refused
  // purchase as well as the offer.
  PlayerPrefs::SetInt("TotalCoins", 10);
  Load("MainMenu");
  Frames(1);
  ASSERT_TRUE(drv::ForcedOfferOpen());
  ASSERT_TRUE(drv::ResolveForcedOffer());
  EXPECT_NE(drv::Find("LevelSelection"), nullptr);
  EXPECT_EQ(PlayerPrefs::GetInt("UnlockGun"), 0);
  EXPECT_TRUE(drv::PlayLatestLevel());
  EXPECT_TRUE(RunUntilScene("GamePlay", 20));
}

TEST_F(Store, AFreshInstallsStandShowsTheWeaponEveryPlayerOwns) {
  WeaponSelection& store = OpenStore();  // nothing stored under "SelectedWeapon" yet
  Frames(30);
  EXPECT_EQ(store.PlayerWeapon->currentWeapon(), 1);
  engine::GameObject* stand = drv::Find("PlayerWeapon");
  ASSERT_NE(stand, nullptr);
  int shown = 0;
  // Each active model adds one, so an empty stand gives 0 and two models standing in each other
  // give 2; both fail.
  for (engine::Transform* model : stand->transform().children()) shown += model->gameObject().activeSelf();
  EXPECT_EQ(shown, 1) << "a model on the stand";
  ASSERT_TRUE(drv::Tap("Store/NextButton"));
  // Next stores the weapon that was shown by default, so the unset choice becomes a real 1.
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedWeapon"), 1);
}
