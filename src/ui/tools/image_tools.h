// The entry's image tools: each writes one PNG file and ends the program. The entry calls
// run_image_tool() with the merged argument list after reading the timed flags; the first of
//
//   --sheet=OUT|COLUMNS|A.png;B.png;...   contact sheet of 640 x 360 cells
//   --make-icon=PATH                      the 192 x 192 app icon
//   --icons=PATH                          a sheet of every item and interface icon
//
// on the list runs, and its exit code comes back (0 saved, 1 refused or not written); nullopt
// when the list names no tool. All of it is image work: no window, no GL context. The app icon
// reads the block atlas of the asset registry when one is given and started, else paints the
// atlas itself. A success prints the tool's line ("icon saved: ", "icons: "); a refused value or
// a failed write prints a "[tools]" line that names the flag or the path.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/image.h"
#include "ui/tools/sheet_request.h"

namespace art {
class Assets;
}

namespace ui::tools {

inline constexpr int APP_ICON_SIZE = 192;
inline constexpr int ICON_SHEET_COLUMNS = 12;
inline constexpr int ICON_SHEET_CELL = 72;

std::optional<int> run_image_tool(const std::vector<std::string>& args, art::Assets* assets = nullptr);

// ---- The pieces, for the tests and for other tools ----

// The sheet: file i scaled (bilinear) into column i mod columns, row i div columns; files that
// cannot be read leave their cell transparent (and say so).
engine::Image make_contact_sheet(int columns, const std::vector<std::string>& files);

// The app icon from a 256 x 256 block atlas and the indices of "grass_top" and "grass_side".
engine::Image make_app_icon(const engine::Image& atlas, int grass_top, int grass_side);
engine::Image make_app_icon(const engine::Image& atlas, const std::map<std::string, int>& tiles);

// Every item id in table order, then every icon key not listed yet, in its table order.
std::vector<std::string> icon_sheet_ids();
engine::Image make_icon_sheet(const std::vector<std::string>& ids);

}  // namespace ui::tools
