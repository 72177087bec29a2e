#pragma once
// Types an interface text out one character at a time, 0.015 s each (of game time, or of real
// time for a text shown while game time is frozen), every time the text is shown. Whatever the
// text says at that moment is wiped first and typed back.
#include <string>

#include "platform/engine/Component.h"

namespace ui {
class Text;
}

class UITextTypeWriter : public engine::Component {
 public:
  static constexpr float kSecondsPerCharacter = 0.015f;

  /// The text on the same object, found again at each activation.
  ui::Text* txt = nullptr;
  /// The whole text to type, taken from the widget at each activation.
  std::string story;
  /// Counts real time, unaffected by the game's time scale.
  bool realTime = false;

 protected:
  void OnEnable() override;

 public:
  engine::Routine PlayText();
};
