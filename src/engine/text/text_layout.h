// Measuring and breaking text into lines: labels, buttons and the canvas's text calls use these.
// Lines break at explicit line breaks and, when a width is given, between words (Korean is
// written with spaces between words); a word wider than the line is broken between characters.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/font.h"

namespace engine {

struct TextLine {
  std::string text;
  int width = 0;  // pixels at the size the lines were made for
};

// Splits at line breaks and wraps to max_width pixels (no wrapping when max_width <= 0).
// Spaces where a line was wrapped are dropped; an empty text gives one empty line.
std::vector<TextLine> wrap_text(Font& font, int size, std::string_view text, int max_width);

// Size of a block of lines: the widest line, and line count × font height plus
// line_spacing between lines.
struct TextExtent {
  int width = 0, height = 0, lines = 0;
};
TextExtent measure_text(Font& font, int size, std::string_view text, int max_width = 0, int line_spacing = 0);

}  // namespace engine
