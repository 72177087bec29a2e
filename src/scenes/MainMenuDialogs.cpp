// The dialogs over the main panel: the profile editor and the exit confirmation (the settings
// dialog, shared with the levels, is SettingsDialog.cpp).
#include <functional>
#include <string>
#include <utility>

#include "front_end/MainMenuManager.h"
#include "front_end/UserProfileController.h"
#include "front_end/Widgets.h"
#include "platform/engine/Scene.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "progress/PrefKeys.h"
#include "scenes/MainMenuArt.h"
#include "scenes/MainMenuParts.h"

namespace scenes {
namespace w = front_end::widgets;

namespace {

using w::DialogCard;

// Puts the InputField on the panel itself, so the box is the field, and lays two labels with the
// same frame and alignment over it: one for typed text, one for the hint. The caller sets the
// end-of-edit handling and reaches the typed label through textComponent.
ui::InputField* NameField(engine::Scene& scene, engine::Transform* parent, const w::Frame& frame) {
  ui::Image* box = w::Panel(scene, parent, "NameField", frame, {0.93f, 0.95f, 0.97f, 1.0f});
  auto* field = box->gameObject().AddComponent<ui::InputField>();
  field->characterLimit = 16;
  ui::Text* text = w::Label(scene, &box->transform(), "Text", w::Fill(10.0f), "", 26,
                            {0.08f, 0.10f, 0.14f, 1.0f}, ui::TextAnchor::MiddleLeft);
  ui::Text* hint = w::Label(scene, &box->transform(), "Placeholder", w::Fill(10.0f), "输入昵称", 26,
                            {0.55f, 0.58f, 0.62f, 1.0f}, ui::TextAnchor::MiddleLeft);
  // The field can only drive labels it has been given, so both are linked here; BuildProfileDialog
  // reads textComponent as soon as this returns.
  field->textComponent = text;
  field->placeholder = hint;
  return field;
}

}  // namespace

// Needs parts.manager, parts.profile and parts.menuCanvas to be set already, since the manager and
// controller pointers are copied into the button handlers. The dialog is returned still active;
// BuildMainMenu hides it once the whole menu is built.
engine::GameObject* BuildProfileDialog(engine::Scene& scene, MainMenuParts& parts) {
  MainMenuManager* mm = parts.manager;
  UserProfileController* profile = parts.profile;
  engine::GameObject* dialog = nullptr;
  engine::Transform* card =
      DialogCard(scene, parts.menuCanvas, "ProfileDialog", {900.0f, 560.0f}, "个人资料", dialog);
  // One dialog serves as both the profile view and its editor, so the two fields hold the same
  // object, and switching one off switches off the other.
  profile->UserProfileDialog = dialog;
  profile->EditProfileDialog = dialog;

  // Left: the chosen picture and the name.
  ui::Image* chosen =
      w::Panel(scene, card, "EditAvatar", w::At({0.0f, 1.0f}, {170.0f, -220.0f}, {180.0f, 180.0f}),
               w::palette::kText, art::Avatar(0));
  // This picture only displays the choice, so it must not take taps.
  chosen->raycastTarget = false;
  profile->EditAvatar = chosen;
  // BuildMainPanel runs earlier and has already added the badge's picture, so this one comes
  // second in userAvatar. Building the panels in another order would swap the two entries.
  profile->userAvatar.push_back(chosen);
  w::Label(scene, card, "NameCaption", w::At({0.0f, 1.0f}, {170.0f, -345.0f}, {280.0f, 36.0f}), "昵称", 24,
           w::palette::kMutedText);
  ui::InputField* field = NameField(scene, card, w::At({0.0f, 1.0f}, {170.0f, -395.0f}, {290.0f, 56.0f}));
  profile->EditUserName = field->textComponent;
  // The handler ignores the string it receives, because the controller already holds the text
  // label through EditUserName.
  field->onEndEdit.AddListener([profile](const std::string&) { profile->OnEndEditString(); });

  // Right: the 13 pictures to choose from.
  w::Label(scene, card, "AvatarCaption", w::At({0.0f, 1.0f}, {600.0f, -100.0f}, {500.0f, 36.0f}), "选择头像",
           24, w::palette::kMutedText);
  for (int i = 0; i < art::kAvatarCount; ++i) {
    const int column = i % 5, row = i / 5;  // five avatars a row
    // Columns step 110 to the right and rows 110 down from (380, -170). Avatar 7 has column 2 and
    // row 1, so it lands at (600, -280); avatar 12 has column 2 and row 2, at (600, -390), and
    // ends a last row of three.
    const glm::vec2 at{380.0f + 110.0f * static_cast<float>(column),
                       -170.0f - 110.0f * static_cast<float>(row)};
    ui::Button* pick =
        w::TextButton(scene, card, "Avatar" + std::to_string(i), w::At({0.0f, 1.0f}, at, {96.0f, 96.0f}), "",
                      20, w::palette::kText, [profile, i] { profile->AvatarSelection(i); });
    // The button is made with an empty caption and then given the avatar as its face, using the
    // same index that its handler passes to AvatarSelection.
    pick->GetComponent<ui::Image>()->sprite = art::Avatar(i);
  }

  // The controller handles the choice before the manager closes the dialog. Cancel keeps the same
  // order with CancelButtonPressed, so the controller hears how the edit ended while the dialog is
  // still up.
  ui::Button* ok =
      w::TextButton(scene, card, "OkButton", w::At({0.5f, 0.0f}, {110.0f, 56.0f}, {200.0f, 64.0f}), "确定",
                    30, w::palette::kConfirm, [profile, mm] {
                      profile->OkButtonPressed();
                      mm->CloseProfile();
                    });
  ui::Button* cancel =
      w::TextButton(scene, card, "CloseButton", w::At({0.5f, 0.0f}, {-110.0f, 56.0f}, {200.0f, 64.0f}),
                    "取消", 30, w::palette::kButton, [profile, mm] {
                      profile->CancelButtonPressed();
                      mm->CloseProfile();
                    });
  auto* focus = dialog->GetComponent<ui::FocusScope>();
  focus->PreferFocus({ok});
  focus->cancelButton = cancel;
  // The editor opens on the profile stored now.
  dialog->AddComponent<front_end::widgets::OnShow>()->action = [field, profile] {
    // Loads the saved name without raising the field's change events, so opening the editor is not
    // taken for the player typing.
    field->SetTextWithoutNotify(storage::PlayerPrefs::GetString(PrefKeys::kUserName));
    profile->BeginEdit();
  };
  return dialog;
}

engine::GameObject* BuildExitDialog(engine::Scene& scene, MainMenuParts& parts) {
  MainMenuManager* mm = parts.manager;
  engine::GameObject* dialog = nullptr;
  engine::Transform* card =
      DialogCard(scene, parts.menuCanvas, "ExitDialogue", {600.0f, 320.0f}, "退出游戏", dialog);
  w::Label(scene, card, "Question", w::At({0.5f, 0.5f}, {0.0f, 10.0f}, {520.0f, 60.0f}), "确定要退出游戏吗？",
           30);
  // The leaving button goes left in the danger colour; what quitting involves is left to the
  // manager.
  w::TextButton(scene, card, "YesButton", w::At({0.5f, 0.0f}, {-120.0f, 56.0f}, {200.0f, 64.0f}), "退出", 30,
                w::palette::kDanger, [mm] { mm->Exit_YesButtonPressed(); });
  // Stays in the game: the dialog just closes.
  ui::Button* stay =
      w::TextButton(scene, card, "NoButton", w::At({0.5f, 0.0f}, {120.0f, 56.0f}, {200.0f, 64.0f}),
                    "继续游戏", 30, w::palette::kConfirm, [dialog] { dialog->SetActive(false); });
  // Both the first focus and the cancel action point at the button that stays in the game, so a
  // hasty confirm or a press of Escape does not quit.
  auto* focus = dialog->GetComponent<ui::FocusScope>();
  focus->PreferFocus({stay});
  focus->cancelButton = stay;
  return dialog;
}

}  // namespace scenes
