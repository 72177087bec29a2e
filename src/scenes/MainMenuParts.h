#pragma once
// What the builders of the main menu's screens hand each other while the scene is made. Each
// screen has its own file; MainMenuScene.cpp puts them together and wires the menu.
#include <vector>

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine
namespace audio {
class AudioSource;
}
namespace ui {
class Image;
class Text;
}  // namespace ui
namespace front_end::widgets {
struct Frame;
}

class CoinsController;
class MainMenuController;
class MainMenuManager;
class SettingsController;
class UserProfileController;
class WeaponSelection;

namespace scenes {

struct MainMenuParts {
  MainMenuManager* manager = nullptr;
  MainMenuController* controller = nullptr;
  UserProfileController* profile = nullptr;
  SettingsController* settings = nullptr;
  WeaponSelection* store = nullptr;
  audio::AudioSource* click = nullptr;
  engine::Transform* menuCanvas = nullptr;
  engine::Transform* storeCanvas = nullptr;
};

/// A coin icon and amount on a dark badge; returns the amount's text.
ui::Text* CoinBadge(engine::Scene& scene, engine::Transform* parent, const front_end::widgets::Frame& frame);
/// The main panel with the menu buttons, switches, profile badge and coins.
engine::GameObject* BuildMainPanel(engine::Scene& scene, MainMenuParts& parts);
/// The level selection panel: the paged grid, its buttons and its loading panel.
engine::GameObject* BuildLevelGrid(engine::Scene& scene, MainMenuParts& parts);
/// The weapon store canvas's content: entries, preview, coins, warning and the forced offer.
void BuildStore(engine::Scene& scene, MainMenuParts& parts);
/// The store's live 3D preview of the selected weapon.
void BuildStorePreview(engine::Scene& scene, MainMenuParts& parts);
/// The profile and exit dialogs (the settings dialog: SettingsDialog.h).
engine::GameObject* BuildProfileDialog(engine::Scene& scene, MainMenuParts& parts);
engine::GameObject* BuildExitDialog(engine::Scene& scene, MainMenuParts& parts);

}  // namespace scenes
