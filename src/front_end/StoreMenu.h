#pragma once
// The menu as the weapon store sees it. The menu drives the store (it opens it and its forced
// offer), so the store answers only through this face, which MainMenuManager wears.
class StoreMenu {
 public:
  /// The menu's click; the store plays it too.
  virtual void Click() = 0;
  /// The forced weapon offer was answered: the buttons shown only while it was open go, and the
  /// menu moves on to the level selection.
  virtual void ForcedOfferDone() = 0;

 protected:
  ~StoreMenu() = default;
};
