/*
 * Turns a Demo into bytes and back. DemoWriter appends to one string that its caller may empty
 * between frames, while Reader walks a view of the bytes with a position, a memory budget and the
 * control names met so far. Both sides carry the last frame's seconds and the numbering of names
 * along, so fields must be read in exactly the order they are written. DecodeDemo checks the magic
 * and the version, then ReadDemo takes the start, the frames and the outcome. Refusals travel up
 * as exceptions and become the error text in DecodeDemo, but a cut among the frames or in the
 * outcome still yields a demo.
 */
#include "app/DemoFile.h"

#include <cmath>
#include <cstring>
#include <new>
#include <stdexcept>
#include <unordered_map>

#include "platform/storage/Json.h"
#include "platform/ui/PointerEvents.h"

namespace app {
namespace {

constexpr std::string_view kMagic = "SFDEMO\r\n";
constexpr std::uint8_t kNewSeconds = 1;
constexpr std::uint8_t kEnd = 2;  // no more frames: the outcome follows
constexpr int kSources = 5;
constexpr int kMaxPath = 64;  // nesting of a clicked object
// On disk the window's own action is numbered after the seam's kinds.
constexpr std::uint8_t kPauseLevel = input::kTapEventKinds;

using Kind = DemoEvent::Kind;

// Relies on the order of the seam's enum: the kinds that act on a control come first, up to
// AddAxisDelta. The enum's values are also the bytes on disk, so reordering or adding kinds
// changes the format and calls for a new kDemoVersion.
bool HasControl(Kind k) { return k <= Kind::AddAxisDelta; }
// ReleaseAll carries a control table and a source but no single control, so no name is stored for
// it.
bool HasName(Kind k) { return k != Kind::ReleaseAll && HasControl(k); }
bool IsPointer(Kind k) { return k == Kind::PointerDown || k == Kind::PointerMove || k == Kind::PointerUp; }
bool IsText(Kind k) { return k == Kind::Text || k == Kind::TextEditing; }

// The message is a clause that DecodeDemo puts after "the demo is damaged: ", so it has to read on
// from there.
struct Malformed : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// The bytes end before what they announce: in the frames, a recording cut short.
struct Truncated : Malformed {
  // A type of its own lets ReadDemo catch just this case among the frames; thrown earlier, in the
  // start, it reaches DecodeDemo as an ordinary Malformed.
  Truncated() : Malformed("it ends early (truncated)") {}
};
// Not a Malformed, because DecodeDemo reports it under another heading: the demo may be well
// formed and still exceed the memory limit.
struct TooLarge : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Holds only a view, so the bytes must outlive it. The position moves forward alone, and running
// out of bytes throws Truncated instead of returning a made-up value.
class Reader {
 public:
  Reader(std::string_view in, std::size_t maxDecodedBytes) : in_(in), budget_(maxDecodedBytes) {}
  std::uint8_t Byte() {
    if (at_ >= in_.size()) throw Truncated();
    return static_cast<std::uint8_t>(in_[at_++]);
  }
  // Gathers seven bits per byte, lowest first, until a byte without the high bit: AC 02 gives 0x2c
  // + (2 << 7) = 300. Ten bytes are enough for 64 bits, so a tenth that still announces another is
  // malformed.
  std::uint64_t Varint() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const std::uint8_t b = Byte();
      v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) return v;
    }
    throw Malformed("a number is malformed");
  }
  // Undoes the zigzag of DemoWriter::Signed, in which 0, 1, 2, 3 stand for 0, -1, 1, -2. For 3,
  // the low bit becomes a mask of all ones and 1 ^ -1 gives -2.
  std::int64_t Signed() {
    const std::uint64_t v = Varint();
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
  }
  // A count of items that must fit in what is left, each item taking at least `itemBytes` there.
  std::size_t Count(std::size_t itemBytes) {
    const std::uint64_t n = Varint();
    // Dividing what is left cannot overflow, as multiplying n could. With 10 bytes left and items
    // of 3, a count of 3 passes and 4 throws, before the caller loops or allocates by it.
    if (n > (in_.size() - at_) / itemBytes) throw Truncated();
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
  // A number of the game's input: finite, as every one the game records is.
  float Finite(const char* what) {
    const float f = F32();
    if (!std::isfinite(f)) throw Malformed(std::string("its ") + what + " is not a finite number");
    return f;
  }
  std::string Text() {
    const std::size_t n = Count(1);
    Take(n);
    std::string s(in_.substr(at_, n));
    at_ += n;
    return s;
  }
  std::string Name() {
    const std::uint64_t id = Varint();
    // A number equal to the count of names so far announces a new name, whose text follows. With
    // two names known, 0 and 1 refer back, 2 brings a text and 3 is refused.
    if (id < names_.size()) return names_[id];
    if (id != names_.size()) throw Malformed("a control name is unknown");
    names_.push_back(Text());
    return names_.back();
  }
  // Counts `bytes` of memory against what the demo may take once decoded.
  void Take(std::size_t bytes) {
    // Checked before subtracting, since the budget is unsigned and would wrap. The sum of used_
    // and budget_ stays at the starting limit, which is what the message quotes.
    if (bytes > budget_)
      throw TooLarge("it would take more than " + std::to_string(used_ + budget_) +
                     " bytes of memory once read");
    budget_ -= bytes;
    used_ += bytes;
  }
  std::size_t at() const { return at_; }
  bool AtEnd() const { return at_ == in_.size(); }
  // Compares from the very beginning, whatever the position, so it is for the first read only.
  bool StartsWith(std::string_view s) {
    if (in_.substr(0, s.size()) != s) return false;
    at_ = s.size();
    return true;
  }

 private:
  std::string_view in_;
  std::size_t at_ = 0;
  std::size_t budget_;
  std::size_t used_ = 0;
  std::vector<std::string> names_;
};

