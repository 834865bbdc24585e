// Korean text: UTF-8 walking, the pixel fonts' glyphs and metrics, fallbacks, wrapping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/text/font.h"
#include "engine/text/text_layout.h"
#include "engine/text/utf8.h"

using namespace engine;

namespace {

FontRef bold() { return Font::load(files::root_path("assets/fonts/Galmuri11-Bold.ttf")); }
FontRef regular() { return Font::load(files::root_path("assets/fonts/Galmuri11.ttf")); }

struct LogCapture {
  std::vector<std::string> lines;
  LogCapture() {
    set_log_sink([](std::string_view line, void* self) { static_cast<LogCapture*>(self)->lines.emplace_back(line); },
                 this);
  }
  ~LogCapture() { set_log_sink(nullptr, nullptr); }
};

// Pixels set in a glyph's atlas cell.
int ink(GlyphCache& c, char32_t cp, int outline = 0) {
  const Glyph g = c.glyph(cp, outline);
  int n = 0;
  for (int y = 0; y < g.h; ++y)
    for (int x = 0; x < g.w; ++x) n += c.atlas()->image().get(g.x + x, g.y + y).a > 0;
  return n;
}

}  // namespace

TEST(Utf8, DecodesKoreanAndSymbols) {
  const auto cps = utf8::decode("가✕∞a");
  ASSERT_EQ(cps.size(), 4u);
  EXPECT_EQ(cps[0], U'가');
  EXPECT_EQ(cps[1], U'✕');
  EXPECT_EQ(cps[2], U'∞');
  EXPECT_EQ(cps[3], U'a');
  EXPECT_EQ(utf8::encode(cps), "가✕∞a");
  EXPECT_EQ(utf8::length("라별이"), 3u);
  EXPECT_EQ(utf8::prefix("라별이", 2), "라별");
  EXPECT_EQ(utf8::prefix("라별이", 9), "라별이");
}

TEST(Utf8, MalformedBytesReadAsReplacementAndNeverStop) {
  struct Case {
    std::string bytes;
    std::vector<char32_t> want;
  };
  const std::vector<Case> cases = {
      {"\x80z", {utf8::REPLACEMENT, U'z'}},               // stray continuation byte
      {"\xEA\xB0", {utf8::REPLACEMENT, utf8::REPLACEMENT}},  // cut sequence: lead, then the lone continuation
      {"\xEAz", {utf8::REPLACEMENT, U'z'}},               // broken by an ASCII byte, which survives
      {"\xC0\xAF", {utf8::REPLACEMENT}},                  // overlong '/'
      {"\xED\xA0\x80", {utf8::REPLACEMENT}},              // surrogate
      {"\xFF", {utf8::REPLACEMENT}},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8::decode(c.bytes), c.want) << c.bytes.size();
}

TEST(FontTest, GalmuriMetricsAndHangulAdvances) {
  auto f = bold();
  ASSERT_FALSE(f->is_builtin());
  GlyphCache& c = f->cache(22);
  EXPECT_EQ(c.ascent(), 22);
  EXPECT_EQ(c.descent(), 4);
  EXPECT_EQ(f->line_width("안녕하세요", 22), 5 * 22);  // Hangul syllables are one em wide
  EXPECT_GT(ink(c, U'한'), 20);
  // Monochrome: every atlas pixel is either fully on or fully off.
  const Image& img = c.atlas()->image();
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const auto a = img.get(x, y).a;
      ASSERT_TRUE(a == 0 || a == 255) << x << "," << y;
    }
}

TEST(FontTest, EveryInterfaceSymbolHasAGlyph) {
  auto b = bold();
  b->set_fallback(regular());
  GlyphCache& c = b->cache(24);
  auto box = Font::builtin();
  GlyphCache& boxes = box->cache(24);
  for (char32_t cp : std::u32string(U"✕✔▲▼●★∞←※·“”")) {
    EXPECT_GT(ink(c, cp), 0) << static_cast<unsigned>(cp);
    // Not the missing-glyph box (the built-in face's mark for a syllable it cannot draw).
    const Glyph g = c.glyph(cp), miss = boxes.glyph(U'가');
    EXPECT_FALSE(g.w == miss.w && g.h == miss.h && ink(c, cp) == ink(boxes, U'가')) << static_cast<unsigned>(cp);
  }
  // The bold face lacks ∞: without its fallback it shows the box.
  auto lone = bold();
  EXPECT_FALSE(lone->has_glyph(U'∞'));
  EXPECT_EQ(lone->cache(24).glyph(U'∞').w, boxes.glyph(U'가').w);
}

