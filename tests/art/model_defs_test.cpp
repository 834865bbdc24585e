// The box character shapes: texture sizes, part lists, unwrap rectangles and their overlaps.
#include <map>
#include <set>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "art/models/model_defs.h"

using art::FaceRect;
using art::ModelDef;
using art::ModelDefs;
using art::ModelPart;

namespace {

// One expected row per kind. The last part's name is checked as well as the count, because a wrong
// or misordered appended part could leave the count unchanged.
struct KindRow {
  const char* kind;
  int tw, th, parts;
  const char* last;  // name of the last part
};

// A new kind needs a row here, and both checks against 32 in the first test must grow with it.
const KindRow KIND_ROWS[] = {
    {"hero", 64, 64, 12, "pants_l"},         {"zombie", 64, 64, 6, "leg_l"},
    {"dunewight", 64, 64, 6, "leg_l"},       {"skeleton", 64, 64, 6, "leg_l"},
    {"necromancer_body", 64, 64, 6, "leg_l"}, {"necromancer", 64, 64, 8, "hood"},
    {"tomblord_one", 64, 64, 9, "crown"},    {"axeguard", 64, 96, 7, "leg_l"},
    {"boltman", 64, 96, 7, "leg_l"},         {"geomancer", 64, 96, 7, "leg_l"},
    {"hexcaller", 64, 96, 8, "robe"},        {"enchanter", 64, 96, 8, "robe"},
    {"villager", 64, 96, 8, "robe"},         {"villager2", 64, 96, 8, "robe"},
    {"blacksmith", 64, 96, 8, "robe"},       {"trader", 64, 96, 9, "hood"},
    {"arch_grimkin", 64, 96, 9, "crown"},    {"witch", 64, 96, 12, "hat_tip"},
    {"boomling", 64, 32, 6, "leg_bl"},       {"spider", 64, 32, 11, "leg_l3"},
    {"cave_spider", 64, 32, 11, "leg_l3"},   {"slime", 64, 32, 2, "core"},
    {"gaunter", 64, 32, 6, "leg_l"},         {"iron_golem", 128, 128, 8, "leg_l"},
    {"emberite_golem", 128, 128, 6, "leg_l"}, {"hollowguard", 128, 128, 12, "leg_l"},
    {"wolf", 64, 32, 11, "tail"},            {"wolf_pet", 64, 32, 11, "tail"},
    {"llama", 128, 64, 9, "leg_bl"},         {"wispling", 64, 64, 6, "wing_l"},
    {"cauldron", 128, 128, 7, "head"},       {"heart_of_gloam", 128, 64, 6, "shard_d"},
};

// Floats are compared exactly, so two parts that differ only in inflation or in the mirror flag
// count as different.
bool same_part(const ModelPart& a, const ModelPart& b) {
  return a.n == b.n && a.p == b.p && a.piv == b.piv && a.bone == b.bone && a.o == b.o && a.s == b.s &&
         a.uv == b.uv && a.inf == b.inf && a.mir == b.mir;
}

// Part order matters: the same parts in another sequence make a different shape. Comparing the
// sizes first keeps the index into b.parts in range.
bool same_def(const ModelDef& a, const ModelDef& b) {
  if (a.tw != b.tw || a.th != b.th || a.parts.size() != b.parts.size()) return false;
  for (size_t i = 0; i < a.parts.size(); ++i)
    if (!same_part(a.parts[i], b.parts[i])) return false;
  return true;
}

// Which part owns each skin pixel; pixels claimed by parts of different texture offsets are
// collected as overlaps (name pairs -> pixels).
using Pixel = std::pair<int, int>;
// A pair's names stand in part order, so a lookup must put the earlier part first: {"arm_l",
// "robe"} can match, {"robe", "arm_l"} cannot. Parts with equal uv share their skin area on
// purpose and are not reported.
std::map<std::pair<std::string, std::string>, std::set<Pixel>> overlaps(const ModelDef& d) {
  std::map<Pixel, std::vector<const ModelPart*>> owners;
  for (const auto& p : d.parts)
    for (auto f : art::FACE_NAMES) {
      // An empty rectangle runs neither loop and claims no pixels.
      const FaceRect r = ModelDefs::face_rect(p, f);
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
          auto& v = owners[{x, y}];
          // Two faces of one part may cover the same pixel, yet the part is entered once. The
          // pointers lead into d.parts, which stays unchanged during the call.
          if (std::find(v.begin(), v.end(), &p) == v.end()) v.push_back(&p);
        }
    }
  std::map<std::pair<std::string, std::string>, std::set<Pixel>> out;
  for (const auto& [px, v] : owners)
    for (size_t i = 0; i < v.size(); ++i)
      for (size_t j = i + 1; j < v.size(); ++j)
        if (v[i]->uv != v[j]->uv) out[{v[i]->n, v[j]->n}].insert(px);
  return out;
}

}  // namespace

