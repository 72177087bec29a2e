#include "presentation/UITextTypeWriter.h"

#include "platform/ui/Text.h"
#include "presentation/Typing.h"

void UITextTypeWriter::OnEnable() {
  txt = GetComponent<ui::Text>();
  if (!txt) return;
  story = txt->text();
  txt->SetText("");
  StartCoroutine(PlayText());
}

engine::Routine UITextTypeWriter::PlayText() {
  // A character is a whole code point: a Chinese character types at once, never as broken bytes.
  for (const std::string& character : SplitCharacters(story)) {
    AppendTo(*txt, character);
    if (realTime)
      co_await engine::WaitForSecondsRealtime(kSecondsPerCharacter);
    else
      co_await engine::WaitForSeconds(kSecondsPerCharacter);
  }
}
