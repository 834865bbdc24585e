// The asset registry: its start step, the shared materials and their parameters, the level
// colours, the per-call materials, the caches, and what happens when shader or font files are
// missing. All headless: materials and textures are plain data here.
#include "art/assets/assets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "art/texgen/tex_gen.h"
#include "engine/log.h"
#include "support/temp_dir.h"
#include "world/blocks.h"
#include "world/themes.h"

using art::Assets;
using engine::Color;
using engine::Material;
using engine::MaterialRef;
using engine::ShaderParam;

namespace {

// Collects diagnostic lines while alive.
struct LogCapture {
  // Holds owned copies, because the sink receives string views that need not outlive the call.
  std::vector<std::string> lines;
  LogCapture() {
    // The lambda captures nothing and gets the object back through the self pointer. The
    // registered address is that of this object, so it has to stay where it was constructed.
    engine::set_log_sink([](std::string_view line, void* self) { static_cast<LogCapture*>(self)->lines.emplace_back(line); },
                         this);
  }
  // Clears the sink before the lines vector goes away, so that no later diagnostic is written
  // through a dead pointer.
  ~LogCapture() { engine::set_log_sink(nullptr, nullptr); }
  // Counts lines that contain the needle, not occurrences: a line holding it twice adds one.
  int count(const std::string& needle) const {
    int n = 0;
    for (const auto& l : lines) n += l.find(needle) != std::string::npos ? 1 : 0;
    return n;
  }
};

// Points BORAMOE_ROOT elsewhere for the life of the object.
struct ScopedRoot {
  std::string saved;
  explicit ScopedRoot(const std::string& root) {
    // The value is copied into a string at once, since the setenv call below may invalidate the
    // pointer that getenv returned.
    const char* old = std::getenv("BORAMOE_ROOT");
    saved = old ? old : "";
    ::setenv("BORAMOE_ROOT", root.c_str(), 1);
  }
  ~ScopedRoot() { ::setenv("BORAMOE_ROOT", saved.c_str(), 1); }
};

// An absent parameter and one of another type both give -1 in all four components, so a wrong
// material fails the comparison instead of throwing from std::get.
glm::vec4 vec4_of(const Material& m, const std::string& name) {
  const ShaderParam* p = m.param(name);
  if (!p || !std::holds_alternative<glm::vec4>(*p)) return glm::vec4(-1);
  return std::get<glm::vec4>(*p);
}

// Gives -1 for an absent parameter or another type, which differs from the fill and flicker values
// expected below.
float float_of(const Material& m, const std::string& name) {
  const ShaderParam* p = m.param(name);
  if (!p || !std::holds_alternative<float>(*p)) return -1;
  return std::get<float>(*p);
}

// -1 absent, 0 false, 1 true.
int bool_of(const Material& m, const std::string& name) {
  const ShaderParam* p = m.param(name);
  // The type check comes first because std::get throws when the variant holds something else.
  if (!p || !std::holds_alternative<bool>(*p)) return -1;
  return std::get<bool>(*p) ? 1 : 0;
}

// Alpha is not compared, so callers check the three colour channels alone.
void expect_rgb(const glm::vec4& got, float r, float g, float b) {
  EXPECT_NEAR(got.r, r, 1e-6);
  EXPECT_NEAR(got.g, g, 1e-6);
  EXPECT_NEAR(got.b, b, 1e-6);
}

class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The builder has to be installed before start(), which calls it. Without one, start() logs a
    // line and leaves the theme empty, as the fallback test at the end shows.
    assets.set_theme_builder([this](const engine::FontRef& reg, const engine::FontRef& bold) {
      theme_calls++;
      // Evaluated inside the callback, so it records whether both fonts were already stored in the
      // registry when the theme was built, not merely by the end of start().
      theme_fonts_ready = reg && bold && reg == assets.font_reg && bold == assets.font_bold;
      built_theme = std::make_shared<engine::Theme>();
      return built_theme;
    });
    assets.start();
  }
  // Declared before assets, so the sink is in place when the registry is constructed and is
  // removed after the registry is destroyed.
  LogCapture log;
  Assets assets;
  int theme_calls = 0;
  bool theme_fonts_ready = false;
  engine::ThemeRef built_theme;
};

}  // namespace

