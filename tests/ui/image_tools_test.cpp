// The image tools: which flag runs, the sizes and cells of the contact sheet and the icon sheet,
// where the app icon puts its block faces and sword, and the refusals and failed writes.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "art/assets/assets.h"
#include "art/icons/icons.h"
#include "art/texgen/tex_gen.h"
#include "core/data/items.h"
#include "core/profile_fixture.h"
#include "support/temp_dir.h"
#include "ui/tools/image_tools.h"

using ui::tools::run_image_tool;
namespace fs = std::filesystem;

namespace {

// Reads a written picture back from disk, so the tests judge the file and not an image in memory.
// An unreadable file records a failure but does not stop the test; the size checks that follow
// then fail too.
engine::Image loaded(const std::string& path) {
  engine::Image img;
  EXPECT_TRUE(img.load_png(path)) << path;
  return img;
}

// An empty rc means that no tool flag was found, which differs from 0 for success and 1 for a
// refused or failed run.
struct ToolRun {
  std::optional<int> rc;
  std::string out;
};

// Captures standard output around a single tool call. The capture has to be ended before the next
// one begins, since gtest allows one at a time; the text is therefore fetched before returning.
ToolRun run_tool(const std::vector<std::string>& args) {
  testing::internal::CaptureStdout();
  ToolRun r;
  r.rc = run_image_tool(args);
  r.out = testing::internal::GetCapturedStdout();
  return r;
}

}  // namespace

TEST(ImageTools, NoToolFlagRunsNothing) {
  EXPECT_FALSE(run_image_tool({}).has_value());
  EXPECT_FALSE(run_image_tool({"--models", "--shot=a.png", "--god"}).has_value());
}

TEST(ImageTools, OnlyTheFirstToolFlagRunsAndTheIconSheetCountsItsIds) {
  test_support::TempDir dir;
  const std::string x = dir.file("x.png"), y = dir.file("y.png");
  // Flags that name no tool are passed over, so --icons runs although it comes second, and the
  // missing second file shows that --make-icon did not run after it.
  ToolRun r = run_tool({"--god", "--icons=" + x, "--make-icon=" + y});
  ASSERT_EQ(r.rc, 0);
  EXPECT_FALSE(fs::exists(y));
  std::vector<std::string> ids = ui::tools::icon_sheet_ids();
  EXPECT_EQ(r.out, "icons: " + std::to_string(ids.size()) + "\n");
  engine::Image sheet = loaded(x);
  // Twelve columns of 72 pixels make 864. The row count rounds up, so 25 ids would need (25 + 11)
  // / 12 = 3 rows, a height of 216.
  EXPECT_EQ(sheet.width(), 864);
  EXPECT_EQ(sheet.height(), 72 * int((ids.size() + 11) / 12));
}

TEST(ImageTools, IconSheetListsItemsFirstThenOtherIconsOnceEach) {
  std::vector<std::string> ids = ui::tools::icon_sheet_ids();
  // This has to stop the test on failure, because the loop below indexes ids up to ITEM_COUNT.
  ASSERT_GT(ids.size(), core::data::ITEM_COUNT);
  for (size_t i = 0; i < core::data::ITEM_COUNT; ++i) EXPECT_EQ(ids[i], core::data::ITEMS[i].id);
  // Duplicates are searched for in a sorted copy; ids itself must keep its order for the cell
  // checks that follow.
  std::vector<std::string> sorted = ids;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "an id is listed twice";

  // Icon 13 sits in column 1, row 1, four times its size, copied without blending.
  engine::Image sheet = ui::tools::make_icon_sheet(ids);
  // Index 13 gives column 13 % 12 = 1 and row 13 / 12 = 1. A cell is 4 + 16 × 4 + 4 = 72 pixels,
  // so icon pixel (2, 5) is read at x = 72 + 4 + 8 + 3 = 87 and y = 72 + 4 + 20 + 1 = 97.
  engine::Image icon = art::Icons::make(ids[13]);
  for (int py = 0; py < 16; ++py)
    for (int px = 0; px < 16; ++px) {
      ASSERT_EQ(sheet.get(72 + 4 + 4 * px + 3, 72 + 4 + 4 * py + 1), icon.get(px, py)) << px << "," << py;
    }
  // The margin keeps the background colour.
  const engine::Rgba8 bg{46, 43, 51, 255};
  EXPECT_EQ(sheet.get(72 + 1, 72 + 1), bg);
  EXPECT_EQ(sheet.get(863, 0), bg);
}

