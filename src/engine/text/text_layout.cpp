// Line breaking for the interface's text.
#include "engine/text/text_layout.h"

#include <algorithm>

#include "engine/text/utf8.h"

namespace engine {
namespace {

bool is_space(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

// Wraps one paragraph (no line breaks in it).
void wrap_paragraph(GlyphCache& c, const std::vector<char32_t>& cps, int max_width, std::vector<TextLine>& out) {
  std::vector<char32_t> line;
  int line_w = 0;
  auto flush = [&] {
    while (!line.empty() && is_space(line.back())) {
      line_w -= c.advance(line.back());
      line.pop_back();
    }
    out.push_back({utf8::encode(line), line_w});
    line.clear();
    line_w = 0;
  };
  size_t i = 0;
  while (i < cps.size()) {
    // Next token: a run of spaces, or a word up to the next space.
    const bool space = is_space(cps[i]);
    size_t j = i;
    int w = 0;
    while (j < cps.size() && is_space(cps[j]) == space) w += c.advance(cps[j++]);
    if (max_width <= 0 || line_w + w <= max_width) {
      line.insert(line.end(), cps.begin() + i, cps.begin() + j);
      line_w += w;
    } else if (space) {
      if (!line.empty()) flush();  // the spaces at a wrap vanish
    } else if (w <= max_width) {
      if (!line.empty()) flush();
      line.assign(cps.begin() + i, cps.begin() + j);
      line_w = w;
    } else {
      // A word wider than any line: on a line of its own, broken between characters.
      if (!line.empty()) flush();
      for (size_t k = i; k < j; ++k) {
        const int a = c.advance(cps[k]);
        if (line_w + a > max_width && !line.empty()) flush();
        line.push_back(cps[k]);
        line_w += a;
      }
    }
    i = j;
  }
  flush();
}

}  // namespace

std::vector<TextLine> wrap_text(Font& font, int size, std::string_view text, int max_width) {
  GlyphCache& c = font.cache(size);
  std::vector<TextLine> out;
  std::vector<char32_t> para;
  size_t i = 0;
  char32_t cp;
  while (utf8::next(text, i, cp)) {
    if (cp == '\r') continue;
    if (cp == '\n') {
      if (max_width > 0) {
        wrap_paragraph(c, para, max_width, out);
      } else {
        int w = 0;
        for (char32_t p : para) w += c.advance(p);
        out.push_back({utf8::encode(para), w});
      }
      para.clear();
      continue;
    }
    para.push_back(cp);
  }
  if (max_width > 0) {
    wrap_paragraph(c, para, max_width, out);
  } else {
    int w = 0;
    for (char32_t p : para) w += c.advance(p);
    out.push_back({utf8::encode(para), w});
  }
  return out;
}

TextExtent measure_text(Font& font, int size, std::string_view text, int max_width, int line_spacing) {
  const auto lines = wrap_text(font, size, text, max_width);
  TextExtent e;
  e.lines = static_cast<int>(lines.size());
  for (const auto& l : lines) e.width = std::max(e.width, l.width);
  e.height = e.lines * font.height(size) + std::max(0, e.lines - 1) * line_spacing;
  return e;
}

}  // namespace engine
