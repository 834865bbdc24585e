// Skin painting: the hash, hero looks, armour overlay, the wolf's collar, clipping to the
// layout, the mended overlaps, coverage of every key the game uses and determinism.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "art/skins/skins.h"
#include "core/data/creatures.h"
#include "core/data/items.h"

using art::FaceRect;
using art::ModelDef;
using art::ModelDefs;
using art::SkinParams;
using art::Skins;
using engine::Image;

namespace {

// Texels covered by the named parts' face rectangles (all parts when names is empty).
std::set<std::pair<int, int>> covered(const ModelDef& d, const std::set<std::string>& names = {}) {
  // A set, because parts may share texels on the sheet: a shared texel is held once, and callers
  // can use the result as a plain membership test.
  std::set<std::pair<int, int>> s;
  for (const auto& p : d.parts) {
    if (!names.empty() && !names.count(p.n)) continue;
    for (auto f : art::FACE_NAMES) {
      const FaceRect r = ModelDefs::face_rect(p, f);
      // The rectangle is half open: a face at x = 8 with w = 4 covers columns 8 to 11. A face with
      // no width or height adds nothing.
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) s.insert({x, y});
    }
  }
  return s;
}

// Texels of one face, limited to rows r0 to r1 counted from the top of the face, both included: 5,
// 6 picks two rows. With the default r1 of 999 the face's own height is the limit.
std::set<std::pair<int, int>> face_texels(const ModelDef& d, const char* part, const char* f, int r0 = 0,
                                          int r1 = 999) {
  std::set<std::pair<int, int>> s;
  const FaceRect r = ModelDefs::face_rect(ModelDefs::find_part(d, part), f);
  for (int y = r.y + r0; y < r.y + r.h && y <= r.y + r1; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) s.insert({x, y});
  return s;
}

// Positions where the two images differ, comparing whole pixels, so a change in alpha alone counts
// too. The bounds come from a, so both images must have the same size.
std::set<std::pair<int, int>> diff(const Image& a, const Image& b) {
  std::set<std::pair<int, int>> s;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (!(a.get(x, y) == b.get(x, y))) s.insert({x, y});
  return s;
}

int alpha_at(const Image& img, int x, int y) { return img.get(x, y).a; }

// Image hands back alpha as a byte while EMIT_A is a colour component, so it goes through to_byte
// once here before the glow tests compare it with pixels.
const int EMIT_BYTE = engine::Color::to_byte(Skins::EMIT_A);

}  // namespace

TEST(SkinHash, SampleValues) {
  // Both ends of the range are compared exactly, since the noise test below relies on hash 0 at
  // (0, 0, 0) and hash 1 at (32, 43, 0). The values in between are written to six digits and need
  // the tolerance.
  EXPECT_EQ(Skins::_h(0, 0, 0), 0.0);
  EXPECT_NEAR(Skins::_h(1, 0, 0), 0.457679, 1e-6);
  EXPECT_NEAR(Skins::_h(0, 1, 0), 0.384848, 1e-6);
  EXPECT_NEAR(Skins::_h(0, 0, 1), 0.552621, 1e-6);
  EXPECT_EQ(Skins::_h(32, 43, 0), 1.0);
  // Negative and large inputs stay in range (the signed form would overflow).
  for (int v : {-1, -123456, 2147483647, int(0x80000000u)}) {
    // The inputs include both ends of int: 0x80000000u turns into -2147483648. Both bounds are
    // inclusive because the hash can reach exactly 1.0, as the sample above shows.
    const double h = Skins::_h(v, v, v);
    EXPECT_GE(h, 0.0);
    EXPECT_LE(h, 1.0);
  }
}