TEST(ModelDefs, EveryKindHasItsTextureSizeAndPartCount) {
  EXPECT_EQ(ModelDefs::kinds().size(), 32u);
  std::set<std::string> listed;
  for (const auto& row : KIND_ROWS) {
    SCOPED_TRACE(row.kind);
    listed.insert(row.kind);
    EXPECT_TRUE(ModelDefs::is_listed(row.kind));
    const ModelDef d = ModelDefs::def(row.kind);
    EXPECT_EQ(d.tw, row.tw);
    EXPECT_EQ(d.th, row.th);
    // This has to stop the test on a mismatch, since back() below needs a non-empty list.
    ASSERT_EQ(int(d.parts.size()), row.parts);
    EXPECT_EQ(d.parts.back().n, row.last);
  }
  // The set drops repeats, so 32 names here mean that no row of the table stands twice.
  EXPECT_EQ(listed.size(), 32u);
}

// Each shape is kept the first time it appears and compared with those kept before. With 32 kinds
// and 22 shapes, ten kinds repeat the shape of an earlier one.
TEST(ModelDefs, TwentyTwoDistinctShapes) {
  std::vector<ModelDef> shapes;
  for (const auto& k : ModelDefs::kinds()) {
    const ModelDef d = ModelDefs::def(k);
    bool seen = false;
    for (const auto& s : shapes) seen = seen || same_def(s, d);
    if (!seen) shapes.push_back(d);
  }
  EXPECT_EQ(shapes.size(), 22u);
}

// Names must match exactly: a capital letter or a trailing space already makes a kind unlisted.
// Such a name still yields a usable definition instead of an empty one.
TEST(ModelDefs, UnlistedKindsAreTheZombie) {
  const ModelDef z = ModelDefs::def("zombie");
  for (const char* k : {"", "dragon", "Zombie", "hero "}) {
    SCOPED_TRACE(k);
    EXPECT_FALSE(ModelDefs::is_listed(k));
    EXPECT_TRUE(same_def(ModelDefs::def(k), z));
  }
  EXPECT_EQ(z.tw, 64);
  for (const auto& p : z.parts) EXPECT_FALSE(p.is_overlay()) << p.n;
}

// A caller may edit the definition it receives; the next call still gives twelve parts and a width
// of 64.
TEST(ModelDefs, DefIsAFreshCopy) {
  ModelDef d = ModelDefs::def("hero");
  d.parts.clear();
  d.tw = 1;
  EXPECT_EQ(ModelDefs::def("hero").parts.size(), 12u);
  EXPECT_EQ(ModelDefs::def("hero").tw, 64);
}

// The first argument is the arm width. With both flags off the list has six parts; with both on,
// six more follow them, so indices 0 to 5 mean the same limbs in either list.
TEST(ModelDefs, HumanoidArmAndLegWidths) {
  const auto wide = ModelDefs::humanoid_parts(4, false, false);
  const auto slim = ModelDefs::humanoid_parts(2, true, true);
  ASSERT_EQ(wide.size(), 6u);
  ASSERT_EQ(slim.size(), 12u);
  EXPECT_EQ(wide[2].piv, glm::vec3(-6, 22, 0));
  EXPECT_EQ(wide[3].o, glm::vec3(4, 12, -2));
  // The pivot sits in the middle of the arm's width: the slim right arm starts at x = -6 and is 2
  // wide, so it spans -6 to -4 with its centre at -5. The wide arm's centre lies at 6 from the
  // middle of the body.
  EXPECT_EQ(slim[2].piv, glm::vec3(-5, 22, 0));
  EXPECT_EQ(slim[2].o, glm::vec3(-6, 12, -1));
  EXPECT_EQ(slim[3].piv, glm::vec3(5, 22, 0));
  EXPECT_EQ(slim[3].s, glm::vec3(2, 12, 2));
  EXPECT_EQ(slim[4].o, glm::vec3(-3, 0, -1));
  EXPECT_EQ(slim[5].o, glm::vec3(1, 0, -1));
  // The sleeves copy the slim arm; the trousers stay four wide.
  EXPECT_EQ(slim[8].o, slim[2].o);
  EXPECT_EQ(slim[8].s, slim[2].s);
  EXPECT_EQ(slim[10].s, glm::vec3(4, 12, 4));
  EXPECT_EQ(slim[6].n, "hat");
  EXPECT_FLOAT_EQ(slim[6].inf, 0.55f);
  // The hat has no bone of its own but moves with the head.
  EXPECT_EQ(slim[6].bone, "head");
}

