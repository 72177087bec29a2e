/*
 * Rebuilds the frame's draw list by walking the canvases with a DrawWalker. Enter draws an
 * object's graphics beneath its children, while Leave draws overlays and then focus marks above
 * them. Which objects carry those marks is settled once, when the walker is constructed, and holds
 * for the whole walk.
 */
#include "platform/ui/Drawing.h"

#include "platform/input/InputScheme.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/DrawBuilder.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"

namespace ui {
namespace {

class DrawWalker : public CanvasWalker {
 public:
  explicit DrawWalker(render::DrawList2D& out) : builder_(out) {
    // The focus shows while a focus scope is up, on a desktop; touch players tap what they see.
    EventSystem* es = EventSystem::current();
    FocusScope* scope = es ? es->focusScope() : nullptr;
    // Leaving here keeps both pointers null, so Leave draws neither ring nor prompts.
    if (!scope || input::InputScheme::touch()) return;
    focused_ = es->currentSelectedGameObject();
    // The back prompt shows under the same condition as Escape works in EventSystem::Navigate: a
    // cancel button that is interactable.
    if (scope->cancelButton && scope->cancelButton->IsInteractable())
      back_ = &scope->cancelButton->gameObject();
  }

  void Enter(engine::GameObject& object, const Placement& placement, const glm::ivec4& clip) override {
    builder_.SetClip(clip);
    // Graphics with zero alpha are skipped before they add any vertices.
    for (const auto& c : object.components())
      if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && g->drawColor().a > 0.0f)
        g->Populate(builder_, placement);
  }
  void Leave(engine::GameObject& object, const Placement& placement, const glm::ivec4& clip) override {
    // The children have set their own clips on the shared builder since Enter, so this object's
    // clip must be restored.
    builder_.SetClip(clip);
    for (const auto& c : object.components())
      if (auto* overlay = dynamic_cast<ChildOverlay*>(c.get()); overlay && c->enabled())
        overlay->PopulateOverlay(builder_, placement);
    // When the focused object is also the cancel button, it gets the ring and the press prompt,
    // not the back prompt.
    if (&object == focused_) {
      PopulateFocusRing(builder_, placement);
      PopulatePrompt(builder_, placement, PromptButton::Press);
    } else if (&object == back_) {
      PopulatePrompt(builder_, placement, PromptButton::Back);
    }
  }

 private:
  DrawBuilder builder_;
  const engine::GameObject* focused_ = nullptr;
  const engine::GameObject* back_ = nullptr;
};

}  // namespace

void BuildDrawList(engine::Scene& scene, render::DrawList2D& out) {
  out.Clear();
  Font::Default().BeginFrame();
  DrawWalker walker(out);
  WalkCanvases(scene, walker);
}

}  // namespace ui
