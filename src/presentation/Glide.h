#pragma once
// The intro's glide, shared by the ship and the gliding camera: each frame the object covers the
// fraction (frame time × rate) of what remains of the way to its target, in place and in turn, so
// it slows as it closes in.
namespace engine {
class Transform;
}

/// Moves and turns `mover` toward `target` by the fraction `seconds` × `rate` (kept within 0 to 1)
/// and returns the distance left, metres.
float GlideToward(engine::Transform& mover, const engine::Transform& target, float rate, float seconds);
