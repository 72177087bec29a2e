#include "level_ui/InputSchemeHud.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "level/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/InputScheme.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/PadButtons.h"
#include "platform/kit/KitInput.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PadButtonIcon.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// "按", then room for the pad's button (an ideographic space between two spaces), then the verb.
constexpr std::string_view kPadGap = "按 　 ";
constexpr std::size_t kVerbStart = 4;  // code points before the verb

}  // namespace

void InputSchemeHud::Update() {
  const bool touch = input::InputScheme::touch();
  Show(touchControls, touch);
  Show(touchButtons, touch);
  Show(crosshair, !touch);
  FollowPlayerScale(!touch);
  // Play runs at full speed; the mission text, the pause and the outcome dialogs slow or stop it.
  const bool intro = level && level->StartingAnimation && level->StartingAnimation->activeSelf();
  const bool playing = engine::Time::timeScale >= 1.0f && !intro;
  // A pad player looks with the stick: no hint to click.
  const bool pad = input::InputScheme::lastDevice() == input::Device::Gamepad;
  Show(clickHint, !touch && !pad && playing && !input::InputScheme::mouseLooking());

  std::string prompt;
  char padLetter = 0;
  if (!touch)
    for (const KeyPrompt& p : prompts) {
      if (!p.button || !p.button->activeSelf()) continue;
      if (pad && padButton && (padLetter = input::PadButtonLetter(p.action)) != 0) {
        prompt = std::string(kPadGap) + p.verb;
        break;
      }
      const std::vector<input::KeyCode> keys = input::KeyBindings::KeysOf(p.action);
      if (keys.empty()) continue;
      prompt = "按 " + input::KeyBindings::KeyName(keys.front()) + " " + p.verb;
      break;
    }
  if (promptText) {
    if (promptText->text() != prompt) promptText->SetText(prompt);
    Show(&promptText->gameObject(), !prompt.empty());
  }
  PlacePadButton(padLetter);
  if (AskedForMissingWeapon()) notOwnedLeft_ = notOwnedSeconds;
  notOwnedLeft_ = std::max(0.0f, notOwnedLeft_ - engine::Time::unscaledDeltaTime());
  Show(notOwned, notOwnedLeft_ > 0.0f);
}

void InputSchemeHud::PlacePadButton(char letter) {
  if (!padButton || !promptText) return;
  if (padButton->enabled() != (letter != 0)) padButton->SetEnabled(letter != 0);
  if (!letter) return;
  padButton->letter = letter;
  // Between "按" and the verb: the line leaves a gap of the icon's width after its first glyph.
  auto* line = promptText->GetComponent<ui::RectTransform>();
  if (!line || !line->canvas()) return;
  const ui::Placement placement = line->placement();
  const ui::TextLayout layout = promptText->Layout(placement);
  auto verb = std::find_if(layout.glyphs.begin(), layout.glyphs.end(),
                           [](const ui::LaidOutGlyph& g) { return g.sourceIndex >= kVerbStart; });
  if (layout.glyphs.empty() || verb == layout.glyphs.end()) return;
  const float gapMiddle = 0.5f * (layout.glyphs.front().pen.x + layout.glyphs.front().advance + verb->pen.x);
  padButton->offset = {gapMiddle - placement.rect.center().x, 0.0f};
  padButton->diameter = 1.2f * static_cast<float>(promptText->fontSize);
}

bool InputSchemeHud::AskedForMissingWeapon() const {
  if (!controls || !weapons) return false;
  const bool asked[] = {controls->selectWeap0Press, controls->selectWeap1Press, controls->selectWeap2Press,
                        controls->selectWeap3Press, controls->selectWeap4Press, controls->selectWeap5Press,
                        controls->selectWeap6Press, controls->selectWeap7Press, controls->selectWeap8Press,
                        controls->selectWeap9Press};
  for (int i = 0; i < static_cast<int>(std::size(asked)); ++i)
    if (asked[i] && !weapons->weapons[i].carried) return true;
  return false;
}

void InputSchemeHud::FollowPlayerScale(bool follow) {
  auto* rect = GetComponent<ui::RectTransform>();
  const ui::Canvas* canvas = rect ? rect->canvas() : nullptr;
  if (!canvas) return;
  // The canvas draws `scale` times larger; this rectangle, as many times larger in units and
  // drawn that many times smaller, lays its children out as on a canvas that does not follow.
  const float scale = follow ? 1.0f : ui::Canvas::playerScale();
  rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
  rect->sizeDelta = canvas->size() * scale;
  transform().SetLocalScale({1.0f / scale, 1.0f / scale, 1.0f});
}

void InputSchemeHud::Show(engine::GameObject* object, bool shown) {
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}