TEST(FontTest, OutlineGrowsTheSilhouette) {
  auto f = bold();
  GlyphCache& c = f->cache(22);
  const Glyph g = c.glyph(U'별'), o = c.glyph(U'별', 3);
  EXPECT_EQ(o.w, g.w + 6);
  EXPECT_EQ(o.h, g.h + 6);
  EXPECT_EQ(o.left, g.left - 3);
  EXPECT_EQ(o.top, g.top + 3);
  EXPECT_EQ(o.advance, g.advance);
  EXPECT_GT(ink(c, U'별', 3), ink(c, U'별'));
}

TEST(FontTest, MissingFileGivesDiagnosticAndBuiltinFace) {
  LogCapture log;
  auto f = Font::load("/nonexistent/Galmuri11.ttf");
  ASSERT_TRUE(f->is_builtin());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("[Assets]"), std::string::npos);
  // Still measurable and visible.
  EXPECT_GT(f->line_width("보라뫼", 22), 0);
  EXPECT_GT(f->cache(22).glyph(U'보').w, 0);
  EXPECT_EQ(f->cache(22).glyph(U' ').w, 0);
}

TEST(FontTest, FacesThatFallBackOnEachOtherStillEndAtAHollowBox) {
  // The asset registry lets the regular face borrow from the bold one and the theme lets the bold
  // borrow from the regular: a glyph neither has must not send them round for ever.
  FontRef r = regular(), b = bold();
  r->set_fallback(b);
  b->set_fallback(r);
  const char32_t nowhere = 0x10FFF0;  // a private-use code point no pixel font draws
  EXPECT_FALSE(r->has_glyph(nowhere));
  EXPECT_GT(r->cache(16).advance(nowhere), 0);
  EXPECT_GT(b->cache(16).advance(U'가'), 0);
  r->set_fallback(nullptr);  // break the ring so both faces are freed
}

TEST(FontTest, AtlasGrowsWithManyGlyphsAndKeepsEarlierOnes) {
  auto f = bold();
  GlyphCache& c = f->cache(40);
  const int first_h = c.atlas()->height();
  const Glyph ga = c.glyph(U'가');
  const int ink_a = ink(c, U'가');
  for (char32_t cp = 0xAC01; cp < 0xAC01 + 400; ++cp) c.glyph(cp);
  EXPECT_GT(c.atlas()->height(), first_h);
  const Glyph again = c.glyph(U'가');
  EXPECT_EQ(again.x, ga.x);
  EXPECT_EQ(again.y, ga.y);
  EXPECT_EQ(ink(c, U'가'), ink_a);
}

TEST(TextLayout, WrapsAKoreanSentenceBetweenWords) {
  auto f = bold();
  const std::string s = "라별이와 함께하는 보라뫼 던전에 오신 것을 환영해요";
  EXPECT_EQ(f->line_width(s, 22), measure_text(*f, 22, s).width);
  const auto lines = wrap_text(*f, 22, s, 200);
  ASSERT_GE(lines.size(), 3u);
  std::string joined;
  for (const auto& l : lines) {
    EXPECT_LE(l.width, 200);
    EXPECT_EQ(l.width, f->line_width(l.text, 22));
    EXPECT_NE(l.text.front(), ' ');
    EXPECT_NE(l.text.back(), ' ');
    joined += (joined.empty() ? "" : " ") + l.text;
  }
  EXPECT_EQ(joined, s);  // nothing lost but the spaces at the breaks
  // Eight syllables and a space fit in 200; the ninth syllable does not.
  EXPECT_EQ(lines[0].text, "라별이와 함께하는");
  const auto e = measure_text(*f, 22, s, 200, 4);
  EXPECT_EQ(e.height, static_cast<int>(lines.size()) * 26 + (static_cast<int>(lines.size()) - 1) * 4);
}

TEST(TextLayout, BreaksLinesAndOverlongWords) {
  auto f = bold();
  struct Case {
    std::string text;
    int width;
    std::vector<std::string> want;
  };
  const std::vector<Case> cases = {
      {"", 0, {""}},
      {"", 100, {""}},
      {"가\n나", 0, {"가", "나"}},
      {"가\n\n나", 100, {"가", "", "나"}},
      {"가나다라마바", 66, {"가나다", "라마바"}},  // no space: broken between syllables
      {"가 나다라마바", 66, {"가", "나다라", "마바"}},
      {"가나 다", 1000, {"가나 다"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> got;
    for (const auto& l : wrap_text(*f, 22, c.text, c.width)) got.push_back(l.text);
    EXPECT_EQ(got, c.want) << c.text << " @" << c.width;
  }
}