TEST_F(AssetsTest, StartBuildsTheAtlasTilesAndBlockLookups) {
  // A second, independent build serves as the expected value, so the comparison also requires the
  // generator to give the same tiles and pixels on each run.
  art::TexGen reference;
  reference.build();
  EXPECT_EQ(assets.tiles, reference.tiles);
  EXPECT_EQ(assets.atlas_img, reference.img);
  ASSERT_TRUE(assets.atlas);
  EXPECT_EQ(assets.atlas->image(), reference.img);
  EXPECT_EQ(assets.atlas->filter(), engine::TextureFilter::NEAREST);
  EXPECT_FALSE(assets.atlas->mipmaps());
  // The block table now speaks atlas indices.
  EXPECT_EQ(world::Blocks::face_tiles(world::Blocks::GRASS)[0], assets.tiles.at("grass_top"));
  EXPECT_EQ(world::Blocks::face_tiles(world::Blocks::GRASS)[1], assets.tiles.at("grass_side"));
  // An unknown name gives index 0 instead of throwing, unlike the at() calls above.
  EXPECT_EQ(assets.tile("no_such_tile"), 0);
  // Pins one index as a number, so a change that renumbers this tile fails here even though the
  // reference build would change along with it.
  EXPECT_EQ(assets.tile("candle"), 140);
}

TEST_F(AssetsTest, StartReportsReadyOnceWithTheTileCount) {
  EXPECT_TRUE(assets.started());
  // The needle stops before the part of the line that holds the elapsed time, which differs from
  // run to run.
  EXPECT_EQ(log.count("[Assets] ready in "), 1);
  EXPECT_EQ(log.count(", tiles=141"), 1);
  EXPECT_EQ(theme_calls, 1);
  EXPECT_TRUE(theme_fonts_ready) << "the theme is built from the loaded fonts";
  EXPECT_EQ(assets.theme, built_theme);
  EXPECT_FALSE(assets.font_reg->is_builtin());
  EXPECT_FALSE(assets.font_bold->is_builtin());
  // A glyph lookup that the regular face cannot serve goes on to the bold one.
  EXPECT_EQ(assets.font_reg->fallback(), assets.font_bold);
  assets.start();  // a second start does nothing
  EXPECT_EQ(log.count("[Assets] ready in "), 1);
  EXPECT_EQ(theme_calls, 1);
}

TEST_F(AssetsTest, SharedMaterialsCarryTheirParameters) {
  // The label goes into the failure messages. The shader name would not do, since terrain and
  // foliage each appear in two rows.
  struct Row {
    const char* label;
    MaterialRef m;
    const char* shader;
    bool has_atlas;
  };
  const std::vector<Row> rows = {
      {"terrain", assets.mat_terrain, "terrain", true},     {"terrain_plain", assets.mat_terrain_plain, "terrain", true},
      {"foliage", assets.mat_foliage, "foliage", true},     {"foliage_glow", assets.mat_foliage_glow, "foliage", true},
      {"water", assets.mat_water, "water", false},          {"lava", assets.mat_lava, "lava", false},
      {"glow", assets.mat_glow, "glow", false},             {"particle", assets.mat_particle, "particle", false},
  };
  // Collects addresses to show that the rows are separate objects. If terrain and terrain_plain
  // were one material, the set would hold seven entries instead of eight, and a parameter set on
  // one would show on the other.
  std::set<const Material*> distinct;
  for (const auto& r : rows) {
    ASSERT_TRUE(r.m) << r.label;
    distinct.insert(r.m.get());
    EXPECT_EQ(r.m->shader_name(), r.shader) << r.label;
    const ShaderParam* atlas = r.m->param("atlas");
    if (r.has_atlas) {
      // Fatal, because the next line dereferences the pointer.
      ASSERT_NE(atlas, nullptr) << r.label;
      EXPECT_EQ(std::get<engine::TexturePtr>(*atlas), assets.atlas) << r.label;
    } else {
      EXPECT_EQ(atlas, nullptr) << r.label;
    }
  }
  EXPECT_EQ(distinct.size(), rows.size());
  // -1 means the parameter is absent: the level terrain has no reveal value until set_reveal() is
  // called, while the plain one carries an explicit false from the start.
  EXPECT_EQ(bool_of(*assets.mat_terrain, "reveal"), -1);
  EXPECT_EQ(bool_of(*assets.mat_terrain_plain, "reveal"), 0);
  expect_rgb(vec4_of(*assets.mat_foliage_glow, "tint_mul"), 2.2f, 2.0f, 1.6f);
  EXPECT_EQ(float_of(*assets.mat_glow, "flicker"), 1.0f);
  EXPECT_EQ(assets.mat_water->param("deep"), nullptr) << "water colours come from the level";
  EXPECT_EQ(assets.mat_glow->blend, engine::BlendMode::ADD);
  EXPECT_EQ(assets.mat_foliage->cull, engine::CullMode::DISABLED);
}

