#pragma once
// Shows the coin balance in any number of texts, refreshed every frame.
#include <vector>

#include "platform/engine/Component.h"

namespace ui {
class Text;
}

class CoinsController : public engine::Component {
 public:
  std::vector<ui::Text*> coinsText;

  /// Writes "TotalCoins" into every text.
  void DisplayCoins();

 protected:
  void Start() override;
  void Update() override;
};
