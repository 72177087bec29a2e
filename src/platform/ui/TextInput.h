#pragma once
// The platform's text entry: typed text and the IME, and the clipboard. Text entry is on only
// while an input field has focus, so an IME never takes the movement keys during play. Without a
// window the state is kept and the clipboard is the process's own.
#include <string>
#include <string_view>

#include "platform/ui/RectTransform.h"

namespace ui {

/// Turns text entry on (or moves it) for a field at `screenRect` (pixels), where the IME's
/// candidate window opens.
void StartTextInput(const Rect& screenRect);
/// Turns text entry off. SDL starts with it on, so the app calls this once its window exists.
void StopTextInput();
bool TextInputActive();

std::string ClipboardText();
void SetClipboardText(std::string_view utf8);

}  // namespace ui