TEST_F(AssetsTest, QuadIsAUnitSquareFacingTheViewer) {
  ASSERT_TRUE(assets.quad_mesh);
  // at(0) throws on a mesh without surfaces, which gtest reports as a failure, where operator[]
  // would be undefined behaviour.
  const auto& s = assets.quad_mesh->data().surfaces.at(0);
  ASSERT_EQ(s.positions.size(), 4u);
  for (const auto& p : s.positions) {
    // Exact comparison is fine here because 0.5 has an exact binary form.
    EXPECT_EQ(std::abs(p.x), 0.5f);
    EXPECT_EQ(std::abs(p.y), 0.5f);
    EXPECT_EQ(p.z, 0.0f);
  }
  // Clockwise seen from +z: (b - a) x (c - a) points away from the viewer.
  const glm::vec3 a = s.positions[s.indices[0]], b = s.positions[s.indices[1]], c = s.positions[s.indices[2]];
  // For example, a = (-0.5, 0.5), b = (0.5, 0.5), c = (0.5, -0.5) gives (1, 0) x (1, -1), whose z
  // is -1.
  EXPECT_LT(glm::cross(b - a, c - a).z, 0.0f);
  EXPECT_EQ(s.normals[0], glm::vec3(0, 0, 1));
}

TEST_F(AssetsTest, ThemeColoursReachTerrainAndFoliageButNotTheGlow) {
  world::ThemeEnv env;
  env.abyss = Color(0.1f, 0.2f, 0.3f);
  env.tint = Color(0.9f, 0.8f, 0.7f);
  assets.set_theme_colors(env);
  for (const auto& m : {assets.mat_terrain, assets.mat_terrain_plain, assets.mat_foliage})
    expect_rgb(vec4_of(*m, "abyss_color"), 0.1f, 0.2f, 0.3f);
  expect_rgb(vec4_of(*assets.mat_foliage, "tint_mul"), 0.9f, 0.8f, 0.7f);
  // Still the values from start(): the glow variant keeps its own tint whatever the theme says.
  expect_rgb(vec4_of(*assets.mat_foliage_glow, "tint_mul"), 2.2f, 2.0f, 1.6f);
  EXPECT_EQ(assets.mat_foliage_glow->param("abyss_color"), nullptr);
  // A record that leaves both out gives the defaults.
  assets.set_theme_colors(world::ThemeEnv{});
  // The call before this one set other colours, so the defaults have to be written over them.
  // Skipping an absent field would leave the previous level's colour in place.
  expect_rgb(vec4_of(*assets.mat_terrain, "abyss_color"), 0.02f, 0.02f, 0.05f);
  expect_rgb(vec4_of(*assets.mat_foliage, "tint_mul"), 1, 1, 1);
}

TEST_F(AssetsTest, WaterColoursAndTheirDefaults) {
  assets.set_water_colors(world::ThemeWater{Color(0.1f, 0.2f, 0.3f), Color(0.4f, 0.5f, 0.6f)});
  expect_rgb(vec4_of(*assets.mat_water, "deep"), 0.1f, 0.2f, 0.3f);
  expect_rgb(vec4_of(*assets.mat_water, "light"), 0.4f, 0.5f, 0.6f);
  // Passing no record must also overwrite, otherwise the colours set above would carry over to the
  // next level.
  assets.set_water_colors(std::nullopt);
  expect_rgb(vec4_of(*assets.mat_water, "deep"), 0.07f, 0.26f, 0.7f);
  expect_rgb(vec4_of(*assets.mat_water, "light"), 0.26f, 0.58f, 0.95f);
}

