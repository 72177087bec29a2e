#pragma once
// The heap kept between frames. A software rasterizer (Mesa's llvmpipe) bins every frame's
// triangles into tens of megabytes of 64 KB blocks that it frees when the frame is done; the C
// library's default returns that memory to the system at once, so each frame faulted every page
// of it in again on the main thread (about 40 % of its time with a few hundred robots in view).
namespace render {

/// Lets freed heap memory stay with the process for reuse instead of going back to the system
/// every frame. Harmless for a hardware driver; a no-op where the C library has no such setting.
void KeepFrameHeap();

}  // namespace render
