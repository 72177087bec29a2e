#pragma once
// The short notice over every screen while the player's progress cannot be saved: its own small
// interface layer, drawn after the scene's, so no scene has to carry it.
#include <memory>

#include "platform/engine/Scene.h"
#include "platform/render/DrawList2D.h"

namespace ui {
class Text;
}

namespace app {

class SaveNotice {
 public:
  SaveNotice();

  /// Shows the notice exactly while SaveHealth says progress is unsaved; call once per frame.
  void Update();
  bool shown() const;
  const ui::Text& text() const { return *text_; }
  /// Appends the notice's drawing to `out` (nothing while it is hidden).
  void AppendTo(render::DrawList2D& out);

 private:
  std::unique_ptr<engine::Scene> layer_;
  engine::GameObject* panel_ = nullptr;
  ui::Text* text_ = nullptr;
  render::DrawList2D drawn_;
};

}  // namespace app