TEST_F(AssetsTest, RevealSwitchesOnlyTheLevelTerrain) {
  assets.set_reveal(true);
  EXPECT_EQ(bool_of(*assets.mat_terrain, "reveal"), 1);
  // The plain terrain keeps the false it got at start, so meshes drawn with it do not react to the
  // switch.
  EXPECT_EQ(bool_of(*assets.mat_terrain_plain, "reveal"), 0);
  assets.set_reveal(false);
  EXPECT_EQ(bool_of(*assets.mat_terrain, "reveal"), 0);
}

TEST_F(AssetsTest, PerCallMaterialsAreSeparate) {
  // Both materials take the same skin, so they share a texture while their parameters stay apart.
  auto skin = assets.skin("zombie");
  auto a = assets.make_char_material(skin);
  auto b = assets.make_char_material(skin);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->shader_name(), "character");
  EXPECT_EQ(std::get<engine::TexturePtr>(*a->param("skin")), skin);
  a->set_param("flash", Color(1, 1, 1, 0.5f));
  // The flash set on a must not reach b. The null also shows that a new character material starts
  // without that parameter.
  EXPECT_EQ(b->param("flash"), nullptr);

  // No fill is passed here, so the 0.18 checked below is the default. The colour's alpha of 0.8 is
  // kept in the color parameter and does not change the fill.
  auto h1 = assets.make_hex_material(Color(1, 0, 0, 0.8f));
  auto h2 = assets.make_hex_material(Color(0, 1, 0), 0.5);
  EXPECT_NE(h1, h2);
  EXPECT_EQ(h1->shader_name(), "hex");
  EXPECT_NEAR(float_of(*h1, "fill"), 0.18f, 1e-6);
  EXPECT_NEAR(float_of(*h2, "fill"), 0.5f, 1e-6);
  EXPECT_EQ(vec4_of(*h1, "color"), glm::vec4(1, 0, 0, 0.8f));
}

TEST_F(AssetsTest, SkinCacheKeysOnTheWholeParameterRecord) {
  // nlohmann::json keeps object keys sorted by default, so p1 and p2 hold equal contents despite
  // the order they are written in.
  nlohmann::json p1 = {{"skin", "#f0c8a0"}, {"style", 1}};
  nlohmann::json p2 = {{"style", 1}, {"skin", "#f0c8a0"}};  // same contents, other order
  nlohmann::json p3 = {{"skin", "#f0c8a0"}, {"style", 2}};
  auto a = assets.skin("hero", p1);
  EXPECT_EQ(assets.skin("hero", p2), a);
  EXPECT_NE(assets.skin("hero", p3), a);
  // The same parameters under another kind must give another skin, so the kind is part of the key.
  EXPECT_NE(assets.skin("zombie", p1), a);
  // Values that differ only far behind the decimal point are different records.
  auto f1 = assets.skin("zombie", {{"ally", 0.1}});
  // Neighbouring doubles near 0.1 lie about 1.4e-17 apart, so adding 1e-15 gives a truly different
  // value. A key that printed six decimals would merge the two.
  auto f2 = assets.skin("zombie", {{"ally", 0.1 + 1e-15}});
  EXPECT_NE(f1, f2);
  EXPECT_EQ(assets.skin("zombie"), assets.skin("zombie", nlohmann::json::object()));
  // The six are hero with p1, hero with p3, zombie with p1, the two ally values, and zombie
  // without parameters. The p2 and empty-object lookups found existing entries.
  EXPECT_EQ(assets.skin_count(), 6u);
  EXPECT_EQ(a->width(), assets.skin("hero", p2)->width());
}

TEST_F(AssetsTest, IconModelAndItemCachesKeepWhatTheyMade) {
  auto icon = assets.icon("sword");
  EXPECT_EQ(assets.icon("sword"), icon);
  EXPECT_EQ(icon->width(), 16);
  EXPECT_NE(assets.icon("bow"), icon);
  EXPECT_EQ(assets.icon_count(), 2u);

  const art::ModelMesh& zombie = assets.model_mesh("zombie");
  // Compares addresses: the second lookup has to return the very same object, so the reference
  // taken above is still good after it.
  EXPECT_EQ(&assets.model_mesh("zombie"), &zombie);
  EXPECT_FALSE(zombie.mesh.empty());
  EXPECT_EQ(assets.model_render_mesh("zombie"), assets.model_render_mesh("zombie"));
  // The render mesh is made from the same geometry, so the triangle counts must agree.
  EXPECT_EQ(assets.model_render_mesh("zombie")->data().triangle_count(), zombie.mesh.triangle_count());

  auto item = assets.item_mesh("sword");
  EXPECT_EQ(assets.item_mesh("sword"), item);
  EXPECT_FALSE(item->empty());
  EXPECT_EQ(assets.icon_count(), 2u) << "item meshes draw their icon afresh";
}

