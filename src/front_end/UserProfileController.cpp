/*
 * Keeps the profile's name and avatar in PlayerPrefs and copies them to the pictures and texts
 * that show them. An edit runs from BeginEdit to OK or Cancel. During it the two values behave
 * differently: the avatar waits in SelectedAvatar until OK, while the name is stored as soon as
 * its field ends editing, so only the name needs undoing.
 */
#include "front_end/UserProfileController.h"

#include <string>

#include "front_end/EllipsizedText.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"
#include "progress/PrefKeys.h"

namespace {
constexpr int kFirstRandomAvatar = 1;
constexpr int kRandomAvatarsEnd = 13;  // exclusive: avatars 1 to 12
constexpr const char* kDefaultName = "百步穿杨0001";
}  // namespace

void UserProfileController::Start() {
  // This flag alone decides whether defaults are written, so later starts leave the player's
  // choices untouched.
  if (!storage::PlayerPrefs::HasKey(PrefKeys::kRandomCodenameAssigned)) {
    randomIndex = engine::Random::Range(kFirstRandomAvatar, kRandomAvatarsEnd);
    storage::PlayerPrefs::SetInt(PrefKeys::kSelectedAvatar, randomIndex);
    storage::PlayerPrefs::SetString(PrefKeys::kUserName, kDefaultName);
    storage::PlayerPrefs::SetInt(PrefKeys::kRandomCodenameAssigned, 1);
  }
  UpdateUserInfo();
}

// The pointer refers into the avatar list and is valid only while that list is unchanged. Callers
// treat null as "leave the picture as it is".
const ui::Sprite* UserProfileController::AvatarPicture(int i) const {
  if (i >= 0 && i < static_cast<int>(avatar.size())) return &avatar[static_cast<std::size_t>(i)];
  engine::Debug::Log("Avatar " + std::to_string(i) + " has no picture; the profile keeps its picture");
  return nullptr;
}

void UserProfileController::UpdateUserInfo() {
  if (const ui::Sprite* picture = AvatarPicture(storage::PlayerPrefs::GetInt(PrefKeys::kSelectedAvatar)))
    for (ui::Image* image : userAvatar)
      if (image) image->sprite = *picture;
  const std::string name = storage::PlayerPrefs::GetString(PrefKeys::kUserName);
  for (ui::Text* text : UserName)
    if (text) front_end::SetTextEllipsized(*text, name);
}

void UserProfileController::BeginEdit() {
  editing_ = true;
  nameBeforeEdit_ = storage::PlayerPrefs::GetString(PrefKeys::kUserName);
  // Starting from the stored avatar lets OK store SelectedAvatar unconditionally, even if nothing
  // was picked.
  SelectedAvatar = storage::PlayerPrefs::GetInt(PrefKeys::kSelectedAvatar);
  if (const ui::Sprite* picture = AvatarPicture(SelectedAvatar))
    if (EditAvatar) EditAvatar->sprite = *picture;
}

// An index without a picture is ignored, so the earlier choice and its preview stay in step.
void UserProfileController::AvatarSelection(int i) {
  const ui::Sprite* picture = AvatarPicture(i);
  if (!picture) return;
  SelectedAvatar = i;
  if (EditAvatar) EditAvatar->sprite = *picture;
}

void UserProfileController::OkButtonPressed() {
  // From here the name field can no longer store anything. OK does not read the field itself, so
  // the typed name must already have arrived through OnEndEditString.
  editing_ = false;
  storage::PlayerPrefs::SetInt(PrefKeys::kSelectedAvatar, SelectedAvatar);
  UpdateUserInfo();
}

void UserProfileController::CancelButtonPressed() {
  // Outside an edit, nameBeforeEdit_ may be empty or left from an earlier one, and storing it
  // would overwrite the current name.
  if (!editing_) return;
  // The field stores the name as soon as editing ends, so undoing means storing the old one.
  editing_ = false;
  storage::PlayerPrefs::SetString(PrefKeys::kUserName, nameBeforeEdit_);
  UpdateUserInfo();
}

void UserProfileController::OnEndEditString() {
  // Hiding the dialog ends the field's editing too; after 取消 that must not store the name again.
  if (editing_ && EditUserName) storage::PlayerPrefs::SetString(PrefKeys::kUserName, EditUserName->text());
}
