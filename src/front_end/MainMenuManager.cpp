/*
 * Runs the main menu by switching panels and two canvases on and off, pays for rewarded videos and
 * keeps the sound switches in step with the settings. Awake creates the banner view that Start
 * then shows. Start also registers the video handler and chooses between a forced weapon offer,
 * the store a level asked for and the plain menu. Store handlers swap the two canvases, while most
 * others swap panels around MainMenu. OnDestroy takes back the registration and the banner.
 */
#include "front_end/MainMenuManager.h"

#include <utility>

#include "front_end/CamMovementForSelection.h"
#include "front_end/CoinsController.h"
#include "front_end/GameSettings.h"
#include "front_end/WeaponSelection.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Scrollbar.h"
#include "progress/Coins.h"
#include "progress/MyGameManager.h"
#include "progress/PrefKeys.h"

namespace {
constexpr int kBannerPlacement = 0;
constexpr int kExitInterstitialPlacement = 0;
constexpr int kFreeCoinsVideoPlacement = 0;
constexpr int kCoinsPerVideo = 300;
constexpr int kTesterCoins = 5000000;

void ShowAll(const std::vector<engine::GameObject*>& objects, bool show) {
  for (engine::GameObject* object : objects)
    if (object) object->SetActive(show);
}
}  // namespace

void MainMenuManager::Awake() { bannerView = ads::AdService::Instance().CreateBannerView(); }

void MainMenuManager::Start() {
  // Weapons 1 and 7 are marked owned at every menu start, before OwesWeapon reads the same keys,
  // so neither can be forced on the player as an offer.
  storage::PlayerPrefs::SetInt(PrefKeys::Weapon(1), 1);
  storage::PlayerPrefs::SetInt(PrefKeys::Weapon(7), 1);
  engine::Time::timeScale = 1.0f;
  RefreshSwitches();
  ShowsBanner();
  // The registration lives exactly as long as this menu, so a menu that is gone never pays.
  rewardedVideoHandler_ =
      ads::AdService::Instance().AddRewardedVideoCompletedHandler([this] { OnSuccessVideoShown(); });
  // A level's store button asks for the store; a weapon the next level needs still comes first.
  const bool storeAsked = std::exchange(MyGameManager::Instance().StoreAsked, false);
  // The store request has been cleared by now. When a weapon is owed the request is dropped, not
  // kept for later, and the offer opens the store itself.
  if (OwesWeapon(storage::PlayerPrefs::GetInt(PrefKeys::kUnlockGun))) {
    ForcefullyUnlockWeapon();
    weaponSelection->WeaponsToUnlockForcefullyObj->SetActive(true);
  } else {
    ShowAll(DisableButtons, false);
    weaponSelection->WeaponsToUnlockForcefullyObj->SetActive(false);
    if (storeAsked) StoreButtonPressed();
  }
}

bool MainMenuManager::OwesWeapon(int weapon) const {
  // Zero or less means no weapon is owed and returns without a log line; the refusals below are
  // logged.
  if (weapon <= 0) return false;
  // A damaged store can name a weapon the store does not sell, or one already owned: an offer
  // for it could not be closed, or would charge for a weapon the player has. It is ignored.
  const char* problem = !weaponSelection->HasForcedOffer(weapon)                      ? "is not on offer"
                        : storage::PlayerPrefs::GetInt(PrefKeys::Weapon(weapon)) == 1 ? "is already owned"
                                                                                      : nullptr;
  if (problem) engine::Debug::Log("UnlockGun " + std::to_string(weapon) + " " + problem + "; no offer opens");
  return problem == nullptr;
}

void MainMenuManager::OnDestroy() {
  // The handler captures this menu, so a video completed after its destruction would call into a
  // dead object if it stayed registered.
  ads::AdService::Instance().RemoveRewardedVideoCompletedHandler(rewardedVideoHandler_);
  ads::AdService::Instance().HideBanner(bannerView);
}

void MainMenuManager::ShowsBanner() { ads::AdService::Instance().ShowBanner(kBannerPlacement, bannerView); }

void MainMenuManager::HidesBanner() { ads::AdService::Instance().HideBanner(bannerView); }

void MainMenuManager::ForcefullyUnlockWeapon() {
  StoreButtonPressed();
  // These objects stay visible while the offer runs; ForcedOfferDone hides them again, as does a
  // start without an offer.
  ShowAll(DisableButtons, true);
  weaponSelection->WeaponsToUnlockForcefullyObj->SetActive(true);
  if (auto* bar = weaponSelection->ScrollBarForSelection->GetComponent<ui::Scrollbar>())
    bar->SetInteractable(false);
  weaponSelection->ForcefullyBuyWeapon();
  if (auto* cam = scene().FindObjectOfType<CamMovementForSelection>()) cam->Set_Rotation();
}

void MainMenuManager::AvatarSelection() {
  // Only the presence of the key counts, not its value: once an avatar has been stored, the
  // profile dialog no longer opens from here.
  if (storage::PlayerPrefs::HasKey(PrefKeys::kSelectedAvatar)) return;
  ProfileDialog->SetActive(true);
  MainMenu->SetActive(false);
}

