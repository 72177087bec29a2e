/*
 * Builds a small scene of its own holding one red panel with a text, and merges its drawing into
 * another draw list. Update switches the panel by the save state and AppendTo draws it when
 * active, so Update should run first in a frame for the notice to be current.
 */
#include "app/SaveNotice.h"

#include "platform/storage/SaveHealth.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace app {

SaveNotice::SaveNotice() : layer_(std::make_unique<engine::Scene>("SaveNotice")) {
  engine::GameObject* root = layer_->CreateObject("SaveNoticeCanvas");
  root->AddComponent<ui::Canvas>()->sortOrder = 1000;  // above every screen of the game
  panel_ = layer_->CreateObject("SaveNotice", &root->transform());
  auto* box = panel_->AddComponent<ui::RectTransform>();
  // Anchor and pivot share the point (0.5, 1), so the offset of -12 leaves a gap of 12 units
  // between that edge of the parent and the box.
  box->anchorMin = box->anchorMax = box->pivot = {0.5f, 1.0f};
  box->anchoredPosition = {0.0f, -12.0f};
  box->sizeDelta = {360.0f, 44.0f};
  panel_->AddComponent<ui::Image>()->color = {0.55f, 0.05f, 0.05f, 0.85f};
  engine::GameObject* label = layer_->CreateObject("SaveNoticeText", &panel_->transform());
  auto* labelBox = label->AddComponent<ui::RectTransform>();
  // Anchors from 0 to 1 with no extra size make the label as large as the panel.
  labelBox->anchorMin = {0.0f, 0.0f};
  labelBox->anchorMax = {1.0f, 1.0f};
  labelBox->sizeDelta = {0.0f, 0.0f};
  text_ = label->AddComponent<ui::Text>();
  text_->fontSize = 24;
  text_->alignment = ui::TextAnchor::MiddleCenter;
  text_->SetText(std::string(storage::kCannotSaveNotice));
  panel_->SetActive(false);
  layer_->Activate();
}

void SaveNotice::Update() {
  const bool unsaved = storage::SaveHealth::ProgressUnsaved();
  if (panel_->activeSelf() != unsaved) panel_->SetActive(unsaved);
}

bool SaveNotice::shown() const { return panel_->activeInHierarchy(); }

void SaveNotice::AppendTo(render::DrawList2D& out) {
  if (!shown()) return;
  ui::BuildDrawList(*layer_, drawn_);
  // Both offsets must be taken before anything is appended. With 100 vertices and 150 indices
  // already in `out`, index 2 becomes 102 and a command starting at 0 starts at 150.
  const auto base = static_cast<std::uint32_t>(out.vertices.size());
  const auto firstIndex = static_cast<std::uint32_t>(out.indices.size());
  out.vertices.insert(out.vertices.end(), drawn_.vertices.begin(), drawn_.vertices.end());
  for (const std::uint32_t index : drawn_.indices) out.indices.push_back(base + index);
  for (render::DrawCommand2D command : drawn_.commands) {
    command.firstIndex += firstIndex;
    out.commands.push_back(std::move(command));
  }
}

}  // namespace app
