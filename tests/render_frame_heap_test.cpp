// The heap a frame's driver memory comes from stays with the process between frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/render/FrameHeap.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace {

#if defined(M_TRIM_THRESHOLD) && defined(__GLIBC__)
TEST(FrameHeap, MemoryFreedAfterAFrameIsKeptForTheNext) {
  render::KeepFrameHeap();
  // A crowded frame's worth of 64 KB blocks, as a software rasterizer bins its triangles into.
  std::vector<void*> blocks(256);
  for (void*& block : blocks) block = std::malloc(64 << 10);
  const std::size_t held = mallinfo2().arena;
  for (void* block : blocks) std::free(block);
  // Handed back to the system, the next frame would fault every page of it in again.
  EXPECT_GE(mallinfo2().arena + (1 << 20), held);
}
#endif

}  // namespace
