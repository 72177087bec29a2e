#pragma once
// Types an interface text out one character at a time, 0.015 s of game time each, every time the
// text is shown. Whatever the text says at that moment is wiped first and typed back.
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

 protected:
  void OnEnable() override;

 public:
  engine::Routine PlayText();
};
