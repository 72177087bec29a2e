#pragma once
// The first scene: starts the advertising and analytics services for the whole run and, until
// the player accepts, asks for consent to the publisher's privacy policy and terms of use.
// Either answer goes on to the next scene.
#include <string>

#include "front_end/Publisher.h"
#include "platform/engine/Component.h"

class ConsentScript : public engine::Component {
 public:
  /// Position in the scene list of the scene that follows.
  int nextSceneIndex = 1;
  /// The publisher whose pages the dialog links to; None and Dravenly keep the scene's links.
  Publisher account = Publisher::None;
  std::string PrivacyPolicyLink;
  std::string TermConditionsLink;
  /// The dialog: the first child of this object, looked up at start.
  engine::GameObject* dialog = nullptr;

  /// Chooses the two addresses from `account`.
  void setPrivayandTermsLink();
  /// Opens the privacy policy in the browser (web addresses only); the dialog stays.
  void openPrivacyPolicy();
  void openTermPolicy();
  /// Accept: remembers the consent, then goes on.
  void Yes();
  /// Decline (and the pass-through once consent is stored): goes on, asking again next launch.
  void No();

 protected:
  void Start() override;
};