TEST(SkinHash, NoiseScalesWithinTheAmountAndClamps) {
  const engine::Color c(0.5f, 0.5f, 0.5f, 0.25f);
  // With an amount of 0.1 the factor runs from 0.9 at hash 0 to 1.1 at hash 1, so 0.5 becomes 0.45
  // here. Alpha takes no part in the scaling and stays 0.25.
  const auto dark = Skins::_nz(c, 0, 0, 0, 0.1);  // hash 0: darkest grain
  EXPECT_FLOAT_EQ(dark.r, 0.45f);
  EXPECT_FLOAT_EQ(dark.a, 0.25f);
  const auto light = Skins::_nz(engine::Color(0.95f, 0.5f, 0, 1), 32, 43, 0, 0.1);  // hash 1
  // 0.95 * 1.1 = 1.045 is cut to 1. Green shows the factor without the cut, 0.5 * 1.1 = 0.55, and
  // a channel at 0 stays 0 whatever the grain.
  EXPECT_FLOAT_EQ(light.r, 1.0f);
  EXPECT_FLOAT_EQ(light.g, 0.55f);
  EXPECT_FLOAT_EQ(light.b, 0.0f);
}

TEST(HeroParams, PresetsClampAndArmourDefaults) {
  // Preset numbers outside 0 to 7 are pulled to the nearest end: -3 gives preset 0 and 12 gives
  // preset 7.
  EXPECT_EQ(Skins::hero_params(-3), Skins::hero_params(0));
  EXPECT_EQ(Skins::hero_params(12), Skins::hero_params(7));
  const SkinParams p0 = Skins::hero_params(0);
  EXPECT_EQ(p0["name"], "라별");
  EXPECT_EQ(p0["style"], 1);
  // Without an armour id the a_ keys are absent, not set to a default. The overlay test depends on
  // the same call painting no overlay.
  EXPECT_FALSE(p0.contains("a_main"));
  EXPECT_EQ(Skins::hero_params(7)["eyes"], "#d03030");

  // An id the item table does not know still counts as wearing armour: the a_ keys appear with
  // plain defaults. Other tests use this as a neutral suit. Armour colours carry no leading '#',
  // unlike the preset's own colours.
  const SkinParams unknown = Skins::hero_params(2, "no_such_armour");
  EXPECT_EQ(unknown["a_main"], "bebebe");
  EXPECT_EQ(unknown["a_trim"], "ffd700");
  EXPECT_EQ(unknown["a_helm"], "none");
  EXPECT_EQ(unknown["a_robe"], false);
  EXPECT_EQ(unknown["shirt"], "#e870b0");
}

TEST(HeroParams, ArmourLooksComeFromTheItemTable) {
  int robes = 0, armours = 0;
  for (const auto& row : core::data::ITEMS) {
    if (row.slot != "armor") continue;
    ++armours;
    const SkinParams p = Skins::hero_params(0, row.id);
    const std::string main = p["a_main"];
    ASSERT_EQ(main.size(), 6u) << row.id;
    // Six lowercase hex digits and nothing else; a '#' or a capital letter in a colour fails here.
    for (char c : main) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << row.id;
    if (p["a_robe"] == true) ++robes;
  }
  // Without this the loop would also pass on a table that has no armour row. The robe count
  // further down works with the three names: each of them is a robe, and the total of 3 leaves
  // room for no other.
  EXPECT_GT(armours, 0);
  for (const char* robe : {"evocation_robe", "soul_robe", "ember_robe"})
    EXPECT_EQ(Skins::hero_params(0, robe)["a_robe"], true) << robe;
  EXPECT_EQ(robes, 3);
}

TEST(HeroSkin, ArmourPaintsOnlyTheOverlayBoxes) {
  const ModelDef d = ModelDefs::def("hero");
  const auto overlays = covered(d, {"hat", "jacket", "sleeve_r", "sleeve_l", "pants_r", "pants_l"});
  // The reference image. The worn images use the same preset 3, so whatever differs from it comes
  // from the armour alone.
  const Image bare = Skins::paint("hero", Skins::hero_params(3));
  // Without armour the overlay boxes are fully transparent.
  for (auto [x, y] : overlays) ASSERT_EQ(alpha_at(bare, x, y), 0) << x << "," << y;
  for (const auto& row : core::data::ITEMS) {
    if (row.slot != "armor") continue;
    const Image worn = Skins::paint("hero", Skins::hero_params(3, row.id));
    const auto changed = diff(bare, worn);
    // A suit has to show somewhere. An armour that paints nothing would otherwise pass the loop
    // below, which has no texels to check when the difference is empty.
    EXPECT_FALSE(changed.empty()) << row.id;
    for (const auto& px : changed) ASSERT_TRUE(overlays.count(px)) << row.id << " " << px.first << "," << px.second;
  }
}

