#pragma once
// The player profile: a name and an avatar picture. The first start gives a default name and a
// random avatar; afterwards the player picks another avatar and edits the name in the editor,
// which 确定 keeps and 取消 undoes.
#include <string>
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
  /// The editor's choice: the stored avatar when the editor opens, then the one the player picks.
  int SelectedAvatar = 0;
  engine::GameObject* EditProfileDialog = nullptr;
  engine::GameObject* UserProfileDialog = nullptr;
  /// The editor's avatar preview.
  ui::Image* EditAvatar = nullptr;
  /// Every place that shows the player's avatar.
  std::vector<ui::Image*> userAvatar;
  /// The text of the editor's name field.
  ui::Text* EditUserName = nullptr;
  /// Every place that shows the player's name (one line each, ended with "…" when too long).
  std::vector<ui::Text*> UserName;
  /// The avatar drawn at the first start, 1 to 12.
  int randomIndex = 0;

  /// Shows the stored avatar and name everywhere.
  void UpdateUserInfo();
  /// The editor opens: it starts from the stored avatar and remembers the stored name.
  void BeginEdit();
  /// Avatar buttons of the editor: chooses avatar `i` (stored on OK).
  void AvatarSelection(int i);
  /// 确定: stores the chosen avatar (the stored one when none was picked) and refreshes.
  void OkButtonPressed();
  /// 取消: puts back the name stored when the editor opened; the avatar stays as stored.
  void CancelButtonPressed();
  /// The name field, when editing ends while the editor is open: stores the name exactly as typed.
  void OnEndEditString();

 protected:
  void Start() override;

 private:
  // The picture for avatar `i`, or nullptr (with a log line) when there is none.
  const ui::Sprite* AvatarPicture(int i) const;

  // While the editor is open: the name stored when it opened, for 取消.
  bool editing_ = false;
  std::string nameBeforeEdit_;
};