TEST(AssetTiles, EveryTileNameOfTheBlockTableAndThemesResolves) {
  art::TexGen g;
  g.build();
  // Starts at 1, so id 0 is not checked for tile names.
  for (int id = 1; id < world::Blocks::COUNT; ++id) {
    const auto& d = world::Blocks::def(id);
    for (const char* name : {d.top, d.side, d.bottom}) {
      // Must be fatal: the count() call below builds a std::string from the pointer, which is
      // undefined for null.
      ASSERT_NE(name, nullptr) << world::Blocks::name(id);
      EXPECT_TRUE(g.tiles.count(name)) << world::Blocks::name(id) << " names " << name;
    }
  }
  for (auto id : world::THEME_IDS)
    for (const auto& s : world::get_theme(id).sprites) EXPECT_TRUE(g.tiles.count(s.tile)) << id << " sprite " << s.tile;
}

TEST(AssetFallbacks, MissingShadersAndFontsGivePlainLooksNotACrash) {
  // Order matters in these declarations. Destruction runs backwards: the registry goes first, then
  // the log sink, then the root variable is put back, and the directory is removed last.
  test_support::TempDir empty;
  ScopedRoot root(empty.path());
  LogCapture log;
  Assets assets;
  assets.start();
  // Eight names are looked up: terrain, foliage, water, lava, glow and particle for the shared
  // materials, plus character and hex for the per-call ones.
  EXPECT_EQ(log.count("[Assets] shader '"), 8);
  EXPECT_EQ(log.count("[Assets] shader 'terrain'"), 1);
  EXPECT_EQ(log.count("[Assets] no interface theme builder"), 1);
  EXPECT_FALSE(assets.theme);
  EXPECT_EQ(log.count("[Assets] ready in "), 1);
  EXPECT_FALSE(assets.shader_found("terrain"));
  // Plain materials on the standard shader that still show the atlas, and still take the
  // level's parameters.
  EXPECT_EQ(assets.mat_terrain->shader_name(), "");
  // The fallback carries the atlas twice: as albedo_texture, and under the name the terrain shader
  // uses.
  EXPECT_EQ(std::get<engine::TexturePtr>(*assets.mat_terrain->param("albedo_texture")), assets.atlas);
  EXPECT_EQ(std::get<engine::TexturePtr>(*assets.mat_terrain->param("atlas")), assets.atlas);
  assets.set_reveal(true);
  EXPECT_EQ(bool_of(*assets.mat_terrain, "reveal"), 1);
  auto hex = assets.make_hex_material(Color(0, 0, 1));
  EXPECT_EQ(hex->shader_name(), "");
  // Without the hex shader the colour is stored as albedo. The alpha of 1 comes from the
  // three-argument Color.
  EXPECT_EQ(vec4_of(*hex, "albedo"), glm::vec4(0, 0, 1, 1));
  auto ch = assets.make_char_material(assets.skin("zombie"));
  EXPECT_EQ(ch->shader_name(), "");
  EXPECT_TRUE(ch->param("albedo_texture"));
  EXPECT_EQ(log.count("[Assets] shader '"), 8) << "one diagnostic per shader, not per material";
  // The fonts fall back to the built-in face, with their own "[Assets]" lines.
  ASSERT_TRUE(assets.font_reg);
  ASSERT_TRUE(assets.font_bold);
  EXPECT_TRUE(assets.font_reg->is_builtin());
  // The shader lines, the theme builder line and the ready line make ten, so reaching 11 takes at
  // least one more, from the fonts.
  EXPECT_GE(log.count("[Assets]"), 8 + 2 + 1);
  // Hangul text must still get a width from the built-in face, not collapse to zero.
  EXPECT_GT(assets.font_reg->line_width("보라뫼", 16), 0);
}