// The robe and the four hat parts come after the seven base parts, so the base indices used below
// hold with or without them.
TEST(ModelDefs, GrimkinSetsAndTheirAppendedParts) {
  EXPECT_EQ(ModelDefs::grimkin_parts().size(), 7u);
  const auto witch = ModelDefs::grimkin_parts(true, true);
  std::vector<std::string> names;
  for (const auto& p : witch) names.push_back(p.n);
  EXPECT_EQ(names, (std::vector<std::string>{"body", "head", "nose", "arm_r", "arm_l", "leg_r", "leg_l",
                                             "robe", "hat_brim", "hat_mid", "hat_top", "hat_tip"}));
  EXPECT_TRUE(witch[4].mir);
  EXPECT_TRUE(witch[6].mir);
  EXPECT_FALSE(witch[3].mir);
  // The robed villagers and casters share one shape.
  const ModelDef v = ModelDefs::def("villager");
  for (const char* k : {"villager2", "blacksmith", "enchanter", "hexcaller"})
    EXPECT_TRUE(same_def(ModelDefs::def(k), v)) << k;
  // Reading these through back() relies on the crown and the hood being appended last.
  EXPECT_EQ(ModelDefs::def("tomblord_one").parts.back().o, glm::vec3(-4, 32.6f, -4));
  EXPECT_FLOAT_EQ(ModelDefs::def("trader").parts.back().inf, 0.5f);
}

// Three parts precede the legs, then each pair takes two places: i = 2 gives parts 7 and 8. The
// eight legs fill indices 3 to 10, which makes the eleven parts of the table.
TEST(ModelDefs, SpiderLegsAlternateRightThenLeft) {
  const ModelDef d = ModelDefs::def("spider");
  const float zs[4] = {2.0f, 0.6f, -0.8f, -2.2f};
  for (int i = 0; i < 4; ++i) {
    const ModelPart& r = d.parts[size_t(3 + 2 * i)];
    const ModelPart& l = d.parts[size_t(4 + 2 * i)];
    EXPECT_EQ(r.n, "leg_r" + std::to_string(i));
    EXPECT_EQ(l.n, "leg_l" + std::to_string(i));
    EXPECT_EQ(r.p, "body");
    EXPECT_EQ(r.piv, glm::vec3(-3, 8, zs[i]));
    EXPECT_EQ(l.o, glm::vec3(3, 7, zs[i] - 1));
    EXPECT_FALSE(r.mir);
    EXPECT_TRUE(l.mir);
  }
}

// The sides lie in one strip in the order R, F, L, B, below a strip as high as the part is deep
// that holds T and D. An unknown face name gives an empty rectangle, not an error.
TEST(FaceRect, UnwrapOfACube) {
  ModelPart p;
  p.s = {8, 8, 8};
  const std::pair<const char*, FaceRect> rows[] = {
      {"T", {8, 0, 8, 8}}, {"D", {16, 0, 8, 8}}, {"R", {0, 8, 8, 8}},
      {"F", {8, 8, 8, 8}}, {"L", {16, 8, 8, 8}}, {"B", {24, 8, 8, 8}},
      {"X", {0, 0, 0, 0}}, {"", {0, 0, 0, 0}},   {"FF", {0, 0, 0, 0}}};
  for (const auto& [f, want] : rows) EXPECT_EQ(ModelDefs::face_rect(p, f), want) << f;
}