TEST(ImageTools, ContactSheetPlacesFilesInCellsAndLeavesUnreadableOnesEmpty) {
  test_support::TempDir dir;
  profile_test::LogCapture log;
  const engine::Rgba8 colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {200, 200, 0, 255}};
  std::vector<std::string> files;
  for (int i = 0; i < 4; ++i) {
    files.push_back(dir.file("f" + std::to_string(i) + ".png"));
    // The widths differ by a pixel from file to file, and each picture has one colour, so its cell
    // must show that colour wherever scaling puts the pixels.
    ASSERT_TRUE(engine::Image(32 + i, 18, colours[i]).save_png(files.back()));
  }
  // The second file cannot be read; a fifth, missing one leaves the last cell empty.
  const std::string broken = dir.file("broken.png");
  { std::ofstream(broken) << "not a png"; }
  std::vector<std::string> list = {files[0], broken, files[2], files[3], dir.file("missing.png")};
  std::string joined;
  for (const auto& f : list) joined += (joined.empty() ? "" : ";") + f;
  const std::string out = dir.file("sheet.png");
  // The value has three parts split by "|": output path, column count and the input files,
  // themselves joined with ";".
  ToolRun r = run_tool({"--sheet=" + out + "|2|" + joined});
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r.out, "");
  engine::Image sheet = loaded(out);
  // Two columns of 640 give 1280, and five files need three rows of 360, so 1080. An unreadable
  // file keeps its place, which is why the third file still lands in row 1.
  ASSERT_EQ(sheet.width(), 1280);
  ASSERT_EQ(sheet.height(), 1080);
  struct Cell {
    int col, row;
    engine::Rgba8 want;
  };
  const Cell cells[] = {{0, 0, colours[0]}, {1, 0, {}}, {0, 1, colours[2]}, {1, 1, colours[3]}, {0, 2, {}}, {1, 2, {}}};
  for (const Cell& c : cells) {
    // The points lie near one corner, at the centre and near the opposite corner, so a picture
    // that does not fill its cell is noticed.
    for (auto [dx, dy] : {std::pair{1, 1}, {320, 180}, {638, 358}})
      EXPECT_EQ(sheet.get(640 * c.col + dx, 360 * c.row + dy), c.want) << c.col << "," << c.row;
  }
  EXPECT_EQ(log.tagged("tools").size(), 2u);  // the broken file and the missing one
}

TEST(ImageTools, RefusedValuesExitNonZeroWriteNothingAndSayWhy) {
  test_support::TempDir dir;
  const std::string out = dir.file("out.png"), in = dir.file("in.png");
  ASSERT_TRUE(engine::Image(4, 4, {1, 1, 1, 255}).save_png(in));
  // The column count is tried as zero, negative, a word, a fraction and far too large: 100000
  // columns of 640 would be 64 million pixels wide. The other cases have a part missing, empty or
  // one too many.
  const std::string cases[] = {
      "--sheet=" + out + "|0|" + in,   "--sheet=" + out + "|-2|" + in,     "--sheet=" + out + "|two|" + in,
      "--sheet=" + out + "|2.5|" + in, "--sheet=" + out + "|2",            "--sheet=" + out,
      "--sheet=|2|" + in,              "--sheet=" + out + "|2|",           "--sheet=" + out + "|2|" + in + "|x",
      "--sheet=" + out + "|100000|" + in, "--make-icon=", "--icons=",
  };
  for (const std::string& c : cases) {
    // A new log capture for each case keeps the count of one message from including earlier
    // refusals.
    profile_test::LogCapture log;
    ToolRun r = run_tool({c});
    EXPECT_EQ(r.rc, 1) << c;
    EXPECT_EQ(r.out, "") << c;
    EXPECT_EQ(log.tagged("tools").size(), 1u) << c;
    EXPECT_FALSE(fs::exists(out)) << c;
  }
}

TEST(ImageTools, FailedWritesNameThePathAndExitNonZero) {
  const std::string bad = "/nonexistent-dir/boramoe/t.png";
  for (std::string flag : {"--icons=", "--make-icon=", "--sheet="}) {
    profile_test::LogCapture log;
    // The sheet's input is the same missing path, so a read message may come before the write
    // error. That is why the last message is checked below and not the number of them.
    std::string arg = flag + bad + (flag == "--sheet=" ? "|1|" + bad : "");
    ToolRun r = run_tool({arg});
    EXPECT_EQ(r.rc, 1) << flag;
    EXPECT_EQ(r.out, "") << flag;
    ASSERT_FALSE(log.tagged("tools").empty()) << flag;
    EXPECT_NE(log.tagged("tools").back().find("cannot write the PNG file " + bad), std::string::npos) << flag;
  }
}