void MainMenuManager::PlayButtonClick() {
  MainMenu->SetActive(false);
  LevelSelection->SetActive(true);
}

// MainMenu_Canvas is left as it is, so the way back from the store, which hides that canvas, is
// BackToMainFromStore.
void MainMenuManager::BackToMainMenu() {
  Click();
  MainMenu->SetActive(true);
  LevelSelection->SetActive(false);
  WeaponSelection_Canvas->SetActive(false);
}

// Start also comes through here, for an offer or a level's request, so the click can sound without
// a press.
void MainMenuManager::StoreButtonPressed() {
  engine::Time::timeScale = 1.0f;
  Click();
  WeaponSelection_Canvas->SetActive(true);
  MainMenu_Canvas->SetActive(false);
}

void MainMenuManager::BackToMainFromStore() {
  Click();
  WeaponSelection_Canvas->SetActive(false);
  MainMenu_Canvas->SetActive(true);
}

void MainMenuManager::Store_NextButtonPressed() {
  WeaponSelection_Canvas->SetActive(false);
  MainMenu_Canvas->SetActive(true);
  // Opening the store hides the canvas but leaves the MainMenu panel active, so without this line
  // it would stay active alongside the level grid.
  MainMenu->SetActive(false);
  LevelSelection->SetActive(true);
}

void MainMenuManager::OpenProfile() {
  Click();
  MainMenu->SetActive(false);
  SettingsDialog->SetActive(false);
  LevelSelection->SetActive(false);
  // The profile can be opened from the store as well; only then is the main canvas hidden and the
  // two canvases have to be swapped.
  if (!MainMenu_Canvas->activeSelf()) {
    MainMenu_Canvas->SetActive(true);
    WeaponSelection_Canvas->SetActive(false);
  }
  ProfileDialog->SetActive(true);
}

void MainMenuManager::CloseProfile() {
  Click();
  ProfileDialog->SetActive(false);
  MainMenu->SetActive(true);
}

void MainMenuManager::SettingsButtonPressed() {
  Click();
  SettingsDialog->SetActive(true);
  MainMenu->SetActive(false);
}

void MainMenuManager::CloseSettings() {
  Click();
  SettingsDialog->SetActive(false);
  MainMenu->SetActive(true);
  RefreshSwitches();  // the dialog's sliders may have changed both loudnesses
}

void MainMenuManager::ExitButtonPressed() {
  Click();
  // Only opens the question; the game quits in Exit_YesButtonPressed.
  ExitDialogue->SetActive(true);
  ads::AdService::Instance().ShowInterstitial(kExitInterstitialPlacement);
}

void MainMenuManager::Exit_YesButtonPressed() {
  Click();
  engine::Application::Quit();
}

// Pays nothing itself. The coins come through OnSuccessVideoShown once the ad service reports the
// video completed.
void MainMenuManager::FreeCoinsButtonPressed() {
  ads::AdService::Instance().ShowRewardedVideo(kFreeCoinsVideoPlacement);
}

// The handler is not told which video finished, so each completion reported while the menu is
// registered adds 300 coins. The display is redrawn after the balance has changed.
void MainMenuManager::OnSuccessVideoShown() {
  AddCoins(kCoinsPerVideo);
  coins->DisplayCoins();
}

// The switches show the stored loudness (the settings' sliders set it too), so they always agree
// with what the player hears.
void MainMenuManager::RefreshSwitches() {
  // Sound is judged by the live listener and music by the stored value. Anything above zero counts
  // as on, so a volume of 0.01 still shows the On sprite.
  SoundOn = audio::AudioListener::volume > 0.0f;
  MusicOn = GameSettings::MusicVolume() > 0.0f;
  if (Sound) Sound->sprite = SoundOn ? On : Off;
  if (Music) Music->sprite = MusicOn ? On : Off;
  for (audio::AudioSource* music : BG_Music)
    if (music) music->volume = GameSettings::MusicVolume();
  quality.Show();
}

// The loudness before muting is not remembered: from 0.4, one press gives 0 and the next gives 1.
void MainMenuManager::SoundButtonPressed() {
  GameSettings::SetSoundVolume(audio::AudioListener::volume > 0.0f ? 0.0f : 1.0f);
  RefreshSwitches();
}

void MainMenuManager::MusicButtonPressed() {
  GameSettings::SetMusicVolume(GameSettings::MusicVolume() > 0.0f ? 0.0f : 1.0f);
  // Needed for more than the sprite: SetMusicVolume only stores, and this call brings the new
  // volume to the playing sources.
  RefreshSwitches();
}

void MainMenuManager::QualityButtonPressed(int i) {
  // An index outside the quality levels is refused there, leaving the current level in place.
  GameSettings::SetQuality(i);
  quality.Show();
}

// Deletes nothing: it adds 5000000 coins to the balance.
void MainMenuManager::DeleteAllPrefs() { AddCoins(kTesterCoins); }

void MainMenuManager::PlayClickSound() {}

// Hides what the offer had shown and selects the level grid; both canvases stay as they are.
void MainMenuManager::ForcedOfferDone() {
  ShowAll(DisableButtons, false);
  PlayButtonClick();
}

void MainMenuManager::Click() {
  if (buttonClickAudio) buttonClickAudio->Play();
}
