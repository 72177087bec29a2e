#include "platform/render/FrameHeap.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace render {
namespace {

// Free memory at the top of the heap kept before any goes back: above what a crowded frame bins.
constexpr int kTrimThresholdBytes = 128 << 20;
// Setting the trim threshold fixes the mmap threshold too (the C library stops moving it); this
// is where it would have settled for the rasterizer's blocks and our textures, so blocks freed
// and asked for again every frame come from the heap rather than from fresh mappings.
constexpr int kMmapThresholdBytes = 32 << 20;

}  // namespace

void KeepFrameHeap() {
#if defined(M_TRIM_THRESHOLD) && defined(M_MMAP_THRESHOLD)
  mallopt(M_TRIM_THRESHOLD, kTrimThresholdBytes);
  mallopt(M_MMAP_THRESHOLD, kMmapThresholdBytes);
#endif
}

}  // namespace render