TEST(FaceRect, FractionalSizeUnwrapsAtItsCeilingAndInflationIsIgnored) {
  ModelPart p;
  p.s = {7.5f, 2, 3};
  p.uv = {10, 20};
  p.inf = 0.6f;
  // Width 7.5 counts as 8 and the depth is 3, so F starts at x = 10 + 3 = 13 and y = 20 + 3 = 23.
  // B follows R, F and L at x = 10 + 3 + 8 + 3 = 24.
  EXPECT_EQ(ModelDefs::face_rect(p, "F"), (FaceRect{13, 23, 8, 2}));
  EXPECT_EQ(ModelDefs::face_rect(p, "B"), (FaceRect{24, 23, 8, 2}));
  p.mir = true;
  // Mirroring does not swap the rectangles: R keeps its place at the left end of the strip.
  EXPECT_EQ(ModelDefs::face_rect(p, "R"), (FaceRect{10, 23, 3, 2}));
}

TEST(FaceRect, EveryRectangleLiesInsideItsTexture) {
  for (const auto& k : ModelDefs::kinds()) {
    const ModelDef d = ModelDefs::def(k);
    for (const auto& p : d.parts)
      for (auto f : art::FACE_NAMES) {
        const FaceRect r = ModelDefs::face_rect(p, f);
        EXPECT_FALSE(r.empty()) << k << " " << p.n << " " << f;
        // The right and bottom ends are exclusive, so a rectangle may end exactly at the texture's
        // width or height.
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= d.tw && r.y + r.h <= d.th)
            << k << " " << p.n << " " << f;
      }
  }
}

TEST(FaceRect, OnlyTheRobedUndeadOverlapOtherParts) {
  for (const auto& k : ModelDefs::kinds()) {
    const auto ov = overlaps(ModelDefs::def(k));
    if (k == "necromancer" || k == "tomblord_one") continue;
    EXPECT_TRUE(ov.empty()) << k << ": " << (ov.empty() ? "" : ov.begin()->first.first + "/" + ov.begin()->first.second);
  }
  // The robe covers the left arm's top and bottom and the upper eight rows of its sides.
  for (const char* k : {"necromancer", "tomblord_one"}) {
    const auto ov = overlaps(ModelDefs::def(k));
    const auto it = ov.find({"arm_l", "robe"});
    ASSERT_NE(it, ov.end()) << k;
    // The start values lie outside every texture in the table, whose largest side is 128, so the
    // first pixel replaces them.
    int lo = 999, hi = -1, xlo = 999, xhi = -1;
    for (auto [x, y] : it->second) {
      lo = std::min(lo, y), hi = std::max(hi, y);
      xlo = std::min(xlo, x), xhi = std::max(xhi, x);
    }
    // Ten rows are shared: 48 and 49 from the arm's top and bottom, then 50 to 57 from its sides.
    // Only the outer bounds are checked, not each pixel between them.
    EXPECT_EQ(std::tie(xlo, xhi, lo, hi), std::make_tuple(32, 39, 48, 57)) << k;
  }
  // The crown's bottom and left rectangles cover the left leg's sides from row 52 down.
  const auto ov = overlaps(ModelDefs::def("tomblord_one"));
  const auto it = ov.find({"leg_l", "crown"});
  ASSERT_NE(it, ov.end());
  int lo = 999, hi = -1;
  for (auto [x, y] : it->second) lo = std::min(lo, y), hi = std::max(hi, y);
  EXPECT_EQ(lo, 52);
  EXPECT_EQ(hi, 61);
  // The two pairs above are the only ones, so the robe and the crown must not overlap each other.
  EXPECT_EQ(ov.size(), 2u);
}

// A part's name and its bone can differ, as with this middle piece of the horn, and the search
// goes by name. A name that is not found gives an empty part, which callers can test with empty().
TEST(FindPart, FindsTheFirstPartByNameOrGivesEmpty) {
  const ModelDef d = ModelDefs::def("hollowguard");
  const ModelPart m = ModelDefs::find_part(d, "horn_r_mid");
  EXPECT_EQ(m.bone, "horn_r");
  EXPECT_EQ(m.uv, glm::ivec2(64, 52));
  EXPECT_TRUE(ModelDefs::find_part(d, "hat").empty());
  EXPECT_TRUE(ModelDefs::find_part(d, "").empty());
}
