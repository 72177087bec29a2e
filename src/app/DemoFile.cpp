#include "app/DemoFile.h"

#include <cstring>
#include <stdexcept>
#include <unordered_map>

#include "platform/storage/Json.h"

namespace app {
namespace {

constexpr std::string_view kMagic = "SFDEMO\r\n";
constexpr std::uint8_t kNewSeconds = 1;
constexpr int kSources = 5;
constexpr int kKeys = 3;      // ui::Key values
constexpr int kMaxPath = 64;  // nesting of a clicked object

using Kind = DemoEvent::Kind;

bool HasControl(Kind k) { return k <= Kind::AddAxisDelta; }
bool HasName(Kind k) { return k != Kind::ReleaseAll && HasControl(k); }
bool IsPointer(Kind k) { return k == Kind::PointerDown || k == Kind::PointerMove || k == Kind::PointerUp; }
bool IsText(Kind k) { return k == Kind::Text || k == Kind::TextEditing; }

class Writer {
 public:
  void Byte(std::uint8_t b) { out_.push_back(static_cast<char>(b)); }
  void Varint(std::uint64_t v) {
    while (v >= 0x80) {
      Byte(static_cast<std::uint8_t>(v | 0x80));
      v >>= 7;
    }
    Byte(static_cast<std::uint8_t>(v));
  }
  void Signed(std::int64_t v) {
    Varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
  }
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void F32(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, 4);
    U32(bits);
  }
  void Text(std::string_view s) {
    Varint(s.size());
    out_.append(s);
  }
  // A control name: its number, followed by the name itself the first time.
  void Name(const std::string& name) {
    auto [it, fresh] = names_.emplace(name, names_.size());
    Varint(it->second);
    if (fresh) Text(name);
  }
  std::string& bytes() { return out_; }

 private:
  std::string out_;
  std::unordered_map<std::string, std::size_t> names_;
};

struct Malformed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}
  std::uint8_t Byte() {
    if (at_ >= in_.size()) throw Malformed("it ends early (truncated)");
    return static_cast<std::uint8_t>(in_[at_++]);
  }
  std::uint64_t Varint() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const std::uint8_t b = Byte();
      v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) return v;
    }
    throw Malformed("a number is malformed");
  }
  std::int64_t Signed() {
    const std::uint64_t v = Varint();
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
  }
  // A count or size that must fit in what is left, each item taking at least `itemBytes`.
  std::size_t Count(std::size_t itemBytes = 1) {
    const std::uint64_t n = Varint();
    if (n > (in_.size() - at_) / itemBytes) throw Malformed("it ends early (truncated)");
    return static_cast<std::size_t>(n);
  }
  int Int(int min, int max, const char* what) {
    const std::int64_t v = Signed();
    if (v < min || v > max) throw Malformed(std::string("its ") + what + " is out of range");
    return static_cast<int>(v);
  }
  std::uint32_t U32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(Byte()) << (8 * i);
    return v;
  }
  float F32() {
    const std::uint32_t bits = U32();
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
  }
  std::string Text() {
    const std::size_t n = Count();
    std::string s(in_.substr(at_, n));
    at_ += n;
    return s;
  }
  std::string Name() {
    const std::uint64_t id = Varint();
    if (id < names_.size()) return names_[id];
    if (id != names_.size()) throw Malformed("a control name is unknown");
    names_.push_back(Text());
    return names_.back();
  }
  bool AtEnd() const { return at_ == in_.size(); }
  bool StartsWith(std::string_view s) {
    if (in_.substr(0, s.size()) != s) return false;
    at_ = s.size();
    return true;
  }

 private:
  std::string_view in_;
  std::size_t at_ = 0;
  std::vector<std::string> names_;
};

void WriteEvent(Writer& w, const DemoEvent& e) {
  w.Byte(static_cast<std::uint8_t>(e.kind));
  if (HasControl(e.kind)) {
    w.Byte(static_cast<std::uint8_t>(e.family));
    if (HasName(e.kind)) w.Name(e.name);
    w.Byte(static_cast<std::uint8_t>(e.source));
    if (e.kind == Kind::SetAxis || e.kind == Kind::AddAxisDelta) w.F32(e.value);
    if (e.kind == Kind::AddAxisDelta) w.Byte(e.perSecond ? 1 : 0);
  } else if (IsPointer(e.kind)) {
    w.Signed(e.pointer);
    w.F32(e.position.x);
    w.F32(e.position.y);
  } else if (e.kind == Kind::Scroll) {
    for (float f : {e.position.x, e.position.y, e.wheel.x, e.wheel.y}) w.F32(f);
  } else if (e.kind == Kind::Key) {
    w.Byte(static_cast<std::uint8_t>(e.key));
  } else if (IsText(e.kind)) {
    w.Text(e.name);
  } else if (e.kind == Kind::Click) {
    w.Varint(e.path.size());
    for (int index : e.path) w.Signed(index);
    w.Text(e.name);
  }
}

