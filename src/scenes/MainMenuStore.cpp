// The weapon store canvas: the scrolling list of weapons 1 to 7 with prices, locks, buy buttons
// and power bars, the coins, the next and back buttons, the not-enough-coins warning and the
// forced offer of a weapon a level asked for.
#include <algorithm>
#include <array>

#include "front_end/CoinsController.h"
#include "front_end/LockController.h"
#include "front_end/MainMenuManager.h"
#include "front_end/WeaponPower.h"
#include "front_end/WeaponSelection.h"
#include "front_end/Widgets.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/MainMenuArt.h"
#include "scenes/MainMenuParts.h"

namespace scenes {
namespace w = front_end::widgets;

namespace {

// One weapon's row in the store. Damage and fire rate are drawn on bars that run from 0 to 100, so
// they must stay within that range. The price is shown on the lock and also decides whether the
// weapon gets a forced offer: BuildStore makes one only for a price above 0.
struct WeaponListing {
  const char* name;
  int price;  // coins; 0 is free
  int damage;
  int fireRate;
};
// By weapon index; weapons 1 and 7 are free.
constexpr std::array<WeaponListing, 8> kListings{{{"", 0, 0, 0},
                                                  {"手枪", 0, 20, 35},
                                                  {"冲锋枪", 2000, 25, 90},
                                                  {"霰弹枪", 4000, 75, 20},
                                                  {"突击步枪", 7000, 45, 75},
                                                  {"战斗步枪", 10000, 60, 55},
                                                  {"火箭筒", 15000, 100, 10},
                                                  {"卡宾枪", 0, 40, 65}}};
// Slot 0 of the table is an empty entry, so a weapon's number is its index and no subtraction is
// needed.
constexpr int kFirstWeapon = 1;
// Must stay the last index of kListings, because the loops below read the table up to and
// including it. A new weapon needs both a new row and a higher value here.
constexpr int kLastWeapon = 7;
// The distance from one entry to the next, not the entry's own height: entries are 138 tall, so 12
// units remain between neighbours.
constexpr float kEntryHeight = 150.0f;
constexpr glm::vec2 kEntrySize{550.0f, 138.0f};

// Adds a caption, a bar and a number on one line, with y measured down from the entry's top. The
// caption also names the three objects.
void PowerRow(engine::Scene& scene, engine::Transform* entry, const char* caption, int value, float y) {
  w::Label(scene, entry, std::string(caption) + "Caption", w::At({0.0f, 1.0f}, {220.0f, y}, {56.0f, 30.0f}),
           caption, 20, w::palette::kMutedText, ui::TextAnchor::MiddleLeft);
  ui::Slider* bar =
      w::HorizontalSlider(scene, entry, std::string(caption) + "Bar",
                          w::At({0.0f, 1.0f}, {300.0f, y}, {100.0f, 12.0f}), 0.0f, 100.0f, false);
  bar->GetComponent<ui::Image>()->raycastTarget = false;  // shows a level; the entry takes the tap
  auto* power = bar->gameObject().AddComponent<WeaponPower>();
  // The slider and the number label are both created without the value. WeaponPower is given the
  // value and the two widgets and is what links them, so a change to a weapon's figures belongs in
  // kListings and not here.
  power->Value = value;
  power->power = bar;
  power->PowerText =
      w::Label(scene, entry, std::string(caption) + "Value", w::At({0.0f, 1.0f}, {392.0f, y}, {66.0f, 30.0f}),
               "", 20, w::palette::kText, ui::TextAnchor::MiddleRight);
}

// The lock of an entry: the price, a dim cover with a padlock and the buy button on it.
LockController* Lock(engine::Scene& scene, engine::Transform* entry, int weapon, std::function<void()> buy) {
  // Sits on the entry itself and not on the cover, so it stays active when the cover is switched
  // off. The prefix and id together tell the weapons apart; the store entry and the forced offer
  // of one weapon use the same pair, and so describe the same lock.
  auto* lock = entry->gameObject().AddComponent<LockController>();
  lock->prefix = "Weapon";
  lock->id = weapon;
  // Free weapons get a lock component as well, with price 0, so each entry is built the same way.
  lock->price = kListings[static_cast<std::size_t>(weapon)].price;
  engine::GameObject* cover = w::Element(scene, entry, "LockObj", w::Fill());
  // The shade takes the left 78 percent of the entry and the price column the rest, about 429 and
  // 121 units of 550. It ignores taps, so a locked weapon can still be selected for preview by
  // tapping its row.
  w::Panel(scene, &cover->transform(), "Shade", w::Span({0.0f, 0.0f}, {0.78f, 1.0f}),
           {0.0f, 0.0f, 0.0f, 0.45f})
      ->raycastTarget = false;
  w::Panel(scene, &cover->transform(), "Padlock", w::At({0.0f, 0.5f}, {100.0f, 4.0f}, {52.0f, 52.0f}),
           w::palette::kText, art::Padlock())
      ->raycastTarget = false;
  ui::Image* column = w::Panel(scene, &cover->transform(), "PriceColumn",
                               w::Span({0.78f, 0.0f}, {1.0f, 1.0f}), {0.12f, 0.15f, 0.21f, 1.0f});
  // The column ignores taps too; on the cover only the buy button takes them, and a tap beside it
  // goes to the entry.
  column->raycastTarget = false;
  w::Panel(scene, &column->transform(), "CoinIcon", w::At({0.0f, 1.0f}, {16.0f, -38.0f}, {24.0f, 24.0f}),
           w::palette::kText, art::Coin())
      ->raycastTarget = false;
  lock->priceText =
      w::Label(scene, &column->transform(), "Price", w::At({0.0f, 1.0f}, {66.0f, -38.0f}, {76.0f, 30.0f}), "",
               22, w::palette::kGold, ui::TextAnchor::MiddleLeft);
  // The purchase action comes from the caller, because a store entry and a forced offer call
  // different methods of WeaponSelection.
  w::TextButton(scene, &column->transform(), "BuyButton", w::At({0.5f, 0.0f}, {0.0f, 34.0f}, {100.0f, 48.0f}),
                "购买", 24, w::palette::kConfirm, std::move(buy));
  // Shade, padlock, price and buy button are all children of the cover, so switching this one
  // object off removes the whole lock.
  lock->LockObj = cover;
  return lock;
}

// Builds one row of the list as a button that selects the weapon, with the buy button nested
// inside it. The children are added from back to front, so their order matters: hover frame, inner
// face, contents, then the lock cover over them all.
engine::GameObject* StoreEntry(engine::Scene& scene, engine::Transform* content, WeaponSelection* store,
                               int weapon) {
  const WeaponListing& listing = kListings[static_cast<std::size_t>(weapon)];
  // Entries hang down from the top of the content, each centred in its 150 unit slot. Weapon 1
  // sits at y = -75, weapon 3 at -375 and weapon 7 at -975, whose slot ends at -1050, the
  // content's full height.
  w::Frame frame =
      w::At({0.5f, 1.0f}, {0.0f, -kEntryHeight * (weapon - kFirstWeapon) - kEntryHeight / 2.0f}, kEntrySize);
  ui::Button* entry =
      w::TextButton(scene, content, "Weapon" + std::to_string(weapon), frame, "", 20,
                    {0.10f, 0.13f, 0.19f, 1.0f}, [store, weapon] { store->SelectWeapon(weapon); });
  engine::Transform* root = &entry->transform();
  // The highlight is a full size accent panel. The inner panel, added next and inset by 4, covers
  // all but a thin border of it, so swapping the two would flood the entry with the accent colour.
  ui::Image* hover = w::Panel(scene, root, "Hover", w::Fill(), w::palette::kAccent);
  hover->raycastTarget = false;
  w::Panel(scene, root, "Inner", w::Fill(4.0f), {0.10f, 0.13f, 0.19f, 1.0f})->raycastTarget = false;
  w::Panel(scene, root, "Icon", w::At({0.0f, 0.5f}, {100.0f, 4.0f}, {170.0f, 64.0f}), w::palette::kText,
           art::WeaponIcon(weapon))
      ->raycastTarget = false;
  w::Label(scene, root, "Name", w::At({0.0f, 1.0f}, {315.0f, -30.0f}, {210.0f, 36.0f}), listing.name, 28,
           w::palette::kText, ui::TextAnchor::MiddleLeft);
  PowerRow(scene, root, "伤害", listing.damage, -76.0f);
  PowerRow(scene, root, "射速", listing.fireRate, -108.0f);
  // This label is made for each weapon, owned or not. The opaque price column of the lock lies
  // over the same right end and is added later, so the label can only be seen once the cover is
  // off.
  w::Label(scene, root, "Owned", w::At({1.0f, 0.5f}, {-60.0f, 0.0f}, {100.0f, 36.0f}), "已拥有", 22,
           {0.45f, 0.85f, 0.55f, 1.0f});
  LockController* lock = Lock(scene, root, weapon, [store, weapon] { store->BuyButtonPressed(weapon); });
  // The lock controller also gets the highlight. It is set only for list entries; ForcedEntry
  // leaves Hover unset, so code that uses it must allow for null.
  lock->Hover = &hover->gameObject();
  return &entry->gameObject();
}

// A reduced entry for the offer dialog: a plain panel with no selection, bars or highlight, where
// buying is the one action. The offers all share the centre position, so they start inactive and
// only the one that is needed should be switched on; two at once would overlap.
engine::GameObject* ForcedEntry(engine::Scene& scene, engine::Transform* content, WeaponSelection* store,
                                int weapon) {
  const WeaponListing& listing = kListings[static_cast<std::size_t>(weapon)];
  ui::Image* entry = w::Panel(scene, content, "Offer" + std::to_string(weapon),
                              w::At({0.5f, 0.5f}, {0.0f, 0.0f}, kEntrySize), {0.10f, 0.13f, 0.19f, 1.0f});
  engine::Transform* root = &entry->transform();
  w::Panel(scene, root, "Icon", w::At({0.0f, 0.5f}, {100.0f, 4.0f}, {170.0f, 64.0f}), w::palette::kText,
           art::WeaponIcon(weapon))
      ->raycastTarget = false;
  w::Label(scene, root, "Name", w::At({0.0f, 1.0f}, {315.0f, -40.0f}, {210.0f, 40.0f}), listing.name, 32,
           w::palette::kGold, ui::TextAnchor::MiddleLeft);
  w::Label(scene, root, "Why", w::At({0.0f, 1.0f}, {315.0f, -90.0f}, {210.0f, 56.0f}), "下一关必须使用此武器",
           20, w::palette::kMutedText, ui::TextAnchor::MiddleLeft);
  // Added last so that its cover draws over the icon, but its price column starts at 429, past the
  // end of the name and reason labels at 420.
  Lock(scene, root, weapon, [store, weapon] { store->Forcefully_BuyButtonPressed(weapon); });
  entry->gameObject().SetActive(false);
  return &entry->gameObject();
}

// A dialog over the whole store that keeps taps from what lies below.
engine::Transform* Overlay(engine::Scene& scene, engine::Transform* canvas, const char* name, glm::vec2 size,
                           const char* title, engine::GameObject*& overlay) {
  // The dimmed panel spans the canvas and is left as a tap target, which is what keeps presses
  // from the store underneath. The overlay parameter receives this panel, the object to show and
  // hide, while the returned transform is the card on which the contents go.
  ui::Image* dim = w::Panel(scene, canvas, name, w::Fill(), w::palette::kDim);
  overlay = &dim->gameObject();
  // Gives the dialog a focus scope of its own; callers add the buttons to it afterwards, as the
  // warning does with its cancel button.
  overlay->AddComponent<ui::FocusScope>();
  return w::Card(scene, &dim->transform(), "Card", w::At({0.5f, 0.5f}, {0.0f, 0.0f}, size), title);
}

}  // namespace

// Needs the manager and storeCanvas in parts, and sets parts.store for the code that follows.
// Three layers go on the canvas after the store itself, each above the one before: the blocker,
// the forced offer and the coin warning. The warning has to be last, since it may be needed while
// an offer is open.
void BuildStore(engine::Scene& scene, MainMenuParts& parts) {
  MainMenuManager* mm = parts.manager;
  engine::Transform* canvas = parts.storeCanvas;
  engine::GameObject* storeObject = w::Element(scene, canvas, "Store", w::Fill());
  auto* store = storeObject->AddComponent<WeaponSelection>();
  parts.store = store;
  // The store controller and the manager point at each other; the other half of the link is made
  // in BuildMainMenu.
  store->mm = mm;
  engine::Transform* root = &storeObject->transform();

  w::Label(scene, root, "Title", w::At({0.5f, 1.0f}, {0.0f, -50.0f}, {600.0f, 64.0f}), "武器商店", 44,
           w::palette::kGold);
  ui::Button* back =
      w::TextButton(scene, root, "BackButton", w::At({0.0f, 1.0f}, {110.0f, -50.0f}, {180.0f, 64.0f}),
                    "‹ 返回", 28, w::palette::kButton, [mm] { mm->BackToMainFromStore(); });
  // The store has a CoinsController apart from the main panel's, so after a purchase each badge
  // depends on its own controller for a refresh.
  auto* coins = storeObject->AddComponent<CoinsController>();
  coins->coinsText.push_back(CoinBadge(scene, root, w::At({1.0f, 1.0f}, {-140.0f, -50.0f}, {220.0f, 64.0f})));
  store->coins = coins;

  // The weapon list: a clipped view, its content and the scroll bar beside it.
  ui::Image* view =
      w::Panel(scene, root, "WeaponList", w::At({0.0f, 0.5f}, {320.0f, -20.0f}, {570.0f, 540.0f}),
               {0.0f, 0.0f, 0.0f, 0.35f});
  // Clips the entries to the view. The list is taller than the view, and without the mask the
  // lower rows would draw over the rest of the screen.
  view->gameObject().AddComponent<ui::RectMask2D>();
  auto* scroll = view->gameObject().AddComponent<ui::ScrollRect>();
  scroll->horizontal = false;
  // The content is stretched across the view and pinned to its top edge, with the pivot at the top
  // so that its height extends downwards. A width of 0 means nothing is added to the stretched
  // width. Seven slots of 150 give a height of 1050 in a view of 540, so 510 units can be
  // scrolled.
  w::Frame contentFrame = w::Span({0.0f, 1.0f}, {1.0f, 1.0f});
  contentFrame.pivot = {0.5f, 1.0f};
  contentFrame.size = {0.0f, kEntryHeight * (kLastWeapon - kFirstWeapon + 1)};
  engine::GameObject* content = w::Element(scene, &view->transform(), "Content", contentFrame);
  scroll->content = content->GetComponent<ui::RectTransform>();
  // The bar is a child of the store root and not of the view; inside the view it would be clipped
  // by the mask.
  ui::Scrollbar* bar = w::VerticalScrollbar(scene, root, "ScrollBarForSelection",
                                            w::At({0.0f, 0.5f}, {622.0f, -20.0f}, {16.0f, 540.0f}));
  scroll->verticalScrollbar = bar;
  store->ScrollBarForSelection = &bar->gameObject();
  // Eight slots for seven weapons: slot 0 stays null so that the list can be indexed by weapon
  // number, and a loop over it must skip that slot.
  store->Weapons.assign(kLastWeapon + 1, nullptr);
  for (int weapon = kFirstWeapon; weapon <= kLastWeapon; ++weapon)
    store->Weapons[static_cast<std::size_t>(weapon)] =
        StoreEntry(scene, &content->transform(), store, weapon);

  w::Label(scene, root, "Hint", w::At({1.0f, 0.0f}, {-330.0f, 150.0f}, {580.0f, 36.0f}),
           "点选武器即可预览，拥有后点“出战”携带", 22, w::palette::kMutedText);
  // The store controller acts first, on the current selection, and only then does the manager move
  // on from the store.
  ui::Button* next =
      w::TextButton(scene, root, "NextButton", w::At({1.0f, 0.0f}, {-200.0f, 76.0f}, {300.0f, 72.0f}),
                    "出战 ›", 34, w::palette::kConfirm, [store, mm] {
                      store->NextButtonPressed();
                      mm->Store_NextButtonPressed();
                    });
  // The store has one list and no tabs: the shoulder buttons and the wheel off the list step
  // the previewed weapon.
  auto* focus = storeObject->AddComponent<ui::FocusScope>();
  focus->PreferFocus({next});
  focus->cancelButton = back;
  // Steps are held at the ends and do not wrap: from weapon 7 a step of 1 gives 8, which is
  // clamped to 7 and selects the same weapon again.
  focus->page = [store](int step) {
    store->SelectWeapon(std::clamp(store->selectedWeapon + step, kFirstWeapon, kLastWeapon));
  };

  // While a forced offer is open nothing else of the store takes a tap.
  ui::Image* blocker = w::Panel(scene, canvas, "ForcedOfferBlocker", w::Fill(), {0.0f, 0.0f, 0.0f, 0.0f});
  mm->DisableButtons = {&blocker->gameObject()};

  engine::GameObject* offer = nullptr;
  engine::Transform* offerCard =
      Overlay(scene, canvas, "WeaponsToUnlockForcefullyObj", {720.0f, 400.0f}, "解锁新武器", offer);
  // The scroll component sits on the full screen overlay, so it needs an explicit viewport, set
  // below; the weapon list sets none because there the scroll component is on the view itself.
  auto* offerScroll = offer->AddComponent<ui::ScrollRect>();
  offerScroll->horizontal = false;
  engine::GameObject* offerViewport =
      w::Element(scene, offerCard, "Viewport", w::Span({0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f));
  // The viewport is stretched over the card, so a negative sizeDelta shrinks it: 720 by 400
  // becomes 680 by 296. Moving it down by 32 splits the spare height into 84 above, for the title,
  // and 20 below.
  offerViewport->GetComponent<ui::RectTransform>()->sizeDelta = {-40.0f, -104.0f};
  offerViewport->GetComponent<ui::RectTransform>()->anchoredPosition = {0.0f, -32.0f};
  offerViewport->AddComponent<ui::RectMask2D>();
  engine::GameObject* offerContent = w::Element(scene, &offerViewport->transform(), "Content", w::Fill());
  offerScroll->viewport = offerViewport->GetComponent<ui::RectTransform>();
  offerScroll->content = offerContent->GetComponent<ui::RectTransform>();
  // Height and vertical offset repeat the viewport's 296 and -32, so a change to one has to be
  // made to the other.
  offerScroll->verticalScrollbar = w::VerticalScrollbar(
      scene, offerCard, "OfferScrollbar", w::At({1.0f, 0.5f}, {-14.0f, -32.0f}, {8.0f, 296.0f}));
  store->WeaponsToUnlockForcefullyObj = offer;
  // Indexed by weapon number like Weapons, but with more gaps: only weapons 2 to 6 have a price,
  // so slots 0, 1 and 7 stay null. Check an entry before using it.
  store->WeaponsToUnlockForcefully.assign(kLastWeapon + 1, nullptr);
  for (int weapon = kFirstWeapon; weapon <= kLastWeapon; ++weapon)
    if (kListings[static_cast<std::size_t>(weapon)].price > 0)
      store->WeaponsToUnlockForcefully[static_cast<std::size_t>(weapon)] =
          ForcedEntry(scene, &offerContent->transform(), store, weapon);

  engine::GameObject* warning = nullptr;
  engine::Transform* warningCard =
      Overlay(scene, canvas, "NoCoinsWarning", {560.0f, 300.0f}, "金币不足", warning);
  w::Label(scene, warningCard, "Message", w::At({0.5f, 0.5f}, {0.0f, 0.0f}, {480.0f, 90.0f}),
           "金币不够购买这把武器。\n赢得关卡或观看视频即可获得金币。", 24);
  // The close button is also the cancel action, so Escape dismisses the warning. The handler
  // copies the pointer, which is sound only because Overlay has already filled it in.
  warning->GetComponent<ui::FocusScope>()->cancelButton =
      w::TextButton(scene, warningCard, "CloseButton", w::At({0.5f, 0.0f}, {0.0f, 50.0f}, {200.0f, 60.0f}),
                    "知道了", 28, w::palette::kButton, [warning] { warning->SetActive(false); });
  store->NoCoinsWarning = warning;
}

}  // namespace scenes
