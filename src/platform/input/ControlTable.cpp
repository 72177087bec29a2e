/*
 * Collects input events as they arrive and turns them into values that stay fixed for a frame.
 * Writers change only the live side: source bits, edge flags, levels and pending deltas. Each
 * reader first calls CommitIfNewFrame, which folds the live side into the committed fields once
 * per frame number. Input that arrives after a frame's first read therefore shows up in the next
 * frame. Writers also open an InputTap before changing anything, so a listener hears of the action
 * first.
 */
#include "platform/input/ControlTable.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/input/InputTap.h"

namespace input {
namespace {
constexpr std::uint8_t BitOf(Source source) { return std::uint8_t(1u << static_cast<unsigned>(source)); }
// NaN would pass through std::clamp unchanged and would stick in a running sum, so non-finite
// input becomes 0.
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }
}  // namespace

bool ControlTable::Held(std::string_view name) {
  CommitIfNewFrame();
  const ButtonState* b = FindButton(name);
  return b && b->held;
}

bool ControlTable::WentDown(std::string_view name) {
  CommitIfNewFrame();
  const ButtonState* b = FindButton(name);
  return b && b->down;
}

bool ControlTable::WentUp(std::string_view name) {
  CommitIfNewFrame();
  const ButtonState* b = FindButton(name);
  return b && b->up;
}

float ControlTable::Axis(std::string_view name) {
  CommitIfNewFrame();
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second.value;
}

Source ControlTable::AxisDrivenBy(std::string_view name) {
  CommitIfNewFrame();
  auto it = axes_.find(name);
  return it == axes_.end() ? Source::Script : it->second.from;
}

void ControlTable::Press(std::string_view name, Source source) {
  const InputTap tap({.kind = TapEvent::Kind::Press, .table = this, .name = name, .source = source});
  ButtonState& b = ButtonNamed(name);
  // Only the first source to hold the button makes a press edge; a second one joins silently.
  if (b.heldBy == 0) b.pressedSinceCommit = true;
  b.heldBy |= BitOf(source);
}

void ControlTable::Release(std::string_view name, Source source) {
  const InputTap tap({.kind = TapEvent::Kind::Release, .table = this, .name = name, .source = source});
  ButtonState* b = FindButton(name);
  // A source that does not hold the button cannot release it, so stray or repeated releases make
  // no edge.
  if (!b || !(b->heldBy & BitOf(source))) return;
  b->heldBy &= std::uint8_t(~BitOf(source));
  if (b->heldBy == 0) b->releasedSinceCommit = true;
}

void ControlTable::ReleaseAll(Source source) {
  const InputTap tap({.kind = TapEvent::Kind::ReleaseAll, .table = this, .source = source});
  for (auto& [name, b] : buttons_)
    if (b.heldBy & BitOf(source)) Release(name, source);
  // Drops pending deltas along with the level, so motion not yet read is lost too.
  for (auto& [name, a] : axes_) a.sources[static_cast<int>(source)] = AxisSource{};
}

void ControlTable::SetAxis(std::string_view name, float value, Source source) {
  const InputTap tap(
      {.kind = TapEvent::Kind::SetAxis, .table = this, .name = name, .source = source, .value = value});
  AxisNamed(name).sources[static_cast<int>(source)].level = std::clamp(Finite(value), -1.0f, 1.0f);
}

void ControlTable::AddAxisDelta(std::string_view name, float amount, Source source, bool perSecond) {
  const InputTap tap({.kind = TapEvent::Kind::AddAxisDelta,
                      .table = this,
                      .name = name,
                      .source = source,
                      .value = amount,
                      .perSecond = perSecond});
  AxisSource& s = AxisNamed(name).sources[static_cast<int>(source)];
  s.pendingDelta += Finite(amount);
  // The latest call's flag governs the whole pending sum of this source.
  s.perSecond = perSecond;
}

void ControlTable::Clear() {
  buttons_.clear();
  axes_.clear();
  // Makes the next read commit again, even within the current frame.
  committedFrame_ = -1;
}

void ControlTable::CommitIfNewFrame() {
  const long frame = engine::Time::frameCount();
  if (frame == committedFrame_) return;
  committedFrame_ = frame;
  for (auto& [name, b] : buttons_) CommitButton(b);
  const float realSeconds = engine::Time::unscaledDeltaTime();
  for (auto& [name, a] : axes_) CommitAxis(a, realSeconds);
}

// Derives this frame's edges from the live state. For a tap between frames, the first commit sets
// held, down and upOwed; the next sets up and clears held; the one after clears up. If the button
// is pressed again before that second commit, up and down both show in it.
void ControlTable::CommitButton(ButtonState& b) {
  const bool live = b.heldBy != 0;
  b.down = b.up = false;
  // Must run before the press test: clearing `held` here lets a new press count as a fresh down.
  if (b.upOwed) {
    b.up = true;
    b.upOwed = false;
    b.held = false;
  }
  if (!b.held && (live || b.pressedSinceCommit)) {
    b.down = b.held = true;
    b.upOwed = !live;  // the whole tap happened between frames
  } else if (b.held && !live) {
    b.up = true;
    b.held = false;
  } else if (b.held && b.releasedSinceCommit) {
    b.up = b.down = true;  // let go and pressed again between frames
  }
  b.pressedSinceCommit = b.releasedSinceCommit = false;
}

// Gives each source its level plus its pending delta and keeps the largest magnitude. The
// comparison is strict, so on a tie the source listed first in the enum wins: keyboard -1 beats
// gamepad +1.
void ControlTable::CommitAxis(AxisState& a, float realSeconds) {
  float strongest = 0.0f;
  Source from = Source::Script;
  for (int i = 0; i < kSources; ++i) {
    AxisSource& s = a.sources[i];
    float v = s.level;
    if (s.pendingDelta != 0.0f) {
      float delta = s.pendingDelta;
      // A sum of 0.5 over a 0.02 second frame reads as 25. A frame of no real time reads 0, and
      // the delta is still used up.
      if (s.perSecond) delta = realSeconds > 0.0f ? delta / realSeconds : 0.0f;
      v += std::clamp(delta, -kMaxDeltaAxis, kMaxDeltaAxis);
      s.pendingDelta = 0.0f;
    }
    if (std::abs(v) > std::abs(strongest)) {
      strongest = v;
      from = static_cast<Source>(i);
    }
  }
  a.value = strongest;
  a.from = from;
}

// Never inserts, so asking for unknown names does not grow the table.
ControlTable::ButtonState* ControlTable::FindButton(std::string_view name) {
  auto it = buttons_.find(name);
  return it == buttons_.end() ? nullptr : &it->second;
}

ControlTable::ButtonState& ControlTable::ButtonNamed(std::string_view name) {
  auto it = buttons_.find(name);
  // The string is built only for a name's first use; later lookups work on the view without
  // allocating.
  if (it == buttons_.end()) it = buttons_.emplace(std::string(name), ButtonState{}).first;
  return it->second;
}

ControlTable::AxisState& ControlTable::AxisNamed(std::string_view name) {
  auto it = axes_.find(name);
  if (it == axes_.end()) it = axes_.emplace(std::string(name), AxisState{}).first;
  return it->second;
}

}  // namespace input
