// The contact sheet, the app icon and the icon sheet, and the dispatch of their flags.
#include "ui/tools/image_tools.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "art/assets/assets.h"
#include "art/icons/icon_tables.h"
#include "art/icons/icons.h"
#include "art/texgen/tex_gen.h"
#include "core/data/items.h"
#include "core/game/args.h"
#include "engine/log.h"

namespace ui::tools {

namespace {


// Turns one command-line flag into one PNG: run_image_tool picks the first matching argument, a
// run_ function checks its value, a make_ function composes the image in memory, and save_or_fail
// writes it. The int passed back up through these steps is the exit code, 0 or 1. The make_
// functions touch no output file, so tests and other tools can call them directly. The app icon is
// layered, so its order matters: background, block faces, then sword.
engine::Rgba8 opaque(float r, float g, float b) {
  using engine::Color;
  return {Color::to_byte(r), Color::to_byte(g), Color::to_byte(b), 255};
}

// The result doubles as the exit code, so callers return it as it is or go on to their success
// line only when it is 0.
int save_or_fail(const engine::Image& img, const std::string& path, const char* tool) {
  if (!img.save_png(path)) {
    engine::log_f("tools", "%s: cannot write the PNG file %s", tool, path.c_str());
    return 1;
  }
  return 0;
}

int refuse(const char* flag, const std::string& why) {
  engine::log_f("tools", "%s refused: %s", flag, why.c_str());
  return 1;
}

// One face of the isometric block: corner o, edges a and b, a tile and its shade.
struct Face {
  double ox, oy, ax, ay, bx, by;
  int tile;
  float shade;
};

// Maps backwards, from image pixel to tile texel, so the slanted face gets no holes. A face with
// parallel edges would make det zero; the three faces of the icon each give about 3117.6.
void paint_face(engine::Image& img, const engine::Image& atlas, const Face& f) {
  const double det = f.ax * f.by - f.ay * f.bx;
  const int tx = art::TexGen::T * (f.tile % art::TexGen::COLS);
  const int ty = art::TexGen::T * (f.tile / art::TexGen::COLS);
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      // Solves d = u*a + v*b for the pixel's centre by Cramer's rule. For the top face, a centre
      // 30 below the corner at the same x gives u = v = 0.5, the middle of the tile.
      const double dx = x + 0.5 - f.ox, dy = y + 0.5 - f.oy;
      const double u = (dx * f.by - dy * f.bx) / det;
      const double v = (f.ax * dy - f.ay * dx) / det;
      // The upper bounds are exclusive, so floor(16 * u) stays within 0 to 15 and never reads from
      // the neighbouring tile.
      if (u < 0.0 || u >= 1.0 || v < 0.0 || v >= 1.0) continue;
      engine::Color c = atlas.get_color(tx + int(std::floor(16.0 * u)), ty + int(std::floor(16.0 * v)));
      img.set_color(x, y, engine::Color(c.r * f.shade, c.g * f.shade, c.b * f.shade, 1.0f));
    }
  }
}

// An unknown name falls back to tile 0, so the icon is still drawn, with that tile's picture on
// the face.
int tile_of(const std::map<std::string, int>& tiles, const std::string& name) {
  auto it = tiles.find(name);
  return it == tiles.end() ? 0 : it->second;
}

int run_sheet(const std::string& value) {
  std::string why;
  auto req = parse_sheet(value, &why);
  if (!req) return refuse("--sheet=", why);
  return save_or_fail(make_contact_sheet(req->columns, req->files), req->out, "--sheet=");
}

int run_make_icon(const std::string& path, art::Assets* assets) {
  if (path.empty()) return refuse("--make-icon=", "no file path given");
  engine::Image icon;
  if (assets != nullptr && assets->started()) {
    icon = make_app_icon(assets->atlas_img, assets->tiles);
  } else {
    // Without a started registry the atlas is painted here, so the flag also works when no assets
    // were loaded.
    art::TexGen gen;
    gen.build();
    icon = make_app_icon(gen.img, gen.tiles);
  }
  // A failed write returns before the success line is printed, so "icon saved: " on stdout means
  // the file was written.
  if (int rc = save_or_fail(icon, path, "--make-icon=")) return rc;
  std::printf("icon saved: %s\n", path.c_str());
  return 0;
}

int run_icons(const std::string& path) {
  if (path.empty()) return refuse("--icons=", "no file path given");
  std::vector<std::string> ids = icon_sheet_ids();
  if (int rc = save_or_fail(make_icon_sheet(ids), path, "--icons=")) return rc;
  std::printf("icons: %zu\n", ids.size());
  return 0;
}

}  // namespace