// Mirrors DemoWriter::Event branch by branch. Nothing in the bytes names a field, so one read out
// of turn would shift everything after it.
DemoEvent ReadEvent(Reader& r) {
  // Charged before the event is built: a pause is one byte on disk but a whole DemoEvent in
  // memory, so the file's size says little about the memory needed.
  r.Take(sizeof(DemoEvent));
  DemoEvent e;
  const std::uint8_t kind = r.Byte();
  if (kind > kPauseLevel) throw Malformed("an input event is of no known kind");
  if (kind == kPauseLevel) {
    e.pauseLevel = true;
    return e;
  }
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
    if (e.kind == Kind::SetAxis || e.kind == Kind::AddAxisDelta) e.value = r.Finite("axis value");
    if (e.kind == Kind::AddAxisDelta) e.perSecond = r.Byte() != 0;
  } else if (IsPointer(e.kind)) {
    e.pointer = r.Int(-1000, 1000, "pointer");
    e.position.x = r.Finite("pointer position");
    e.position.y = r.Finite("pointer position");
  } else if (e.kind == Kind::Scroll) {
    e.position.x = r.Finite("scroll position");
    e.position.y = r.Finite("scroll position");
    e.wheel.x = r.Finite("scroll amount");
    e.wheel.y = r.Finite("scroll amount");
  } else if (e.kind == Kind::Key) {
    e.key = r.Byte();
    if (ui::KeyPress press; !ui::KeyPress::Unpack(static_cast<std::uint8_t>(e.key), press))
      throw Malformed("a key is unknown");
  } else if (IsText(e.kind)) {
    e.name = r.Text();
  } else if (e.kind == Kind::Click) {
    const std::size_t depth = r.Count(1);
    if (depth == 0 || depth > kMaxPath) throw Malformed("a clicked object's place is malformed");
    for (std::size_t i = 0; i < depth; ++i) e.path.push_back(r.Int(0, 1 << 24, "object index"));
    e.name = r.Text();
  }
  return e;
}

// One frame after its flags byte, with `seconds` the real seconds it carries on from.
DemoFrame ReadFrame(Reader& r, std::uint8_t flags, float& seconds) {
  r.Take(sizeof(DemoFrame));
  if (flags & kNewSeconds) {
    seconds = r.F32();
    // A frame of an hour would hold a replay in a window asleep for that hour.
    if (!(seconds >= 0.0f && seconds <= kMaxDemoFrameSeconds))
      throw Malformed("a frame's time is not a number of seconds from 0 to " +
                      std::to_string(kMaxDemoFrameSeconds));
  }
  DemoFrame frame;
  frame.realSeconds = seconds;
  // The least an event takes is its kind byte, hence Count(1).
  for (std::size_t n = r.Count(1); n > 0; --n) frame.events.push_back(ReadEvent(r));
  return frame;
}

