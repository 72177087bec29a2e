/*
 * Runs the tweens of a scene. Start only reads the options and queues an entry; EndOfFrame counts
 * down its delay, has Begin fix the start, destination and duration, then calls Advance, which
 * turns elapsed time into an eased fraction for Apply to write to the object or pass to a
 * callback. Stopping merely marks an entry, and marked entries are erased after the loop in
 * EndOfFrame, so callbacks may start and stop tweens while it runs.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

namespace tween {
namespace {

// A key read anywhere in this code must also be listed here, or using it logs a warning. Letter
// case does not matter, as SameKey compares them.
constexpr std::array<std::string_view, 18> kKnownKeys{
    "position", "rotation", "scale",    "amount",         "x",    "y",     "z",
    "from",     "to",       "onupdate", "onupdatetarget", "time", "speed", "delay",
    "easetype", "looptype", "islocal",  "ignoretimescale"};

void WarnUnknownKeys(const Args& args) {
  for (const auto& entry : args.entries()) {
    const auto& key = entry.first;  // a plain name: lambdas capture structured bindings only from C++20 on
    if (std::none_of(kKnownKeys.begin(), kKnownKeys.end(),
                     [&](std::string_view k) { return Args::SameKey(k, key); }))
      engine::Debug::LogWarning("Tween argument \"" + key + "\" is not known; ignored");
  }
}

// What a single number under the main key means.
enum class LoneNumber { Invalid, Uniform, AboutZ };

// `base` with the main key and then "x", "y", "z" laid over it; nothing when none of them is given.
std::optional<glm::vec3> Layered(const Args& args, std::string_view key, glm::vec3 base, LoneNumber lone) {
  // Kept apart from `base`, because a destination equal to the start is valid while no destination
  // at all is an error in Begin.
  bool given = false;
  int dims = 0;
  if (auto v = args.Vector(key, &dims)) {
    if (dims == 3) {
      base = *v;
    } else if (dims == 2) {
      base.x = v->x;
      base.y = v->y;
    } else if (lone == LoneNumber::Uniform) {
      // For a scale, 2 becomes (2, 2, 2).
      base = glm::vec3(v->x);
    } else if (lone == LoneNumber::AboutZ) {
      // Over a base of (10, 20, 30), a lone 90 gives (10, 20, 90).
      base.z = v->x;
    } else {
      engine::Debug::LogWarning("Tween argument \"" + std::string(key) + "\" should be a vector; ignored");
    }
    // A refused lone number does not count as given, though an axis key below still can.
    given = given || dims >= 2 || lone != LoneNumber::Invalid;
  }
  constexpr std::array<std::string_view, 3> kAxes{"x", "y", "z"};
  // The axes come last and so win over the main key: "position" (1, 2, 3) with "y" 5 gives (1, 5,
  // 3).
  for (int axis = 0; axis < 3; ++axis)
    if (auto n = args.Number(kAxes[axis])) {
      base[axis] = *n;
      given = true;
    }
  if (!given) return std::nullopt;
  return base;
}

// Brings an angle into -180 up to but not including 180 by removing whole turns: 270 becomes -90,
// -190 becomes 170, and 180 becomes -180.
float ShortestTurn(float degrees) { return degrees - 360.0f * std::floor((degrees + 180.0f) / 360.0f); }

}  // namespace

// Nothing moves yet, and a missing destination is reported only when Begin runs.
void TweenSystem::Start(Kind kind, bool relative, engine::GameObject& target, const Args& args) {
  WarnUnknownKeys(args);
  auto r = std::make_unique<Running>();
  r->kind = kind;
  r->relative = relative;
  r->object = &target;
  // `object` serves only for comparing identities; `target` is the handle EndOfFrame reads
  // through, ending the tween when it yields null.
  r->target = &target;
  // Kept because Begin reads the destination, speed and time after the delay.
  r->args = args;
  r->delayLeft = std::max(0.0f, args.Number("delay").value_or(0.0f));
  r->ignoreTimeScale = args.Flag("ignoretimescale").value_or(false);
  r->ease = args.Ease("easeType").value_or(kDefaultEase);
  r->loop = args.Loop("loopType").value_or(LoopType::None);
  r->isLocal = args.Flag("isLocal").value_or(false);
  running_.push_back(std::move(r));
}

void TweenSystem::Stop(const engine::GameObject& target, std::optional<Kind> kind) {
  for (auto& r : running_)
    if (r->object == &target && (!kind || r->kind == *kind)) r->stopped = true;
}

// Counts tweens still in their delay, but not those marked and awaiting removal.
int TweenSystem::Count(const engine::GameObject& target) const {
  return static_cast<int>(std::count_if(running_.begin(), running_.end(), [&](const auto& r) {
    return !r->stopped && r->object == &target && r->target;
  }));
}

void TweenSystem::OnObjectDestroyed(engine::GameObject& object) { Stop(object, std::nullopt); }

void TweenSystem::EndOfFrame() {
  const size_t count = running_.size();  // tweens started by callbacks wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    // The entries are held by pointer, so this reference survives a callback that starts a tween
    // and makes the list reallocate.
    Running& r = *running_[i];
    if (r.stopped) continue;
    engine::GameObject* object = r.target.get();
    // A callback found by name belongs to a component of its owner, so the tween ends when that
    // owner is gone, even if the tweened object remains.
    if (!object || (r.namedCallback && !r.callbackOwner)) {
      r.stopped = true;
      continue;
    }
    // Skipped before any time is taken off, so an inactive object holds up the delay as well as
    // the motion.
    if (!object->activeInHierarchy()) continue;
    float dt = r.ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    if (!r.begun) {
      r.delayLeft -= dt;
      if (r.delayLeft > 0.0f) continue;
      // With 0.05 s of delay left and a frame of 0.08 s, delayLeft becomes -0.03 and the tween
      // starts with 0.03 s. Without a delay the whole frame counts.
      dt = -r.delayLeft;  // the part of this frame after the delay ran out
      if (!Begin(r, *object)) {
        r.stopped = true;
        continue;
      }
    }
    Advance(r, *object, dt);
  }
  std::erase_if(running_, [](const auto& r) { return r->stopped; });
}

bool TweenSystem::Begin(Running& r, engine::GameObject& object) {
  r.begun = true;
  engine::Transform& t = object.transform();
  const Args& a = r.args;
  std::optional<glm::vec3> to;
  switch (r.kind) {
    case Kind::Move:
      if (r.relative) {
        r.from = t.position();
        // The amount is turned by the object's rotation: (1, 0, 0) on an object turned 90 degrees
        // about z moves it along world y. This path works in world space whatever isLocal says.
        if (auto amount = Layered(a, "amount", glm::vec3(0.0f), LoneNumber::Invalid))
          to = r.from + t.rotation() * *amount;
      } else {
        r.from = r.isLocal ? t.localPosition() : t.position();
        to = Layered(a, "position", r.from, LoneNumber::Invalid);
      }
      break;
    case Kind::Rotate:
      r.from = r.isLocal ? t.localEulerAngles() : t.eulerAngles();
      if (r.relative) {
        // Not shortened, so an amount of 720 makes two full turns.
        if (auto amount = Layered(a, "amount", glm::vec3(0.0f), LoneNumber::AboutZ)) to = r.from + *amount;
      } else if (auto angles = Layered(a, "rotation", r.from, LoneNumber::AboutZ)) {
        // From 350 to 10 the difference of -340 becomes 20, so the destination is 370 and the
        // object does not spin backwards.
        const glm::vec3 turn = *angles - r.from;  // the short way round on each axis
        to = r.from + glm::vec3(ShortestTurn(turn.x), ShortestTurn(turn.y), ShortestTurn(turn.z));
      }
      break;
    case Kind::Scale:
      r.from = t.localScale();
      if (r.relative) {
        // The base of 1 leaves unnamed axes alone: "x" 2 doubles only x.
        if (auto factor = Layered(a, "amount", glm::vec3(1.0f), LoneNumber::Uniform)) to = r.from * *factor;
      } else {
        to = Layered(a, "scale", r.from, LoneNumber::Uniform);
      }
      break;
    case Kind::Value:
      // BeginValue logs its own reason, so a failure returns before the general warning below.
      if (!BeginValue(r, object)) return false;
      to = r.to;
      break;
  }
  if (!to) {
    engine::Debug::LogWarning("Tween on '" + object.name() + "' has no destination; ignored");
    return false;
  }
  r.to = *to;

  const float speed = a.Number("speed").value_or(0.0f);
  // Covering 10 units at speed 5 takes 2 s, whatever "time" says. If start and destination
  // coincide, the duration is 0 and Advance finishes at once.
  r.duration =
      speed > 0.0f ? glm::length(r.to - r.from) / speed : std::max(0.0f, a.Number("time").value_or(1.0f));

  // Only tweens that have begun are replaced, so one waiting out its delay survives and takes over
  // in turn. A tween without a destination has already returned above and leaves the running one
  // alone.
  if (r.kind != Kind::Value)
    for (auto& other : running_)
      if (other.get() != &r && other->begun && other->object == r.object && other->kind == r.kind)
        other->stopped = true;
  return true;
}

bool TweenSystem::BeginValue(Running& r, engine::GameObject& object) {
  const Args& a = r.args;
  int fromDims = 0, toDims = 0;
  auto from = a.Vector("from", &fromDims);
  auto to = a.Vector("to", &toDims);
  // The dimensions must match because `dims` alone later decides which callback type is called; an
  // int and a float both count as 1.
  if (!from || !to || fromDims != toDims) {
    engine::Debug::LogWarning("Value tween on '" + object.name() +
                              "' needs \"from\" and \"to\" of one kind; ignored");
    return false;
  }
  r.from = *from;
  r.to = *to;
  r.dims = toDims;

  const Value* onupdate = a.Find("onupdate");
  if (const auto* name = onupdate ? std::get_if<std::string>(onupdate) : nullptr) {
    engine::GameObject* owner = a.Object("onupdatetarget");
    // Also the fallback when "onupdatetarget" holds a value of the wrong kind.
    if (!owner) owner = &object;
    // The first component that knows the name wins. Unlike the argument keys, the name must match
    // in letter case.
    for (const auto& component : owner->components())
      if (const auto* receiver = dynamic_cast<const Receiver*>(component.get()))
        if (const UpdateCallback* found = receiver->FindTweenCallback(*name)) {
          r.callback = *found;
          break;
        }
    r.namedCallback = true;
    r.callbackOwner = owner;
    if (!r.callback) {
      engine::Debug::LogWarning("Value tween on '" + object.name() + "' finds no update callback named \"" +
                                *name + "\" on '" + owner->name() + "'; ignored");
      return false;
    }
  } else if (onupdate) {
    // Values of other kinds and empty functions leave r.callback unset, which the check below
    // reports.
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, FloatCallback> || std::is_same_v<V, Vec2Callback> ||
                        std::is_same_v<V, Vec3Callback>)
            if (v) r.callback = v;
        },
        *onupdate);
  }
  // Apply relies on this match: std::get on the wrong alternative would throw.
  const bool fits = r.callback && ((r.dims == 1 && std::holds_alternative<FloatCallback>(*r.callback)) ||
                                   (r.dims == 2 && std::holds_alternative<Vec2Callback>(*r.callback)) ||
                                   (r.dims == 3 && std::holds_alternative<Vec3Callback>(*r.callback)));
  if (!fits) {
    engine::Debug::LogWarning("Value tween on '" + object.name() +
                              "' has no \"onupdate\" callback taking its kind of value; ignored");
    return false;
  }
  return true;
}

void TweenSystem::Advance(Running& r, engine::GameObject& object, float dt) {
  r.elapsed += dt;
  const double d = r.duration;
  double p = 1.0;
  bool done = false;
  // Handled before the loop kinds, which divide by `d` or take a remainder by it.
  if (d <= 0.0) {
    done = true;
  } else {
    switch (r.loop) {
      case LoopType::None:
        done = r.elapsed >= d;
        p = std::min(1.0, r.elapsed / d);
        break;
      case LoopType::Loop:
        // The surplus carries over: with a duration of 2 s, 2.3 s becomes 0.3 s and p is 0.15.
        r.elapsed = std::fmod(r.elapsed, d);
        p = r.elapsed / d;
        break;
      case LoopType::PingPong: {
        // A full cycle is there and back. With a duration of 2 s, 3 s gives phase 1.5 and p 0.5,
        // on the way back along the same curve.
        r.elapsed = std::fmod(r.elapsed, 2.0 * d);
        const double phase = r.elapsed / d;
        p = phase <= 1.0 ? phase : 2.0 - phase;
        break;
      }
    }
  }
  // Marked before Apply, so a callback that counts tweens no longer finds this one. The last step
  // uses exactly 1 rather than the curve, landing on the destination.
  if (done) r.stopped = true;
  Apply(r, object, done ? 1.0f : Ease(r.ease, static_cast<float>(p)));
}

void TweenSystem::Apply(Running& r, engine::GameObject& object, float eased) {
  // Not clamped: from 10 to 20, an eased 1.1 gives 21, which is how overshooting curves show.
  const glm::vec3 v = r.from + (r.to - r.from) * eased;
  engine::Transform& t = object.transform();
  switch (r.kind) {
    case Kind::Move:
      // A relative move took its start in world space, so it must be written back there even when
      // isLocal is set.
      if (r.isLocal && !r.relative)
        t.SetLocalPosition(v);
      else
        t.SetPosition(v);
      break;
    case Kind::Rotate:
      if (r.isLocal)
        t.SetLocalEulerAngles(v);
      else
        t.SetEulerAngles(v);
      break;
    case Kind::Scale:
      t.SetLocalScale(v);
      break;
    case Kind::Value: {
      // Safe to call in place: stopping only marks the tween, and new ones go to the end of the list.
      const UpdateCallback& callback = *r.callback;
      if (r.dims == 1)
        std::get<FloatCallback>(callback)(v.x);
      else if (r.dims == 2)
        std::get<Vec2Callback>(callback)(glm::vec2(v));
      else
        std::get<Vec3Callback>(callback)(v);
      break;
    }
  }
}

}  // namespace tween
