// Reading the contact sheet's flag value.
#include "ui/tools/sheet_request.h"

#include "core/game/args.h"

namespace ui::tools {

// Splits the value at '|' and checks the fields from left to right, returning at the first that
// fails, so *why holds one reason at most and stays untouched on success.
std::optional<SheetRequest> parse_sheet(const std::string& value, std::string* why) {
  auto fail = [&](std::string text) -> std::optional<SheetRequest> {
    if (why) *why = std::move(text);
    return std::nullopt;
  };
  std::vector<std::string> f = core::game::split_fields(value, '|');
  if (f.size() < 3) return fail("it needs three fields, OUT|COLUMNS|FILES, separated by '|'");
  if (f.size() > 3) return fail("it has more than three fields (OUT|COLUMNS|FILES; the files are joined by ';')");
  if (f[0].empty()) return fail("the output path is missing");
  auto cols = core::game::parse_int(f[1]);
  if (!cols) return fail("the column count \"" + f[1] + "\" is no whole number");
  if (*cols < 1) return fail("the column count must be 1 or more, not " + std::to_string(*cols));
  if (f[2].empty()) return fail("the file list is missing");
  SheetRequest r{f[0], *cols, core::game::split_fields(f[2], ';')};
  const long long n = static_cast<long long>(r.files.size());
  // Rounds up so that a part-filled last row counts: 7 files in 3 columns give (7 + 2) / 3 = 3
  // rows.
  const long long rows = (n + r.columns - 1) / r.columns;
  // Cells left empty count too. One cell is 640 × 360 = 230400 pixels, so 582 cells fit and 583
  // are refused.
  if (static_cast<long long>(r.columns) * SHEET_CELL_W * rows * SHEET_CELL_H > MAX_SHEET_PIXELS)
    return fail("a sheet of " + std::to_string(r.columns) + " columns and " + std::to_string(rows) +
                " rows is too large to make");
  return r;
}

}  // namespace ui::tools
