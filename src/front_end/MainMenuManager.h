#pragma once
// The main menu's panel flow: the main panel, level selection, store, profile, settings and exit
// dialogs; the click, sound and music switches and quality; the free-coins video; the menu's
// banner; and the forced weapon offer that a level asks for through "UnlockGun".
#include <vector>

#include "front_end/QualityChoice.h"
#include "front_end/StoreMenu.h"
#include "platform/ads/AdService.h"
#include "platform/engine/Component.h"
#include "platform/ui/Image.h"

namespace audio {
class AudioSource;
}

class CoinsController;
class WeaponSelection;

class MainMenuManager : public engine::Component, public StoreMenu {
 public:
  /// The coin display of the menu, refreshed after a rewarded video.
  CoinsController* coins = nullptr;
  /// The store, for the forced weapon offer.
  WeaponSelection* weaponSelection = nullptr;
  engine::GameObject* MainMenu = nullptr;
  engine::GameObject* SettingsDialog = nullptr;
  engine::GameObject* ProfileDialog = nullptr;
  engine::GameObject* LevelSelection = nullptr;
  engine::GameObject* WeaponSelection_Canvas = nullptr;
  /// Canvas of the main panel, the level selection panel and the dialogs.
  engine::GameObject* MainMenu_Canvas = nullptr;
  engine::GameObject* ExitDialogue = nullptr;
  /// Banner view of the menu, made with the component.
  ads::BannerViewHandle bannerView = 0;
  /// The background music that the music switch mutes.
  std::vector<audio::AudioSource*> BG_Music;
  /// The menu's click; the store plays it too.
  audio::AudioSource* buttonClickAudio = nullptr;
  /// Icons of the sound and music switches and their two pictures.
  ui::Image* Sound = nullptr;
  ui::Image* Music = nullptr;
  ui::Sprite On;
  ui::Sprite Off;
  /// The main panel's 低/中/高 buttons; the current quality's is marked.
  front_end::QualityChoice quality;
  /// Switch states; at every start of the menu they follow the stored loudness.
  bool MusicOn = true;
  bool SoundOn = true;
  /// Shown only while a forced weapon offer is open.
  std::vector<engine::GameObject*> DisableButtons;

  void ShowsBanner();
  void HidesBanner();
  /// Opens the store with only the weapon owed under "UnlockGun" on offer.
  void ForcefullyUnlockWeapon();
  /// Opens the profile while no avatar has ever been stored.
  void AvatarSelection();
  void PlayButtonClick();
  void BackToMainMenu();
  void StoreButtonPressed();
  void BackToMainFromStore();
  void Store_NextButtonPressed();
  void OpenProfile();
  void CloseProfile();
  void SettingsButtonPressed();
  void CloseSettings();
  /// Opens the exit dialog and asks for the exit interstitial at once.
  void ExitButtonPressed();
  void Exit_YesButtonPressed();
  void FreeCoinsButtonPressed();
  /// A rewarded video was watched to the end: 300 coins.
  void OnSuccessVideoShown();
  void SoundButtonPressed();
  void MusicButtonPressed();
  /// Quality buttons, each with its level (0 to 5); only the level is set, nothing is rebuilt.
  void QualityButtonPressed(int i);
  /// Sets both switches and the music from the loudness the player hears, and marks the quality.
  void RefreshSwitches();
  /// A tester's shortcut: adds 5000000 coins (it deletes nothing).
  void DeleteAllPrefs();
  void PlayClickSound();
  /// The store's answers (StoreMenu).
  void Click() override;
  void ForcedOfferDone() override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Whether "UnlockGun" holding `weapon` asks for a forced offer that can be made.
  bool OwesWeapon(int weapon) const;
  ads::AdService::HandlerToken rewardedVideoHandler_ = 0;
};
