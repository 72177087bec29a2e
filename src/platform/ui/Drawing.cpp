#include "platform/ui/Drawing.h"

#include "platform/ui/CanvasWalk.h"
#include "platform/ui/DrawBuilder.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"

namespace ui {
namespace {

class DrawWalker : public CanvasWalker {
 public:
  explicit DrawWalker(render::DrawList2D& out) : builder_(out) {}

  void Enter(engine::GameObject& object, const Placement& placement, const glm::ivec4& clip) override {
    builder_.SetClip(clip);
    for (const auto& c : object.components())
      if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && g->drawColor().a > 0.0f)
        g->Populate(builder_, placement);
  }
  void Leave(engine::GameObject& object, const Placement& placement, const glm::ivec4& clip) override {
    builder_.SetClip(clip);
    for (const auto& c : object.components())
      if (auto* overlay = dynamic_cast<ChildOverlay*>(c.get()); overlay && c->enabled())
        overlay->PopulateOverlay(builder_, placement);
  }

 private:
  DrawBuilder builder_;
};

}  // namespace

void BuildDrawList(engine::Scene& scene, render::DrawList2D& out) {
  out.Clear();
  Font::Default().BeginFrame();
  DrawWalker walker(out);
  WalkCanvases(scene, walker);
}

}  // namespace ui
