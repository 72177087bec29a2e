#include "level_ui/InputSchemeHud.h"

#include "level/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/InputScheme.h"
#include "platform/input/KeyBindings.h"
#include "platform/ui/Text.h"

void InputSchemeHud::Update() {
  const bool touch = input::InputScheme::touch();
  Show(touchControls, touch);
  Show(crosshair, !touch);
  // Play runs at full speed; the mission text, the pause and the outcome dialogs slow or stop it.
  const bool intro = level && level->StartingAnimation && level->StartingAnimation->activeSelf();
  const bool playing = engine::Time::timeScale >= 1.0f && !intro;
  Show(clickHint, !touch && playing && !input::InputScheme::mouseLooking());

  std::string prompt;
  if (!touch)
    for (const KeyPrompt& p : prompts) {
      if (!p.button || !p.button->activeSelf()) continue;
      const std::vector<input::KeyCode> keys = input::KeyBindings::KeysOf(p.action);
      if (keys.empty()) continue;
      prompt = "按 " + input::KeyBindings::KeyName(keys.front()) + " " + p.verb;
      break;
    }
  if (promptText) {
    if (promptText->text() != prompt) promptText->SetText(prompt);
    Show(&promptText->gameObject(), !prompt.empty());
  }
}

void InputSchemeHud::Show(engine::GameObject* object, bool shown) {
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}
