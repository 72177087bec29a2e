/*
 * Shows one crosshair mark per reported hit and plays its sound. Awake hooks OnHit to the kit's
 * reports, OnHit picks the kind and restarts the timer, and Update clears the mark when that
 * unscaled time runs out. Show alone changes which mark is active.
 */
#include "level_ui/HitMarker.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/kit/KitHooks.h"

void HitMarker::Awake() {
  engine::Ref<HitMarker> self(this);
  scene().System<kit::KitHooks>().onPlayerHit = [self](const kit::PlayerHit& hit) {
    if (HitMarker* marker = self.get()) marker->OnHit(hit);
  };
  Show(Kind::None);
}

void HitMarker::Update() {
  if (shown_ == Kind::None) return;
  left_ -= engine::Time::unscaledDeltaTime();
  if (left_ <= 0.0f) Show(Kind::None);
}

void HitMarker::OnHit(const kit::PlayerHit& hit) {
  const Kind kind = hit.killed ? Kind::Kill : hit.head ? Kind::Headshot : Kind::Hit;
  const bool sameFrame = shownFrame_ == engine::Time::frameCount();
  // Relies on Kind being declared weakest to strongest: a headshot after a body hit in one frame
  // replaces it, while a further body hit is dropped.
  if (sameFrame && kind <= shown_) return;  // a shotgun's pellets: one mark, one sound
  shownFrame_ = engine::Time::frameCount();
  Show(kind);
  left_ = kind == Kind::Kill ? killSeconds : showSeconds;
  const auto& clip = kind == Kind::Kill ? killSound : kind == Kind::Headshot ? headshotSound : hitSound;
  if (voice && clip) voice->PlayOneShot(clip);
}

void HitMarker::Show(Kind kind) {
  shown_ = kind;
  const std::pair<engine::GameObject*, Kind> marks[] = {
      {hitMark, Kind::Hit}, {headshotMark, Kind::Headshot}, {killMark, Kind::Kill}};
  // No entry carries Kind::None, so passing it hides all three marks.
  for (const auto& [mark, its] : marks)
    if (mark && mark->activeSelf() != (its == kind)) mark->SetActive(its == kind);
}
