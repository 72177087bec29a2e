// The dialogs over the main panel: the profile editor, the settings and the exit confirmation.
#include <functional>
#include <string>
#include <utility>

#include "front_end/GameSettings.h"
#include "front_end/MainMenuManager.h"
#include "front_end/SettingsController.h"
#include "front_end/UserProfileController.h"
#include "front_end/Widgets.h"
#include "platform/engine/Scene.h"
#include "platform/input/KeyBindings.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/PrefKeys.h"
#include "scenes/MainMenuArt.h"
#include "scenes/MainMenuParts.h"

namespace scenes {
namespace w = front_end::widgets;

namespace {

// Low, medium and high of the graphics quality levels 0 to 5, as on the main panel.
constexpr int kQualityLevels[] = {1, 3, 5};

// The keyboard's actions as the settings name them.
std::string ActionCaption(const std::string& action) {
  static const std::pair<const char*, const char*> captions[] = {
      {"Forward", "前进"}, {"Back", "后退"},   {"Left", "左移"},   {"Right", "右移"},
      {"Jump", "跳跃"},    {"Crouch", "蹲下"}, {"Sprint", "冲刺"}, {"Prone", "卧倒"},
      {"Reload", "换弹"},  {"Use", "拾取"},    {"Next", "换枪"},   {"Melee Attack", "近战"},
  };
  for (const auto& [name, caption] : captions)
    if (action == name) return caption;
  const std::string prefix = "Select Weapon ";
  if (action.starts_with(prefix)) return "武器 " + action.substr(prefix.size());
  return action;
}

// A full-screen dim layer that keeps taps from the panel below, holding one dialog card.
engine::Transform* DialogCard(engine::Scene& scene, engine::Transform* canvas, const char* name,
                              glm::vec2 size, const char* title, engine::GameObject*& dialog) {
  ui::Image* dim = w::Panel(scene, canvas, name, w::Fill(), w::palette::kDim);
  dialog = &dim->gameObject();
  return w::Card(scene, &dim->transform(), "Card", w::At({0.5f, 0.5f}, {0.0f, 0.0f}, size), title);
}

ui::InputField* NameField(engine::Scene& scene, engine::Transform* parent, const w::Frame& frame) {
  ui::Image* box = w::Panel(scene, parent, "NameField", frame, {0.93f, 0.95f, 0.97f, 1.0f});
  auto* field = box->gameObject().AddComponent<ui::InputField>();
  field->characterLimit = 16;
  ui::Text* text = w::Label(scene, &box->transform(), "Text", w::Fill(10.0f), "", 26,
                            {0.08f, 0.10f, 0.14f, 1.0f}, ui::TextAnchor::MiddleLeft);
  ui::Text* hint = w::Label(scene, &box->transform(), "Placeholder", w::Fill(10.0f), "输入昵称", 26,
                            {0.55f, 0.58f, 0.62f, 1.0f}, ui::TextAnchor::MiddleLeft);
  field->textComponent = text;
  field->placeholder = hint;
  return field;
}

}  // namespace

engine::GameObject* BuildProfileDialog(engine::Scene& scene, MainMenuParts& parts) {
  MainMenuManager* mm = parts.manager;
  UserProfileController* profile = parts.profile;
  engine::GameObject* dialog = nullptr;
  engine::Transform* card =
      DialogCard(scene, parts.menuCanvas, "ProfileDialog", {900.0f, 560.0f}, "个人资料", dialog);
  profile->UserProfileDialog = dialog;
  profile->EditProfileDialog = dialog;

  // Left: the chosen picture and the name.
  ui::Image* chosen =
      w::Panel(scene, card, "EditAvatar", w::At({0.0f, 1.0f}, {170.0f, -220.0f}, {180.0f, 180.0f}),
               w::palette::kText, art::Avatar(0));
  chosen->raycastTarget = false;
  profile->EditAvatar = chosen;
  profile->userAvatar.push_back(chosen);
  w::Label(scene, card, "NameCaption", w::At({0.0f, 1.0f}, {170.0f, -345.0f}, {280.0f, 36.0f}), "昵称", 24,
           w::palette::kMutedText);
  ui::InputField* field = NameField(scene, card, w::At({0.0f, 1.0f}, {170.0f, -395.0f}, {290.0f, 56.0f}));
  profile->EditUserName = field->textComponent;
  field->onEndEdit.AddListener([profile](const std::string&) { profile->OnEndEditString(); });

  // Right: the 13 pictures to choose from.
  w::Label(scene, card, "AvatarCaption", w::At({0.0f, 1.0f}, {600.0f, -100.0f}, {500.0f, 36.0f}), "选择头像",
           24, w::palette::kMutedText);
  for (int i = 0; i < art::kAvatarCount; ++i) {
    const glm::vec2 at{380.0f + 110.0f * (i % 5), -170.0f - 110.0f * (i / 5)};
    ui::Button* pick =
        w::TextButton(scene, card, "Avatar" + std::to_string(i), w::At({0.0f, 1.0f}, at, {96.0f, 96.0f}), "",
                      20, w::palette::kText, [profile, i] { profile->AvatarSelection(i); });
    pick->GetComponent<ui::Image>()->sprite = art::Avatar(i);
  }

  w::TextButton(scene, card, "OkButton", w::At({0.5f, 0.0f}, {110.0f, 56.0f}, {200.0f, 64.0f}), "确定", 30,
                w::palette::kConfirm, [profile, mm] {
                  profile->OkButtonPressed();
                  mm->CloseProfile();
                });
  w::TextButton(scene, card, "CloseButton", w::At({0.5f, 0.0f}, {-110.0f, 56.0f}, {200.0f, 64.0f}), "取消",
                30, w::palette::kButton, [profile, mm] {
                  profile->CancelButtonPressed();
                  mm->CloseProfile();
                });
  // The editor opens on the profile stored now.
  dialog->AddComponent<front_end::widgets::OnShow>()->action = [field, profile] {
    field->SetTextWithoutNotify(storage::PlayerPrefs::GetString(PrefKeys::kUserName));
    profile->BeginEdit();
  };
  return dialog;
}

engine::GameObject* BuildSettingsDialog(engine::Scene& scene, MainMenuParts& parts) {
  MainMenuManager* mm = parts.manager;
  engine::GameObject* dialog = nullptr;
  engine::Transform* card =
      DialogCard(scene, parts.menuCanvas, "SettingsDialog", {1200.0f, 600.0f}, "设置", dialog);
  auto* settings = dialog->AddComponent<SettingsController>();
  parts.settings = settings;
  settings->SoundOn = art::SwitchOn();
  settings->SoundOff = art::SwitchOff();
  settings->qualityColor = w::palette::kButton;
  settings->qualityChosenColor = w::palette::kGold;

  // Left: sound, picture and look, one row each.
  auto caption = [&](const char* name, const char* text, float y) {
    w::Label(scene, card, std::string(name) + "Caption", w::At({0.0f, 1.0f}, {130.0f, y}, {200.0f, 44.0f}),
             text, 26, w::palette::kText, ui::TextAnchor::MiddleLeft);
  };
  auto slider = [&](const char* name, const char* text, float y, GameSettings::Range range,
                    std::function<void()> changed) {
    caption(name, text, y);
    ui::Slider* s = w::HorizontalSlider(scene, card, name, w::At({0.0f, 1.0f}, {430.0f, y}, {260.0f, 16.0f}),
                                        range.min, range.max, true);
    s->onValueChanged.AddListener([changed = std::move(changed)](float) { changed(); });
    return s;
  };
  auto switchAt = [&](const char* name, glm::vec2 at, std::function<void()> pressed) {
    ui::Button* b = w::TextButton(scene, card, name, w::At({0.0f, 1.0f}, at, {96.0f, 44.0f}), "", 20,
                                  w::palette::kText, std::move(pressed));
    ui::Image* icon = b->GetComponent<ui::Image>();
    icon->sprite = art::SwitchOn();
    return icon;
  };

  caption("Sound", "音效", -110.0f);
  settings->Sound =
      switchAt("SoundButton", {250.0f, -110.0f}, [settings] { settings->SoundButtonPressed(); });
  settings->soundVolume =
      w::HorizontalSlider(scene, card, "SoundVolume", w::At({0.0f, 1.0f}, {470.0f, -110.0f}, {180.0f, 16.0f}),
                          GameSettings::kVolume.min, GameSettings::kVolume.max, true);
  settings->soundVolume->onValueChanged.AddListener([settings](float) { settings->SoundVolumeChanged(); });
  settings->musicVolume = slider("MusicVolume", "音乐音量", -162.0f, GameSettings::kVolume,
                                 [settings] { settings->MusicVolumeChanged(); });

  caption("Quality", "画质", -214.0f);
  const char* qualities[] = {"低", "中", "高"};
  for (int q = 0; q < 3; ++q) {
    const int level = kQualityLevels[q];
    ui::Button* b =
        w::TextButton(scene, card, std::string("Quality") + std::to_string(q),
                      w::At({0.0f, 1.0f}, {340.0f + 90.0f * q, -214.0f}, {80.0f, 44.0f}), qualities[q], 24,
                      w::palette::kButton, [settings, level] { settings->QualityButtonPressed(level); });
    settings->qualityButtons.push_back(b->GetComponent<ui::Image>());
    settings->qualityLevels.push_back(level);
  }

  settings->sensitivity = slider("Sensitivity", "鼠标灵敏度", -266.0f, GameSettings::kMouseSensitivity,
                                 [settings] { settings->SensitivityValueChanged(); });
  settings->gamepadSensitivity =
      slider("GamepadSensitivity", "手柄灵敏度", -318.0f, GameSettings::kGamepadSensitivity,
             [settings] { settings->GamepadSensitivityChanged(); });
  settings->fieldOfView = slider("FieldOfView", "视野", -370.0f, GameSettings::kFieldOfView,
                                 [settings] { settings->FieldOfViewChanged(); });
  caption("InvertY", "反转 Y 轴", -422.0f);
  settings->invertY =
      switchAt("InvertYButton", {350.0f, -422.0f}, [settings] { settings->InvertYPressed(); });
  caption("Vsync", "垂直同步", -474.0f);
  settings->vsync = switchAt("VsyncButton", {350.0f, -474.0f}, [settings] { settings->VsyncPressed(); });
  w::Label(scene, card, "FullScreenCaption", w::At({0.0f, 1.0f}, {470.0f, -474.0f}, {100.0f, 44.0f}), "全屏",
           26, w::palette::kText, ui::TextAnchor::MiddleLeft);
  settings->fullScreen =
      switchAt("FullScreenButton", {560.0f, -474.0f}, [settings] { settings->FullScreenPressed(); });

  // Right: the keyboard, two columns of actions; a row's button waits for the new key.
  w::Label(scene, card, "KeysCaption", w::At({0.0f, 1.0f}, {940.0f, -100.0f}, {500.0f, 36.0f}), "键盘按键",
           26, w::palette::kMutedText);
  const auto& actions = input::KeyBindings::Actions();
  for (std::size_t i = 0; i < actions.size(); ++i) {
    const std::string action(actions[i]);
    const float x = 680.0f + 260.0f * static_cast<float>(i / 11);
    const float y = -140.0f - 34.0f * static_cast<float>(i % 11);
    const std::string shown = ActionCaption(action);
    w::Label(scene, card, "Key" + action + "Caption", w::At({0.0f, 1.0f}, {x + 10.0f, y}, {110.0f, 30.0f}),
             shown, 20, w::palette::kText, ui::TextAnchor::MiddleLeft);
    ui::Button* key =
        w::TextButton(scene, card, "Key" + action, w::At({0.0f, 1.0f}, {x + 140.0f, y}, {110.0f, 30.0f}), "—",
                      18, w::palette::kButton, [settings, action] { settings->RebindPressed(action); });
    settings->keyRows.push_back({action, shown, key->GetComponentInChildren<ui::Text>()});
  }
  settings->keyMessage =
      w::Label(scene, card, "KeyMessage", w::At({0.0f, 1.0f}, {940.0f, -510.0f}, {500.0f, 30.0f}), "", 20,
               w::palette::kMutedText);
  w::TextButton(scene, card, "ResetKeysButton", w::At({1.0f, 0.0f}, {-120.0f, 50.0f}, {180.0f, 52.0f}),
                "恢复默认按键", 22, w::palette::kButton, [settings] { settings->ResetKeysPressed(); });

  w::TextButton(scene, card, "CloseButton", w::At({0.5f, 0.0f}, {0.0f, 42.0f}, {220.0f, 56.0f}), "完成", 30,
                w::palette::kConfirm, [mm] { mm->CloseSettings(); });
  // Opens on the state the game is in (F5 may have changed the screen since).
  dialog->AddComponent<front_end::widgets::OnShow>()->action = [settings] { settings->Refresh(); };
  return dialog;
}

engine::GameObject* BuildExitDialog(engine::Scene& scene, MainMenuParts& parts) {
  MainMenuManager* mm = parts.manager;
  engine::GameObject* dialog = nullptr;
  engine::Transform* card =
      DialogCard(scene, parts.menuCanvas, "ExitDialogue", {600.0f, 320.0f}, "退出游戏", dialog);
  w::Label(scene, card, "Question", w::At({0.5f, 0.5f}, {0.0f, 10.0f}, {520.0f, 60.0f}), "确定要退出游戏吗？",
           30);
  w::TextButton(scene, card, "YesButton", w::At({0.5f, 0.0f}, {-120.0f, 56.0f}, {200.0f, 64.0f}), "退出", 30,
                w::palette::kDanger, [mm] { mm->Exit_YesButtonPressed(); });
  // Stays in the game: the dialog just closes.
  w::TextButton(scene, card, "NoButton", w::At({0.5f, 0.0f}, {120.0f, 56.0f}, {200.0f, 64.0f}), "继续游戏",
                30, w::palette::kConfirm, [dialog] { dialog->SetActive(false); });
  return dialog;
}

}  // namespace scenes