TEST(HeroSkin, HelmWindowsOpenTheFace) {
  const ModelDef d = ModelDefs::def("hero");
  const FaceRect hat = ModelDefs::face_rect(ModelDefs::find_part(d, "hat"), "F");
  struct Case {
    const char* helm;
    int holes;  // transparent texels on the hat's front
  };
  for (const Case c : {Case{"hood", 36}, Case{"helm", 24}, Case{"wolf", 30}, Case{"cat", 30}}) {
    // The unknown armour supplies a full set of a_ keys, and then only a_helm is replaced, so the
    // four cases differ in nothing but the helm shape.
    SkinParams p = Skins::hero_params(0, "no_such_armour");
    p["a_helm"] = c.helm;
    const Image img = Skins::paint("hero", p);
    int holes = 0;
    for (int y = hat.y; y < hat.y + hat.h; ++y)
      for (int x = hat.x; x < hat.x + hat.w; ++x) holes += alpha_at(img, x, y) == 0;
    EXPECT_EQ(holes, c.holes) << c.helm;
    // Open at the bottom.
    const FaceRect dr = ModelDefs::face_rect(ModelDefs::find_part(d, "hat"), "D");
    EXPECT_EQ(alpha_at(img, dr.x + 3, dr.y + 3), 0) << c.helm;
  }
}

TEST(HeroSkin, EmptyParamsPaintTheFirstPresetWithShortHair) {
  const Image none = Skins::paint("hero", SkinParams::object());
  // Preset 0 has style 1, so setting 0 is what makes the two images match: a missing style falls
  // back to 0, while the other missing keys fall back to the preset's values.
  SkinParams p = Skins::hero_params(0);
  p["style"] = 0;
  EXPECT_EQ(none, Skins::paint("hero", p));
  // Wrong types in the record fall back instead of failing.
  SkinParams bad = SkinParams::object();
  bad["skin"] = 42;
  bad["style"] = "long";
  bad["a_main"] = false;
  EXPECT_FALSE(Skins::paint("hero", bad).empty());
  // A default-constructed record is not the same as an empty object, so it is painted separately
  // from the case at the top.
  EXPECT_FALSE(Skins::paint("hero", SkinParams()).empty());
}

TEST(WolfSkin, CollarOnlyForThePetAndAllies) {
  const Image wild = Skins::paint("wolf");
  const Image pet = Skins::paint("wolf_pet");
  SkinParams ally = SkinParams::object();
  ally["ally"] = true;
  // The flag on the plain wolf and the separate pet key must lead to the same pixels. An explicit
  // false has to equal leaving the flag out.
  EXPECT_EQ(Skins::paint("wolf", ally), pet);
  SkinParams foe = SkinParams::object();
  foe["ally"] = false;
  EXPECT_EQ(Skins::paint("wolf", foe), wild);

  const ModelDef d = ModelDefs::def("wolf");
  std::set<std::pair<int, int>> collar;
  // Rows 5 and 6 of the four upright sides of the mane. The comparison below is for equality, so a
  // collar texel that is missing fails just as one painted elsewhere does.
  for (auto f : {"R", "F", "L", "B"}) collar.merge(face_texels(d, "mane", f, 5, 6));
  EXPECT_EQ(diff(wild, pet), collar);
}

TEST(Skins, PaintedTexelsStayInsideTheLayoutsFaces) {
  for (const auto& key : Skins::keys()) {
    const ModelDef d = ModelDefs::def(Skins::layout_of(key));
    const Image img = Skins::paint(key);
    // The size is checked before the texels, since the face rectangles only make sense on a sheet
    // of the layout's own size.
    ASSERT_EQ(img.width(), d.tw) << key;
    ASSERT_EQ(img.height(), d.th) << key;
    if (key == "boomling") continue;  // opaque everywhere by design
    const auto inside = covered(d);
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.get(x, y).a != 0) {
          ASSERT_TRUE(inside.count({x, y})) << key << " " << x << "," << y;
        }
  }
}