DemoEvent ReadEvent(Reader& r) {
  DemoEvent e;
  const std::uint8_t kind = r.Byte();
  if (kind > static_cast<std::uint8_t>(Kind::PauseLevel))
    throw Malformed("an input event is of no known kind");
  e.kind = static_cast<Kind>(kind);
  if (HasControl(e.kind)) {
    const std::uint8_t family = r.Byte();
    if (family > static_cast<std::uint8_t>(ControlFamily::Virtual))
      throw Malformed("a control table is unknown");
    e.family = static_cast<ControlFamily>(family);
    if (HasName(e.kind)) e.name = r.Name();
    const std::uint8_t source = r.Byte();
    if (source >= kSources) throw Malformed("an input source is unknown");
    e.source = static_cast<input::Source>(source);
    if (e.kind == Kind::SetAxis || e.kind == Kind::AddAxisDelta) e.value = r.F32();
    if (e.kind == Kind::AddAxisDelta) e.perSecond = r.Byte() != 0;
  } else if (IsPointer(e.kind)) {
    e.pointer = r.Int(-1000, 1000, "pointer");
    e.position = {r.F32(), r.F32()};
  } else if (e.kind == Kind::Scroll) {
    e.position = {r.F32(), r.F32()};
    e.wheel = {r.F32(), r.F32()};
  } else if (e.kind == Kind::Key) {
    e.key = r.Byte();
    if (e.key >= kKeys) throw Malformed("a key is unknown");
  } else if (IsText(e.kind)) {
    e.name = r.Text();
  } else if (e.kind == Kind::Click) {
    const std::size_t depth = r.Count();
    if (depth == 0 || depth > kMaxPath) throw Malformed("a clicked object's place is malformed");
    for (std::size_t i = 0; i < depth; ++i) e.path.push_back(r.Int(0, 1 << 24, "object index"));
    e.name = r.Text();
  }
  return e;
}

}  // namespace

std::string EncodeDemo(const Demo& demo) {
  Writer w;
  w.bytes().append(kMagic);
  w.U32(kDemoVersion);
  const DemoStart& s = demo.start;
  w.Text(s.build);
  w.Varint(s.seed);
  w.Signed(s.scene);
  w.Byte(s.immediate ? 1 : 0);
  w.Signed(s.level);
  w.Signed(s.screenWidth);
  w.Signed(s.screenHeight);
  w.Varint(s.files.size());
  for (const auto& [name, content] : s.files) {
    w.Text(name);
    w.Text(content);
  }
  w.Varint(demo.frames.size());
  float seconds = -1.0f;
  for (const DemoFrame& f : demo.frames) {
    const bool fresh = f.realSeconds != seconds;
    w.Byte(fresh ? kNewSeconds : 0);
    if (fresh) w.F32(seconds = f.realSeconds);
    w.Varint(f.events.size());
    for (const DemoEvent& e : f.events) WriteEvent(w, e);
  }
  const DemoOutcome& o = demo.outcome;
  w.Signed(o.frames);
  w.Signed(o.coins);
  w.Signed(o.kills);
  w.Signed(o.highestLevel);
  w.Text(o.scene);
  w.Text(o.result);
  w.Varint(o.world);
  return std::move(w.bytes());
}

std::optional<Demo> DecodeDemo(std::string_view bytes, std::string& error) {
  Reader r(bytes);
  if (!r.StartsWith(kMagic)) {
    error = "not a steelfield demo";
    return std::nullopt;
  }
  Demo demo;
  try {
    const std::uint32_t version = r.U32();
    if (version != kDemoVersion) {
      error = "a demo of format version " + std::to_string(version) + "; this build plays version " +
              std::to_string(kDemoVersion) + " only (record it again)";
      return std::nullopt;
    }
    DemoStart& s = demo.start;
    s.build = r.Text();
    s.seed = r.Varint();
    s.scene = r.Int(0, 1000, "first scene");
    s.immediate = r.Byte() != 0;
    s.level = r.Int(1, 500, "level");
    s.screenWidth = r.Int(1, 16384, "screen width");
    s.screenHeight = r.Int(1, 16384, "screen height");
    for (std::size_t n = r.Count(2); n > 0; --n) {
      std::string name = r.Text();
      if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        throw Malformed("a data file has a bad name");
      s.files.emplace_back(std::move(name), r.Text());
    }
    demo.frames.resize(r.Count(2));
    float seconds = 0.0f;
    for (DemoFrame& f : demo.frames) {
      if (r.Byte() & kNewSeconds) seconds = r.F32();
      f.realSeconds = seconds;
      f.events.resize(r.Count());
      for (DemoEvent& e : f.events) e = ReadEvent(r);
    }
    DemoOutcome& o = demo.outcome;
    o.frames = r.Int(0, 1 << 30, "frame count");
    o.coins = r.Int(-(1 << 30), 1 << 30, "coins");
    o.kills = r.Int(0, 1 << 30, "kills");
    o.highestLevel = r.Int(0, 100000, "level");
    o.scene = r.Text();
    o.result = r.Text();
    o.world = r.Varint();
    if (!r.AtEnd()) throw Malformed("it has bytes after its end");
  } catch (const Malformed& fault) {
    error = std::string("the demo is damaged: ") + fault.what();
    return std::nullopt;
  }
  return demo;
}

std::string ToJson(const DemoOutcome& outcome) {
  storage::Json json;
  json["frames"] = outcome.frames;
  json["coins"] = outcome.coins;
  json["kills"] = outcome.kills;
  json["highest_level"] = outcome.highestLevel;
  json["scene"] = outcome.scene;
  json["result"] = outcome.result;
  json["world"] = outcome.world;
  return json.dump();
}

}  // namespace app
