#pragma once
// Move, rotate, scale and value tweens on scene objects, each started with a table of named arguments:
//
//   tween::Tween::MoveTo(door, tween::Hash("position", open, "time", 2.0f, "easeType", "easeInOutSine"));
//
// Keys, in any letter case:
//   "position"   MoveTo: the destination (3D; a 2D vector keeps z)
//   "rotation"   RotateTo: Euler angles in degrees; a single number turns about z
//   "scale"      ScaleTo: the local scale; a single number scales evenly
//   "amount"     MoveBy (along the object's own axes), RotateBy (degrees), ScaleBy (a factor)
//   "x" "y" "z"  one axis of any of the four above, the others kept
//   "from" "to"  ValueTo: a number, 2D or 3D vector
//   "onupdate"   ValueTo: a FloatCallback / Vec2Callback / Vec3Callback, or the name of a callback that a
//                tween::Receiver on "onupdatetarget" (default: the tweened object) registered
//   "time"       seconds from start to end, default 1
//   "speed"      units (degrees, for rotations) per second; when above 0 it sets the duration instead of
//                "time"
//   "delay"      seconds before the tween begins; its start values are taken then
//   "easeType"   an EaseType or its name, default easeOutExpo
//   "loopType"   a LoopType or "none", "loop", "pingPong"; a ping-pong takes "time" each way
//   "isLocal"    MoveTo and RotateTo work in the parent's space instead of the world's
//   "ignoretimescale"  true: runs in real time, so it keeps going while the game is paused
//
// A tween pauses while its object is inactive and ends silently when the object is destroyed. A move,
// rotation or scale that begins replaces one of the same kind already running on the object. A duration
// of 0 jumps to the end at once, whatever the loop type.
#include "platform/tween/Args.h"

namespace engine {
class GameObject;
}

namespace tween {

enum class Kind { Move, Rotate, Scale, Value };

class Tween {
 public:
  static void MoveTo(engine::GameObject* target, const Args& args);
  static void MoveBy(engine::GameObject* target, const Args& args);
  static void RotateTo(engine::GameObject* target, const Args& args);
  static void RotateBy(engine::GameObject* target, const Args& args);
  static void ScaleTo(engine::GameObject* target, const Args& args);
  static void ScaleBy(engine::GameObject* target, const Args& args);
  static void ValueTo(engine::GameObject* target, const Args& args);

  /// Ends every tween on `target`, or those of one kind, where they stand.
  static void Stop(engine::GameObject* target);
  static void Stop(engine::GameObject* target, Kind kind);
  /// Tweens running or waiting on `target`.
  static int Count(const engine::GameObject* target);
};

}  // namespace tween
