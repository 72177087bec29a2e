// Any bytes as a demo file. Reading must never crash, throw or take memory ahead of what the
// bytes hold (the run's malloc limit catches one that does), and must leave one of two outcomes:
// the bytes refused with a reason, or a demo that writes back to bytes reading as the same demo.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/DemoFile.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "demo reader: %s\n", what);
  std::abort();
}

bool SameEvent(const app::DemoEvent& a, const app::DemoEvent& b) {
  return a.kind == b.kind && a.pauseLevel == b.pauseLevel && a.family == b.family && a.name == b.name &&
         a.source == b.source && a.value == b.value && a.perSecond == b.perSecond && a.pointer == b.pointer &&
         a.position == b.position && a.wheel == b.wheel && a.key == b.key && a.path == b.path;
}

bool SameDemo(const app::Demo& a, const app::Demo& b) {
  const app::DemoStart &s = a.start, &t = b.start;
  if (s.build != t.build || s.seed != t.seed || s.scene != t.scene || s.immediate != t.immediate ||
      s.level != t.level || s.screenWidth != t.screenWidth || s.screenHeight != t.screenHeight ||
      s.files != t.files || !(a.outcome == b.outcome) || a.frames.size() != b.frames.size())
    return false;
  for (std::size_t i = 0; i < a.frames.size(); ++i) {
    const app::DemoFrame &f = a.frames[i], &g = b.frames[i];
    if (f.realSeconds != g.realSeconds || f.events.size() != g.events.size()) return false;
    for (std::size_t j = 0; j < f.events.size(); ++j)
      if (!SameEvent(f.events[j], g.events[j])) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::optional<app::Demo> demo = app::DecodeDemo(bytes, error);
  if (!demo) {
    if (error.empty()) Fail("a refusal without a reason");
    return 0;
  }
  // A cut recording has no outcome; written back whole it must read as the same frames.
  demo->cutAtByte.reset();
  std::string again;
  const std::optional<app::Demo> back = app::DecodeDemo(app::EncodeDemo(*demo), again);
  if (!back) Fail(("a demo it read does not read back: " + again).c_str());
  if (back->cutAtByte || !SameDemo(*demo, *back)) Fail("a demo it read reads back as another");
  return 0;
}
