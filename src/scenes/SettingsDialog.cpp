// The settings card: on the left one row per setting, top down (sound, picture, look, how
// actions hold, accessibility), each with its caption, its control and, for a slider, the value
// as a number; on the right the keyboard's bindings. A new setting is one more row.
#include "scenes/SettingsDialog.h"

#include <string>
#include <utility>

#include "front_end/GameSettings.h"
#include "front_end/SettingsController.h"
#include "front_end/Widgets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/input/KeyBindings.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/MainMenuArt.h"

namespace scenes {
namespace w = front_end::widgets;

namespace {

// The card's buttons stand clear of the banner strip along the bottom of the screen.
constexpr float kButtonsY = 80.0f;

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

// The left column: rows 40 units apart from under the title strip; x is measured from the
// card's left edge. Each call takes the next row.
class Rows {
 public:
  static constexpr float kFirst = -96.0f;
  static constexpr float kStep = 40.0f;
  static constexpr float kControlX = 250.0f;  // where a row's first control starts
  static constexpr float kNumberX = 600.0f;   // the centre of a slider's number

  Rows(engine::Scene& scene, engine::Transform* card) : scene_(scene), card_(card) {}

  /// Starts a row with its caption; returns the row's height on the card.
  float Next(const std::string& name, const char* caption) {
    y_ = kFirst - kStep * static_cast<float>(count_++);
    w::Label(scene_, card_, name + "Caption", w::At({0.0f, 1.0f}, {130.0f, y_}, {200.0f, 36.0f}), caption, 24,
             w::palette::kText, ui::TextAnchor::MiddleLeft);
    return y_;
  }
  /// A slider from `x` to the number, and its number.
  ui::Slider* Slider(const std::string& name, float from, float to, std::function<void()> changed,
                     ui::Text*& number, float x = kControlX + 50.0f) {
    const float right = kNumberX - 50.0f;
    ui::Slider* s = w::HorizontalSlider(scene_, card_, name,
                                        w::At({0.0f, 1.0f}, {(x + right) * 0.5f, y_}, {right - x, 16.0f}),
                                        from, to, true);
    s->onValueChanged.AddListener([changed = std::move(changed)](float) { changed(); });
    number = w::Label(scene_, card_, name + "Value", w::At({0.0f, 1.0f}, {kNumberX, y_}, {90.0f, 36.0f}), "",
                      22, w::palette::kGold, ui::TextAnchor::MiddleRight);
    return s;
  }
  /// An on/off switch at `x`; returns its icon.
  ui::Image* Switch(const std::string& name, std::function<void()> pressed, float x = kControlX + 48.0f) {
    ui::Button* b = w::TextButton(scene_, card_, name, w::At({0.0f, 1.0f}, {x, y_}, {96.0f, 36.0f}), "", 20,
                                  w::palette::kText, std::move(pressed));
    ui::Image* icon = b->GetComponent<ui::Image>();
    icon->sprite = art::SwitchOn();
    return icon;
  }
  /// A button with a label at `x`; returns the label.
  ui::Button* Button(const std::string& name, const char* label, float x, float width,
                     std::function<void()> pressed) {
    return w::TextButton(scene_, card_, name, w::At({0.0f, 1.0f}, {x + width * 0.5f, y_}, {width, 36.0f}),
                         label, 22, w::palette::kButton, std::move(pressed));
  }
  /// A caption beside a control on the same row.
  void Caption(const std::string& name, const char* text, float x, float width) {
    w::Label(scene_, card_, name, w::At({0.0f, 1.0f}, {x + width * 0.5f, y_}, {width, 36.0f}), text, 24,
             w::palette::kText, ui::TextAnchor::MiddleLeft);
  }