TEST(Skins, UnlistedKeysPaintTheZombie) {
  const Image z = Skins::paint("zombie");
  EXPECT_EQ(Skins::paint("no_such_skin"), z);
  EXPECT_EQ(Skins::paint(""), z);
  // The layout falls back to the same key as the painting, so an unknown skin still fits the model
  // it is put on. The count of 34 has to be changed along with the list of keys.
  EXPECT_EQ(Skins::layout_of("nope"), "zombie");
  EXPECT_EQ(Skins::keys().size(), 34u);
}

TEST(Skins, EveryKeyTheGameUsesPaintsSomething) {
  // Keys that are named here by hand are joined with the skin key of each row in the creature
  // table. Being a set, it paints a key shared by several creatures once.
  std::set<std::string> used = {"hero", "blacksmith", "trader", "llama", "villager", "villager2", "wolf_pet",
                                "tidewight", "champion"};
  for (const auto& m : core::data::MOBS) used.insert(std::string(m.skin_key()));
  const auto& keys = Skins::keys();
  for (const auto& k : used) {
    SCOPED_TRACE(k);
    // Needed beside the count below: an unlisted key paints the zombie, which would have plenty of
    // lit texels and hide a misspelt name.
    EXPECT_NE(std::find(keys.begin(), keys.end(), k), keys.end());
    const Image img = Skins::paint(k);
    int lit = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) lit += img.get(x, y).a != 0;
    // More than an eighth of the sheet must be painted; on a sheet of 64 x 32 that would mean over
    // 256 texels.
    EXPECT_GT(lit, img.width() * img.height() / 8);
  }
}

TEST(Skins, PaintingIsDeterministic) {
  for (const auto& key : Skins::keys()) EXPECT_EQ(Skins::paint(key), Skins::paint(key)) << key;
  const SkinParams p = Skins::hero_params(4, "no_such_armour");
  EXPECT_EQ(Skins::paint("hero", p), Skins::paint("hero", p));
}

TEST(Skins, CacheKeyIsCanonical) {
  SkinParams a = SkinParams::object(), b = SkinParams::object();
  // The same two entries are set in opposite order, so the key may depend on the contents but not
  // on the order of insertion. A record with no value at all counts as an empty one.
  a["style"] = 1;
  a["hair"] = "#000000";
  b["hair"] = "#000000";
  b["style"] = 1;
  EXPECT_EQ(Skins::cache_key("hero", a), Skins::cache_key("hero", b));
  EXPECT_NE(Skins::cache_key("hero", a), Skins::cache_key("hero", SkinParams::object()));
  EXPECT_EQ(Skins::cache_key("wolf", SkinParams()), Skins::cache_key("wolf", SkinParams::object()));
}

TEST(Skins, OverlappingPartsKeepTheirOwnLook) {
  // The robed undead: the left arm is robe-coloured with bony hands and no trim; the
  // tomblord's left leg has no holes and no gold.
  for (const char* key : {"necromancer", "tomblord_one"}) {
    SCOPED_TRACE(key);
    const ModelDef d = ModelDefs::def(key);
    const Image img = Skins::paint(key);
    const engine::Color trim = Skins::_c(std::string(key) == "necromancer" ? "#40c060" : "#e8c040");
    for (auto f : {"T", "D", "R", "F", "L", "B"})
      for (auto [x, y] : face_texels(d, "arm_l", f)) {
        const auto c = img.get(x, y);
        ASSERT_EQ(c.a, 255);
        // Red and green together identify the trim; blue is left out. A texel fails only when both
        // bytes match, so a robe colour that shares one of them is still accepted.
        ASSERT_FALSE(c.r == engine::Color::to_byte(trim.r) && c.g == engine::Color::to_byte(trim.g)) << x << "," << y;
      }
    for (auto f : {"T", "D", "R", "F", "L", "B"})
      for (auto [x, y] : face_texels(d, "leg_l", f)) {
        const auto c = img.get(x, y);
        ASSERT_EQ(c.a, 255) << x << "," << y;
        // The tomblord's gold has a red byte of 0xe8 = 232, far above the limit of 120.
        ASSERT_LT(c.r, 120) << x << "," << y;  // dark robe colour, never gold
      }
  }
}