TEST(ImageTools, AppIconDrawsTheGrassBlockFacesAndTheSword) {
  test_support::TempDir dir;
  const std::string path = dir.file("icon.png");
  ToolRun r = run_tool({"--make-icon=" + path});
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r.out, "icon saved: " + path + "\n");
  engine::Image icon = loaded(path);
  ASSERT_EQ(icon.width(), 192);
  ASSERT_EQ(icon.height(), 192);

  // The atlas is painted afresh here and compared with the tool's picture, so the check relies on
  // TexGen giving the same pixels on each build.
  art::TexGen gen;
  gen.build();
  // Finds the expected colour of a tile's texel. The atlas has 16 tiles of 16 pixels per row, so
  // tile 18 starts at (32, 16). The shade scales the colour but not the alpha, which stays opaque.
  auto texel = [&](const char* tile, int tx, int ty, float shade) {
    int t = gen.tiles.at(tile);
    engine::Color c = gen.img.get_color(16 * (t % 16) + tx, 16 * (t / 16) + ty);
    engine::Rgba8 want{engine::Color::to_byte(c.r * shade), engine::Color::to_byte(c.g * shade),
                       engine::Color::to_byte(c.b * shade), 255};
    return want;
  };
  struct Probe {
    int x, y;
    engine::Rgba8 want;
  };
  const Probe probes[] = {
      {92, 106, texel("grass_top", 14, 14, 1.0f)},    // top face, near its bottom corner
      {60, 130, texel("grass_side", 6, 9, 0.72f)},    // left face
      {124, 130, texel("grass_side", 10, 9, 0.86f)},  // right face
  };
  for (const Probe& p : probes) EXPECT_EQ(icon.get(p.x, p.y), p.want) << p.x << "," << p.y;

  // The background: opaque, lighter at the top than at the bottom, outside the block.
  EXPECT_EQ(icon.get(2, 0), (engine::Rgba8{28, 46, 71, 255}));
  // The background fades linearly by row / 192, so the last row stops just short of the end
  // colour: red is 0.11 - 0.06 × 191/192, about 0.0503.
  engine::Color bottom(0.11f + (0.05f - 0.11f) * 191 / 192.f, 0.18f + (0.08f - 0.18f) * 191 / 192.f,
                       0.28f + (0.13f - 0.28f) * 191 / 192.f);
  EXPECT_EQ(icon.get(2, 191), (engine::Rgba8{engine::Color::to_byte(bottom.r), engine::Color::to_byte(bottom.g),
                                             engine::Color::to_byte(bottom.b), 255}));

  // Every solid sword pixel is a 6 x 6 block at (74 + 6x, 4 + 6y).
  engine::Image sword = art::Icons::make("diamond_sword");
  int solid = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // Texels below half alpha are skipped, since the icon shows its background or block there.
      if (sword.get(x, y).a < 128) continue;
      ++solid;
      EXPECT_EQ(icon.get(74 + 6 * x, 4 + 6 * y), sword.get(x, y));
      // Together with the line above this tests the first and last pixel of the 6 x 6 block. The
      // last column and row end at 74 + 90 + 5 = 169 and 4 + 90 + 5 = 99, inside the 192-pixel
      // icon.
      EXPECT_EQ(icon.get(74 + 6 * x + 5, 4 + 6 * y + 5), sword.get(x, y));
    }
  // Without this count an empty sword picture would pass, as the loop would then compare nothing.
  EXPECT_GT(solid, 10);
  // The tool paints the same icon as the function on the same atlas.
  EXPECT_EQ(icon, ui::tools::make_app_icon(gen.img, gen.tiles));
}

TEST(ImageTools, AppIconReadsTheRegistryAtlasWhenItIsStarted) {
  test_support::TempDir dir;
  art::Assets assets;
  assets.start();
  // A registry whose atlas differs shows that the tool reads it rather than painting its own.
  assets.atlas_img.fill({255, 0, 255, 255});
  const std::string path = dir.file("icon.png");
  testing::internal::CaptureStdout();
  // The registry goes in as the second argument; the runs above leave it out, and the tool then
  // works from an atlas it paints itself.
  EXPECT_EQ(run_image_tool({"--make-icon=" + path}, &assets), 0);
  testing::internal::GetCapturedStdout();
  engine::Image icon = loaded(path);
  // 255 × 0.72 = 183.6, which rounds to 184; green stays 0.
  EXPECT_EQ(icon.get(60, 130), (engine::Rgba8{184, 0, 184, 255}));  // magenta at the left face's 0.72
  EXPECT_EQ(icon, ui::tools::make_app_icon(assets.atlas_img, assets.tiles));
}