 private:
  engine::Scene& scene_;
  engine::Transform* card_;
  int count_ = 0;
  float y_ = kFirst;
};

void BuildSoundAndPicture(Rows& rows, SettingsController* s) {
  rows.Next("Sound", "音效");
  s->Sound = rows.Switch("SoundButton", [s] { s->SoundButtonPressed(); });
  s->soundVolume = rows.Slider(
      "SoundVolume", GameSettings::kVolume.min, GameSettings::kVolume.max, [s] { s->SoundVolumeChanged(); },
      s->soundVolumeText, Rows::kControlX + 115.0f);
  rows.Next("MusicVolume", "音乐音量");
  s->musicVolume = rows.Slider(
      "MusicVolume", GameSettings::kVolume.min, GameSettings::kVolume.max, [s] { s->MusicVolumeChanged(); },
      s->musicVolumeText);
  rows.Next("Quality", "画质");
  const char* qualities[] = {"低", "中", "高"};
  for (int q = 0; q < 3; ++q) {
    const int level = kQualityLevels[q];
    ui::Button* b =
        rows.Button("Quality" + std::to_string(q), qualities[q], Rows::kControlX + 50.0f + 90.0f * q, 80.0f,
                    [s, level] { s->QualityButtonPressed(level); });
    s->quality.Add(b->GetComponent<ui::Image>(), level);
  }
  rows.Next("Vsync", "垂直同步");
  s->vsync = rows.Switch("VsyncButton", [s] { s->VsyncPressed(); });
  rows.Caption("FullScreenCaption", "全屏", 390.0f, 80.0f);
  s->fullScreen = rows.Switch(
      "FullScreenButton", [s] { s->FullScreenPressed(); }, 520.0f);
}

void BuildLook(Rows& rows, SettingsController* s) {
  rows.Next("Sensitivity", "鼠标灵敏度");
  s->sensitivity = rows.Slider(
      "Sensitivity", 0.0f, 1.0f, [s] { s->SensitivityValueChanged(); }, s->sensitivityText);
  rows.Next("GamepadSensitivity", "手柄灵敏度");
  s->gamepadSensitivity = rows.Slider(
      "GamepadSensitivity", GameSettings::kGamepadSensitivity.min, GameSettings::kGamepadSensitivity.max,
      [s] { s->GamepadSensitivityChanged(); }, s->gamepadSensitivityText);
  rows.Next("FieldOfView", "视野");
  s->fieldOfView = rows.Slider(
      "FieldOfView", GameSettings::kFieldOfView.min, GameSettings::kFieldOfView.max,
      [s] { s->FieldOfViewChanged(); }, s->fieldOfViewText);
  rows.Next("InvertY", "反转 Y 轴");
  s->invertY = rows.Switch("InvertYButton", [s] { s->InvertYPressed(); });
  // Sounds all round the head (HRTF); its row has room beside the pitch switch.
  rows.Caption("HeadphonesCaption", "耳机模式", 360.0f, 110.0f);
  s->headphones = rows.Switch(
      "HeadphonesButton", [s] { s->HeadphonesPressed(); }, 520.0f);
}

// Zoom, crouch and sprint: each row's button says how the action answers and switches it.
void BuildModes(Rows& rows, SettingsController* s) {
  using GameSettings::HeldAction;
  struct Row {
    HeldAction action;
    const char* name;
    const char* caption;
  };
  for (const Row row :
       {Row{HeldAction::Zoom, "ZoomMode", "瞄准"}, Row{HeldAction::Crouch, "CrouchMode", "蹲下"},
        Row{HeldAction::Sprint, "SprintMode", "冲刺"}}) {
    rows.Next(row.name, row.caption);
    const HeldAction action = row.action;
    ui::Button* b = rows.Button(std::string(row.name) + "Button", "按住", Rows::kControlX, 110.0f,
                                [s, action] { s->ModePressed(action); });
    s->modeRows.push_back({action, b->GetComponentInChildren<ui::Text>()});
  }
}

void BuildAccessibility(Rows& rows, SettingsController* s) {
  rows.Next("InterfaceScale", "界面缩放");
  s->interfaceScale = rows.Slider(
      "InterfaceScale", GameSettings::kInterfaceScale.min, GameSettings::kInterfaceScale.max,
      [s] { s->InterfaceScaleChanged(); }, s->interfaceScaleText);
  rows.Next("ReducedMotion", "减少动态效果");
  s->reducedMotion = rows.Switch("ReducedMotionButton", [s] { s->ReducedMotionPressed(); });
}

// The right side: the keyboard, two columns of actions; a row's button waits for the new key.
void BuildKeys(engine::Scene& scene, engine::Transform* card, SettingsController* s) {
  w::Label(scene, card, "KeysCaption", w::At({0.0f, 1.0f}, {995.0f, -96.0f}, {500.0f, 36.0f}), "键盘按键", 26,
           w::palette::kMutedText);
  const auto& actions = input::KeyBindings::Actions();
  for (std::size_t i = 0; i < actions.size(); ++i) {
    const std::string action(actions[i]);
    const std::size_t column = i / 11, row = i % 11;  // eleven actions a column
    const float x = 735.0f + 270.0f * static_cast<float>(column);
    const float y = -140.0f - 36.0f * static_cast<float>(row);
    const std::string shown = ActionCaption(action);
    w::Label(scene, card, "Key" + action + "Caption", w::At({0.0f, 1.0f}, {x + 10.0f, y}, {110.0f, 30.0f}),
             shown, 20, w::palette::kText, ui::TextAnchor::MiddleLeft);
    ui::Button* key =
        w::TextButton(scene, card, "Key" + action, w::At({0.0f, 1.0f}, {x + 140.0f, y}, {110.0f, 30.0f}), "—",
                      18, w::palette::kButton, [s, action] { s->RebindPressed(action); });
    s->keyRows.push_back({action, shown, key->GetComponentInChildren<ui::Text>()});
  }
  s->keyMessage = w::Label(scene, card, "KeyMessage", w::At({0.0f, 1.0f}, {995.0f, -550.0f}, {520.0f, 30.0f}),
                           "", 20, w::palette::kMutedText);
  w::TextButton(scene, card, "ResetKeysButton", w::At({1.0f, 0.0f}, {-360.0f, kButtonsY}, {200.0f, 56.0f}),
                "恢复默认按键", 22, w::palette::kButton, [s] { s->ResetKeysPressed(); });
}

}  // namespace

SettingsController* BuildSettingsDialog(engine::Scene& scene, engine::Transform* canvas,
                                        std::function<void()> close) {
  engine::GameObject* dialog = nullptr;
  engine::Transform* card = w::DialogCard(scene, canvas, "SettingsDialog", {1240.0f, 700.0f}, "设置", dialog);
  auto* settings = dialog->AddComponent<SettingsController>();
  settings->SoundOn = art::SwitchOn();
  settings->SoundOff = art::SwitchOff();
  settings->quality.color = w::palette::kButton;
  settings->quality.chosenColor = w::palette::kGold;

  Rows rows(scene, card);
  BuildSoundAndPicture(rows, settings);
  BuildLook(rows, settings);
  BuildModes(rows, settings);
  BuildAccessibility(rows, settings);
  BuildKeys(scene, card, settings);

  // Escape and B close it, as 完成 does.
  dialog->GetComponent<ui::FocusScope>()->cancelButton =
      w::TextButton(scene, card, "CloseButton", w::At({1.0f, 0.0f}, {-130.0f, kButtonsY}, {200.0f, 56.0f}),
                    "完成", 30, w::palette::kConfirm, std::move(close));
  // Opens on the state the game is in (F5 may have changed the screen since).
  dialog->AddComponent<w::OnShow>()->action = [settings] { settings->Refresh(); };
  return settings;
}

}  // namespace scenes
