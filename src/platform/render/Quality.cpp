/*
 * Holds the table of quality levels and the index of the one in use. Every lookup clamps its
 * index, so a bad level yields the nearest entry.
 */
#include "platform/render/Quality.h"

#include <algorithm>
#include <string>

#include "platform/engine/Debug.h"

namespace render {
namespace {

// The position in the table is the level number, so the order of the rows matters.
constexpr QualityLevel kLevels[Quality::kLevelCount] = {
    {"Very Low", 0.50f, 0.25f, 0, 0.0f, 1},    {"Low", 0.60f, 0.40f, 0, 0.0f, 1},
    {"Medium", 0.70f, 0.60f, 1024, 40.0f, 2},  {"High", 0.85f, 0.80f, 1024, 60.0f, 2},
    {"Very High", 1.0f, 1.0f, 2048, 80.0f, 2}, {"Ultra", 1.0f, 1.0f, 2048, 120.0f, 1},
};

}  // namespace

int Quality::level_ = Quality::kDefaultLevel;

void Quality::SetLevel(int level) {
  // A request for 9 stores 5, and one for -1 stores 0.
  const int clamped = std::clamp(level, 0, kLevelCount - 1);
  if (clamped != level)
    engine::Debug::LogWarning("Quality level " + std::to_string(level) + " is out of range; using " +
                              std::to_string(clamped));
  level_ = clamped;
}

const QualityLevel& Quality::Describe(int level) { return kLevels[std::clamp(level, 0, kLevelCount - 1)]; }

}  // namespace render
