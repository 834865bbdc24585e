/*
 * Checks the pixel image and the file helpers, mostly at their edges: rounding, reads outside the
 * image, damaged or absent files and writes that cannot finish. Failures are expected as return
 * values, with the earlier image or file left as it was. Tests that write files do so in a
 * temporary folder of their own, so they share no state on disk.
 */
#include <gtest/gtest.h>

#include "engine/files.h"
#include "engine/image.h"
#include "support/temp_dir.h"

using engine::Color;
using engine::Image;
using engine::Rgba8;
namespace files = engine::files;

TEST(Image, FloatColoursRoundToNearestAndClamp) {
  Image img(2, 2);
  img.set_color(0, 0, Color(0.5f, 1.7f, -0.2f, 0.999f));
  // Channels are scaled by 255, rounded and clamped: 0.5 gives 127.5 and so 128, 1.7 stops at 255,
  // −0.2 stops at 0 and 0.999 gives 254.7 and so 255.
  EXPECT_EQ(img.get(0, 0), (Rgba8{128, 255, 0, 255}));
  img.set_color(1, 0, Color(0.3f / 255.0f * 255.0f, 0, 0, 0));
  EXPECT_EQ(img.get(1, 0).r, 77);  // 0.3 * 255 = 76.5 rounds up
  // Reading outside the image gives the default pixel instead of failing.
  EXPECT_EQ(img.get(-1, 0), Rgba8{});
  img.set(5, 5, {1, 2, 3, 4});  // ignored
}

TEST(Image, BlendAndScaling) {
  Image img(2, 1, {0, 0, 255, 255});
  img.blend(0, 0, Color(1, 0, 0, 0.5f));
  // Half red over opaque blue leaves 127.5 in both channels, rounded up to 128, and the result
  // stays opaque.
  EXPECT_EQ(img.get(0, 0), (Rgba8{128, 0, 128, 255}));
  Image big = img.scaled_nearest(4, 2);
  // At twice the size each source pixel fills a 2 × 2 block, so column 1 still shows pixel 0 and
  // column 2 is the first to show pixel 1.
  EXPECT_EQ(big.get(1, 1), img.get(0, 0));
  EXPECT_EQ(big.get(2, 0), img.get(1, 0));
  Image smooth = img.scaled_bilinear(4, 1);
  EXPECT_EQ(smooth.get(0, 0), img.get(0, 0));
  // Some of the right pixel's blue, 255, is already mixed into the left one's 128.
  EXPECT_GT(smooth.get(1, 0).b, img.get(0, 0).b);
}

TEST(Image, PngRoundTripAndReportedFailures) {
  test_support::TempDir dir;
  Image img(3, 2, {10, 20, 30, 40});
  // Unequal sides and one odd pixel in the last corner make swapped axes or a flipped row show up.
  img.set(2, 1, {255, 0, 0, 255});
  ASSERT_TRUE(img.save_png(dir.file("a.png")));
  Image back;
  ASSERT_TRUE(back.load_png(dir.file("a.png")));
  EXPECT_EQ(back, img);
  EXPECT_FALSE(back.load_png(dir.file("missing.png")));
  EXPECT_EQ(back, img);  // unchanged on failure
  // Saving does not create absent folders.
  EXPECT_FALSE(img.save_png(dir.file("no/such/folder/a.png")));
  EXPECT_FALSE(Image().save_png(dir.file("empty.png")));
}

TEST(Files, AtomicWriteReplacesWholeOrNotAtAll) {
  test_support::TempDir dir;
  std::string p = dir.file("profile.json");
  ASSERT_TRUE(files::write_atomic(p, "old"));
  ASSERT_TRUE(files::write_atomic(p, "new"));
  EXPECT_EQ(files::read(p).value(), "new");
  EXPECT_FALSE(files::exists(p + ".tmp"));
  // A write that cannot complete (the target is a folder) keeps the old file whole.
  std::string blocked = dir.file("blocked");
  // The folder takes the name of the temporary file that the atomic write fills first, so the
  // write fails before the real file is touched.
  std::filesystem::create_directories(blocked + ".tmp");
  ASSERT_TRUE(files::write(blocked, "keep"));
  EXPECT_FALSE(files::write_atomic(blocked, "lost"));
  EXPECT_EQ(files::read(blocked).value(), "keep");
}

TEST(Files, DamagedJsonGivesEmptyRecord) {
  test_support::TempDir dir;
  const char* damaged[] = {"", "{", "{\"a\": 1,", "\xff\xfe garbage", "[1, 2"};
  for (const char* text : damaged) {
    ASSERT_TRUE(files::write(dir.file("d.json"), text));
    auto j = files::read_json(dir.file("d.json"));
    // read_json turns damage into an empty object, so a caller that must tell damaged from empty
    // needs try_read_json.
    EXPECT_TRUE(j.is_object() && j.empty()) << text;
    EXPECT_FALSE(files::try_read_json(dir.file("d.json")).has_value());
  }
  EXPECT_TRUE(files::read_json(dir.file("missing.json")).empty());
  files::Json j = {{"name", "라별"}, {"level", 3}};
  ASSERT_TRUE(files::write_json(dir.file("ok.json"), j));
  EXPECT_EQ(files::read_json(dir.file("ok.json")), j);
}

TEST(Files, FileOperations) {
  test_support::TempDir dir;
  std::string a = dir.file("a.txt"), b = dir.file("b.txt");
  EXPECT_FALSE(files::exists(a));
  EXPECT_FALSE(files::read(a).has_value());
  ASSERT_TRUE(files::write(a, "1"));
  ASSERT_TRUE(files::append(a, "2"));
  EXPECT_EQ(files::read(a).value(), "12");
  ASSERT_TRUE(files::copy(a, b));
  ASSERT_TRUE(files::rename(b, a + ".bak"));
  EXPECT_EQ(files::size(a + ".bak"), 2);
  EXPECT_TRUE(files::remove(a));
  // Removing a file that is already gone counts as success, whereas renaming one fails.
  EXPECT_TRUE(files::remove(a));
  EXPECT_FALSE(files::rename(a, b));
}

TEST(Files, DataFolderFollowsTheEnvironment) {
  test_support::ScopedDataDir data;
  EXPECT_EQ(files::data_dir(), data.path());
  EXPECT_EQ(files::data_path("slot.txt"), data.path() + "/slot.txt");
}