TEST(Skins, GlowMarksAndHoles) {
  // Emberite cracks and heart sparkles glow; the golem's eyes sit centred on its face.
  const ModelDef eg = ModelDefs::def("emberite_golem");
  const Image g = Skins::paint("emberite_golem");
  const FaceRect head = ModelDefs::face_rect(ModelDefs::find_part(eg, "head"), "F");
  for (int row : {3, 4}) {
    // Columns of this row that glow with full red; other glowing texels are not collected. The
    // wanted columns pair up as 2 + 7 and 3 + 6, both 9, which is centred on a face ten texels
    // wide.
    std::vector<int> lit;
    for (int c = 0; c < head.w; ++c)
      if (g.get(head.x + c, head.y + row).a == EMIT_BYTE && g.get(head.x + c, head.y + row).r == 255) lit.push_back(c);
    // Cracks may also glow here; the eye columns must all be lit and mirror each other.
    for (int c : {2, 3, 6, 7}) EXPECT_NE(std::find(lit.begin(), lit.end(), c), lit.end()) << row << " " << c;
  }
  int emit = 0;
  const Image h = Skins::paint("heart_of_gloam");
  const ModelDef hd = ModelDefs::def("heart_of_gloam");
  for (auto f : {"F", "L", "R", "B", "T"})
    for (auto [x, y] : face_texels(hd, "body", f)) emit += h.get(x, y).a == EMIT_BYTE;
  // A range instead of one number, counted over five faces. The sixth, D, is left out of the sum
  // because it must be fully opaque and so holds no glow.
  EXPECT_GE(emit, 50);
  EXPECT_LE(emit, 60);
  for (auto [x, y] : face_texels(hd, "body", "D")) EXPECT_EQ(h.get(x, y).a, 255);
  // Robes, hoods and crowns are open: the necromancer's hood window is 6 x 6, the trader's 6 x 8.
  struct Win {
    const char* key;
    const char* part;
    int holes;
  };
  for (const Win w : {Win{"necromancer", "hood", 36}, Win{"trader", "hood", 48}}) {
    const ModelDef d = ModelDefs::def(w.key);
    const Image img = Skins::paint(w.key);
    int holes = 0;
    for (auto [x, y] : face_texels(d, w.part, "F")) holes += img.get(x, y).a == 0;
    EXPECT_EQ(holes, w.holes) << w.key;
    for (auto [x, y] : face_texels(d, "robe", "T")) ASSERT_EQ(img.get(x, y).a, 0) << w.key;
    for (auto [x, y] : face_texels(d, "robe", "D")) ASSERT_EQ(img.get(x, y).a, 0) << w.key;
  }
}

TEST(Skins, BoomlingIsOpaqueWithItsSpecks) {
  const Image b = Skins::paint("boomling");
  int specks = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) {
      ASSERT_EQ(b.get(x, y).a, 255);
      // Adds 1 for each texel whose hash with third argument 12 is under 0.04. The total of 92
      // therefore depends on the hash and on the size of the sheet.
      specks += Skins::_h(x, y, 12) < 0.04;
    }
  EXPECT_EQ(specks, 92);
}

TEST(Skins, ArmouredAndDesertZombiesDifferOnlyWhereTheirStepsSay) {
  const ModelDef d = ModelDefs::def("zombie");
  const Image z = Skins::paint("zombie"), a = Skins::paint("armored_zombie");
  // The legs and the body below row 8 keep the plain colours.
  for (auto part : {"leg_r", "leg_l"})
    for (auto f : {"T", "D", "R", "F", "L", "B"})
      for (auto [x, y] : face_texels(d, part, f)) ASSERT_EQ(z.get(x, y), a.get(x, y));
  // The first row is 9 and the last is left at its default, so this compares from row 9 down to
  // the end of the body. Rows 0 to 8 are free to differ.
  for (auto f : {"R", "F", "L", "B"})
    for (auto [x, y] : face_texels(d, "body", f, 9)) ASSERT_EQ(z.get(x, y), a.get(x, y));
  EXPECT_NE(z, Skins::paint("dunewight"));
}