// A number out of range here refuses the whole demo, whereas bytes that run out leave the frames
// usable. The world digest may be any 64-bit value, so it has no range check.
DemoOutcome ReadOutcome(Reader& r) {
  DemoOutcome o;
  o.frames = r.Int(0, 1 << 30, "frame count");
  o.coins = r.Int(-(1 << 30), 1 << 30, "coins");
  o.kills = r.Int(0, 1 << 30, "kills");
  o.highestLevel = r.Int(0, 100000, "level");
  o.scene = r.Text();
  o.result = r.Text();
  o.world = r.Varint();
  return o;
}

Demo ReadDemo(Reader& r) {
  Demo demo;
  DemoStart& s = demo.start;
  s.build = r.Text();
  s.seed = r.Varint();
  s.scene = r.Int(0, 1000, "first scene");
  s.immediate = r.Byte() != 0;
  s.level = r.Int(1, 500, "level");
  s.screenWidth = r.Int(1, 16384, "screen width");
  s.screenHeight = r.Int(1, 16384, "screen height");
  // A file is at least its name's length, one character of name, and its content's length.
  for (std::size_t n = r.Count(3); n > 0; --n) {
    r.Take(sizeof(s.files[0]));
    std::string name = r.Text();
    // PrepareDemoData writes the files into a directory under these names, so a name must be a
    // plain one within it.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
      throw Malformed("a data file has a bad name");
    s.files.emplace_back(std::move(name), r.Text());
  }
  // Cut bytes among the frames or in the outcome are a recording killed as it was written: it
  // ends after its last whole frame.
  float seconds = 0.0f;
  // Moves on only after a whole frame has been stored. When the bytes run out inside a frame or
  // the outcome, it still marks the end of the last whole frame.
  std::size_t frameStart = r.at();
  try {
    for (std::uint8_t flags; (flags = r.Byte()) != kEnd; frameStart = r.at()) {
      // The end byte has already left the loop, so only 0 and 1 are valid flags here; 3, for one,
      // is refused.
      if (flags & ~kNewSeconds) throw Malformed("a frame is malformed");
      demo.frames.push_back(ReadFrame(r, flags, seconds));
    }
    // Assigned only once it has been read in full, so a cut outcome leaves the default one in
    // place.
    demo.outcome = ReadOutcome(r);
  } catch (const Truncated&) {
    demo.cutAtByte = frameStart;
    return demo;
  }
  if (!r.AtEnd()) throw Malformed("it has bytes after its end");
  return demo;
}

}  // namespace

// Encodes the start at once: later changes to the caller's DemoStart do not reach the bytes. The
// order is that of ReadDemo.
DemoWriter::DemoWriter(const DemoStart& s) {
  out_.append(kMagic);
  U32(kDemoVersion);
  Text(s.build);
  Varint(s.seed);
  Signed(s.scene);
  Byte(s.immediate ? 1 : 0);
  Signed(s.level);
  Signed(s.screenWidth);
  Signed(s.screenHeight);
  Varint(s.files.size());
  for (const auto& [name, content] : s.files) {
    Text(name);
    Text(content);
  }
}

void DemoWriter::Frame(const DemoFrame& f) {
  // The seconds are stored only when they change. seconds_ starts at -1, which no real frame time
  // equals, so the first frame stores its own; at a steady pace the later ones spend just the
  // flags byte.
  const bool fresh = f.realSeconds != seconds_;
  Byte(fresh ? kNewSeconds : 0);
  if (fresh) F32(seconds_ = f.realSeconds);
  Varint(f.events.size());
  for (const DemoEvent& e : f.events) Event(e);
}

void DemoWriter::End(const DemoOutcome& o) {
  Byte(kEnd);
  Signed(o.frames);
  Signed(o.coins);
  Signed(o.kills);
  Signed(o.highestLevel);
  Text(o.scene);
  Text(o.result);
  Varint(o.world);
}