engine::Image make_contact_sheet(int columns, const std::vector<std::string>& files) {
  // Guards the divisions by columns below; the caller gets an empty image.
  if (columns < 1) return {};
  const int n = static_cast<int>(files.size());
  // Rounds up, so a partly filled last row still gets its space: 5 files in 2 columns give (5 + 1)
  // / 2 = 3 rows.
  const int rows = (n + columns - 1) / columns;
  engine::Image sheet(columns * SHEET_CELL_W, rows * SHEET_CELL_H);
  for (int i = 0; i < n; ++i) {
    engine::Image img;
    if (files[i].empty() || !img.load_png(files[i])) {
      engine::log_f("tools", "--sheet=: cannot read \"%s\"; its cell stays empty", files[i].c_str());
      // Skips the drawing but not the index, so later files keep the cells their place in the list
      // gives them.
      continue;
    }
    sheet.blit(img.scaled_bilinear(SHEET_CELL_W, SHEET_CELL_H), SHEET_CELL_W * (i % columns),
               SHEET_CELL_H * (i / columns));
  }
  return sheet;
}

engine::Image make_app_icon(const engine::Image& atlas, int grass_top, int grass_side) {
  const int S = APP_ICON_SIZE;
  engine::Image img(S, S);
  // Night-blue background, darker toward the bottom.
  for (int y = 0; y < S; ++y) {
    // t runs from 0 in the top row to 191/192 in the bottom one, blending each channel from its
    // first value toward its second.
    const float t = float(y) / float(S);
    engine::Color c(0.11f + (0.05f - 0.11f) * t, 0.18f + (0.08f - 0.18f) * t, 0.28f + (0.13f - 0.28f) * t, 1.0f);
    for (int x = 0; x < S; ++x) img.set_color(x, y, c);
  }
  // A grass block seen from above the corner: centre (92, 112), edges of 60, 0.866 the slant.
  const Face faces[] = {
      {92.0, 52.0, 51.96, 30.0, -51.96, 30.0, grass_top, 1.0f},
      {40.04, 82.0, 51.96, 30.0, 0.0, 60.0, grass_side, 0.72f},
      {92.0, 112.0, 51.96, -30.0, 0.0, 60.0, grass_side, 0.86f},
  };
  for (const Face& f : faces) paint_face(img, atlas, f);
  // The diamond sword, six times its size, across the top right.
  engine::Image sword = art::Icons::make("diamond_sword");
  // Source pixel (x, y) becomes a 6 x 6 square at (74 + 6x, 4 + 6y). A sword 16 pixels wide would
  // span x from 74 to 169, inside the 192 of the icon.
  for (int y = 0; y < sword.height(); ++y) {
    for (int x = 0; x < sword.width(); ++x) {
      engine::Rgba8 c = sword.get(x, y);
      if (c.a < 128) continue;  // alpha of one half or more
      img.fill_rect(74 + 6 * x, 4 + 6 * y, 6, 6, c);
    }
  }
  return img;
}

engine::Image make_app_icon(const engine::Image& atlas, const std::map<std::string, int>& tiles) {
  return make_app_icon(atlas, tile_of(tiles, "grass_top"), tile_of(tiles, "grass_side"));
}

std::vector<std::string> icon_sheet_ids() {
  std::vector<std::string> ids;
  for (const auto& row : core::data::ITEMS) ids.emplace_back(row.id);
  for (const auto& spec : art::SPEC) {
    // The search also covers keys added by this loop, so a key repeated in SPEC is listed once
    // too. Repeats within ITEMS are not filtered.
    if (std::find(ids.begin(), ids.end(), spec.key) == ids.end()) ids.emplace_back(spec.key);
  }
  return ids;
}

engine::Image make_icon_sheet(const std::vector<std::string>& ids) {
  const int n = static_cast<int>(ids.size());
  const int C = ICON_SHEET_CELL;
  const int rows = (n + ICON_SHEET_COLUMNS - 1) / ICON_SHEET_COLUMNS;
  engine::Image sheet(ICON_SHEET_COLUMNS * C, rows * C, opaque(0.18f, 0.17f, 0.2f));
  const int big = art::Icons::SIZE * 4;
  for (int i = 0; i < n; ++i) {
    // Nearest-neighbour scaling keeps the pixel edges hard at four times the size.
    engine::Image icon = art::Icons::make(ids[i]).scaled_nearest(big, big);
    // The 4 is the margin at the left and top of the cell. Icon 13 falls in column 1, row 1, and
    // is drawn at (76, 76).
    sheet.blit(icon, C * (i % ICON_SHEET_COLUMNS) + 4, C * (i / ICON_SHEET_COLUMNS) + 4);
  }
  return sheet;
}

// List order decides, not the order of the tests below: with "--icons=a.png" ahead of a "--sheet="
// argument, only the icon sheet is made.
std::optional<int> run_image_tool(const std::vector<std::string>& args, art::Assets* assets) {
  auto value = [](const std::string& a, std::string_view prefix) -> std::optional<std::string> {
    if (a.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    // A bare flag gives an empty string, not nullopt, so the tool still runs and can refuse the
    // value instead of the flag being passed over.
    return a.substr(prefix.size());
  };
  for (const std::string& a : args) {
    if (auto v = value(a, "--sheet=")) return run_sheet(*v);
    if (auto v = value(a, "--make-icon=")) return run_make_icon(*v, assets);
    if (auto v = value(a, "--icons=")) return run_icons(*v);
  }
  return std::nullopt;
}

}  // namespace ui::tools
