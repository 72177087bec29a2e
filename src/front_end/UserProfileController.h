#pragma once
// The player profile: a name and an avatar picture. The first start gives a default name and a
// random avatar; afterwards the player picks another avatar and edits the name.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/Image.h"

namespace ui {
class Text;
}

class UserProfileController : public engine::Component {
 public:
  /// Avatar pictures by avatar index (0 to 12).
  std::vector<ui::Sprite> avatar;
  /// The editor's choice in this load of the menu; 0 until the player picks one.
  int SelectedAvatar = 0;
  engine::GameObject* EditProfileDialog = nullptr;
  engine::GameObject* UserProfileDialog = nullptr;
  /// The editor's avatar preview.
  ui::Image* EditAvatar = nullptr;
  /// Every place that shows the player's avatar.
  std::vector<ui::Image*> userAvatar;
  /// The text of the editor's name field.
  ui::Text* EditUserName = nullptr;
  /// Every place that shows the player's name.
  std::vector<ui::Text*> UserName;
  /// The avatar drawn at the first start, 1 to 12.
  int randomIndex = 0;

  /// Shows the stored avatar and name everywhere.
  void UpdateUserInfo();
  /// Avatar buttons of the editor: chooses avatar `i` (stored on OK).
  void AvatarSelection(int i);
  /// Stores the chosen avatar (0 when none was chosen) and refreshes.
  void OkButtonPressed();
  /// The name field, when editing ends: stores the name exactly as typed.
  void OnEndEditString();

 protected:
  void Start() override;

 private:
  // The picture for avatar `i`, or nullptr (with a log line) when there is none.
  const ui::Sprite* AvatarPicture(int i) const;
};
