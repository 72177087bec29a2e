/*
 * Polls the balance each frame instead of waiting for a change, so a new balance needs no
 * notification; null entries are skipped.
 */
#include "front_end/CoinsController.h"

#include <string>

#include "platform/ui/Text.h"
#include "progress/Coins.h"

void CoinsController::Start() { DisplayCoins(); }

void CoinsController::Update() { DisplayCoins(); }

void CoinsController::DisplayCoins() {
  for (ui::Text* text : coinsText)
    if (text) text->SetText(std::to_string(CoinBalance()));
}
