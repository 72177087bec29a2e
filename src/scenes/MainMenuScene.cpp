/*
 * Assembles the menu scene in one pass: sounds and canvases first, then the controllers, then the
 * panels and dialogs, and last the links between them. A local MainMenuParts carries the shared
 * pointers: each builder reads what earlier steps stored, and BuildStore adds the store controller
 * to it. The returned panels are stored in MainMenuManager, whose methods the buttons call.
 * Everything is built active, and the screens other than the main panel are switched off at the
 * end.
 */
#include "scenes/MainMenuScene.h"

#include "front_end/CoinsController.h"
#include "front_end/MainMenuController.h"
#include "front_end/MainMenuManager.h"
#include "front_end/SettingsController.h"
#include "front_end/UserProfileController.h"
#include "front_end/WeaponSelection.h"
#include "front_end/Widgets.h"
#include "platform/ads/AdOverlay.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/engine/Scene.h"
#include "platform/ui/EventSystem.h"
#include "scenes/MainMenuArt.h"
#include "scenes/MainMenuParts.h"
#include "scenes/SettingsDialog.h"
#include "scenes/Shortcuts.h"

namespace scenes {
namespace w = front_end::widgets;

namespace {

// The loop flag also decides playOnAwake: the looping menu music starts by itself, while the click
// sound stays silent until something plays it.
audio::AudioSource* Sound(engine::Scene& scene, const char* name, const char* clip, bool loop) {
  auto* source = scene.CreateObject(name)->AddComponent<audio::AudioSource>();
  source->clip = audio::Clips::Get(clip);
  source->loop = loop;
  source->playOnAwake = loop;
  return source;
}

}  // namespace

void BuildMainMenu(engine::Scene& scene) {
  AddShortcuts(scene);
  engine::GameObject* events = scene.CreateObject("EventSystem");
  events->AddComponent<ui::EventSystem>();
  // This struct is gone when the function returns, so handlers must capture the pointers taken out
  // of it, as the builders do, and not a reference to parts.
  MainMenuParts parts;
  parts.click = Sound(scene, "ButtonClick", "button_click", false);
  audio::AudioSource* music = Sound(scene, "BackgroundMusic", "menu_music", true);

  engine::GameObject* menuCanvas = w::CanvasRoot(scene, "MainMenu_Canvas", 0);
  engine::GameObject* storeCanvas = w::CanvasRoot(scene, "WeaponSelection_Canvas", 0);
  parts.menuCanvas = &menuCanvas->transform();
  parts.storeCanvas = &storeCanvas->transform();
  w::Panel(scene, parts.menuCanvas, "Backdrop", w::Fill(), w::palette::kText, art::Backdrop());
  // The store has no backdrop: its preview camera paints the screen behind it.

  engine::GameObject* managerObject = scene.CreateObject("MainMenuManager");
  parts.manager = managerObject->AddComponent<MainMenuManager>();
  engine::GameObject* controllerObject = scene.CreateObject("MainMenuController");
  parts.controller = controllerObject->AddComponent<MainMenuController>();
  controllerObject->AddComponent<audio::AudioSource>()->clip = audio::Clips::Get("button_click");
  parts.profile = scene.CreateObject("UserProfile")->AddComponent<UserProfileController>();
  // Filled in index order, so entry i is the same picture as the dialog's button i, whose handler
  // passes i to AvatarSelection.
  for (int i = 0; i < art::kAvatarCount; ++i) parts.profile->avatar.push_back(art::Avatar(i));

  MainMenuManager& mm = *parts.manager;
  // The main panel comes first because it puts the badge's avatar at the front of the profile's
  // list. Later children of the canvas also draw over earlier ones, so the dialogs must follow the
  // two panels to appear on top of them.
  mm.MainMenu = BuildMainPanel(scene, parts);
  mm.LevelSelection = BuildLevelGrid(scene, parts);
  mm.ProfileDialog = BuildProfileDialog(scene, parts);
  parts.settings =
      BuildSettingsDialog(scene, parts.menuCanvas, [manager = parts.manager] { manager->CloseSettings(); });
  mm.SettingsDialog = &parts.settings->gameObject();
  mm.ExitDialogue = BuildExitDialog(scene, parts);
  // Sets parts.store, which is null until now; the manager's weaponSelection below relies on it.
  BuildStore(scene, parts);
  BuildStorePreview(scene, parts);

  mm.weaponSelection = parts.store;
  mm.MainMenu_Canvas = menuCanvas;
  mm.WeaponSelection_Canvas = storeCanvas;
  mm.BG_Music = {music};
  // Takes its value from the manager's list, so the line above must run first or the settings
  // dialog would get no music to control.
  parts.settings->music = mm.BG_Music;
  mm.buttonClickAudio = parts.click;
  mm.On = art::SwitchOn();
  mm.Off = art::SwitchOff();
  mm.MusicOn = true;
  mm.SoundOn = true;

  // The menu starts on the main panel; every other screen waits hidden.
  mm.LevelSelection->SetActive(false);
  // Hiding waits until the screens are built and linked. A new dialog needs its own line here, or
  // it would cover the menu at start.
  mm.ProfileDialog->SetActive(false);
  mm.SettingsDialog->SetActive(false);
  mm.ExitDialogue->SetActive(false);
  storeCanvas->SetActive(false);
  ads::AddAdOverlay(scene);
}

}  // namespace scenes
