// The fields of --sheet=OUT|COLUMNS|A.png;B.png;...: read apart from the drawing so a bad value
// is refused before anything is loaded, and so the reading can be fuzzed on its own.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace ui::tools {

inline constexpr int SHEET_CELL_W = 640;
inline constexpr int SHEET_CELL_H = 360;
// The largest contact sheet made (pixels); beyond it the request is refused, not attempted.
inline constexpr long long MAX_SHEET_PIXELS = 1LL << 27;

struct SheetRequest {
  std::string out;
  int columns = 0;
  std::vector<std::string> files;
};
// Reads "OUT|COLUMNS|A;B;..."; on a missing field, a column count that is no whole number above
// zero, or a sheet too large to make, nullopt with the reason in *why.
std::optional<SheetRequest> parse_sheet(const std::string& value, std::string* why = nullptr);

}  // namespace ui::tools