void DemoWriter::Byte(std::uint8_t b) { out_.push_back(static_cast<char>(b)); }

// Low seven bits first, with the high bit set while more follow: 300 becomes AC, then 02. Zero
// still writes one byte.
void DemoWriter::Varint(std::uint64_t v) {
  while (v >= 0x80) {
    Byte(static_cast<std::uint8_t>(v | 0x80));
    v >>= 7;
  }
  Byte(static_cast<std::uint8_t>(v));
}

// Zigzag puts the sign in the lowest bit, so -1 becomes 1 and takes one byte; as a plain 64-bit
// varint it would take ten.
void DemoWriter::Signed(std::int64_t v) {
  Varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
}

void DemoWriter::U32(std::uint32_t v) {
  for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Copies the bits rather than rounding to text, so a replay gets exactly the recorded value.
void DemoWriter::F32(float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, 4);
  U32(bits);
}

void DemoWriter::Text(std::string_view s) {
  Varint(s.size());
  out_.append(s);
}

// A control name: its number, followed by the name itself the first time.
void DemoWriter::Name(const std::string& name) {
  // The map's size is taken before the insertion, so the first name gets 0, the next 1, matching
  // the positions in Reader's list. A known name keeps its number.
  auto [it, fresh] = names_.emplace(name, names_.size());
  Varint(it->second);
  if (fresh) Text(name);
}

// Any change here needs the same change in ReadEvent. A pause is its kind byte alone, as the
// event's other fields mean nothing then.
void DemoWriter::Event(const DemoEvent& e) {
  if (e.pauseLevel) {
    Byte(kPauseLevel);
    return;
  }
  Byte(static_cast<std::uint8_t>(e.kind));
  if (HasControl(e.kind)) {
    Byte(static_cast<std::uint8_t>(e.family));
    if (HasName(e.kind)) Name(e.name);
    Byte(static_cast<std::uint8_t>(e.source));
    if (e.kind == Kind::SetAxis || e.kind == Kind::AddAxisDelta) F32(e.value);
    if (e.kind == Kind::AddAxisDelta) Byte(e.perSecond ? 1 : 0);
  } else if (IsPointer(e.kind)) {
    Signed(e.pointer);
    F32(e.position.x);
    F32(e.position.y);
  } else if (e.kind == Kind::Scroll) {
    for (float f : {e.position.x, e.position.y, e.wheel.x, e.wheel.y}) F32(f);
  } else if (e.kind == Kind::Key) {
    Byte(static_cast<std::uint8_t>(e.key));
  } else if (IsText(e.kind)) {
    Text(e.name);
  } else if (e.kind == Kind::Click) {
    Varint(e.path.size());
    for (int index : e.path) Signed(index);
    Text(e.name);
  }
}

std::string EncodeDemo(const Demo& demo) {
  DemoWriter w(demo.start);
  for (const DemoFrame& f : demo.frames) w.Frame(f);
  w.End(demo.outcome);
  // bytes() returns a reference, so without the move the whole demo would be copied.
  return std::move(w.bytes());
}

std::optional<Demo> DecodeDemo(std::string_view bytes, std::string& error, std::size_t maxDecodedBytes) {
  Reader r(bytes, maxDecodedBytes);
  if (!r.StartsWith(kMagic)) {
    error = "not a steelfield demo";
    return std::nullopt;
  }
  try {
    // Checked before anything else is read, as another version may lay out the rest differently.
    // It stands inside the try because a file that ends within these four bytes throws.
    const std::uint32_t version = r.U32();
    if (version != kDemoVersion) {
      error = "a demo of format version " + std::to_string(version) + "; this build plays version " +
              std::to_string(kDemoVersion) + " only (record it again)";
      return std::nullopt;
    }
    return ReadDemo(r);
  } catch (const Malformed& fault) {
    error = std::string("the demo is damaged: ") + fault.what();
  } catch (const TooLarge& fault) {
    error = std::string("demo too large: ") + fault.what();
  } catch (const std::bad_alloc&) {
    error = "demo too large: there is not enough memory to read it";
  }
  return std::nullopt;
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
