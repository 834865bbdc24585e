// The overlay over a real session: spawned bosses and powerful creatures reach the boss bar by
// id, the overlay's reader follows the session's creature table, and the session's interaction
// step gives the interaction button the icon of the prop in reach.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "entities/hero/hero.h"
#include "entities/mob/mob.h"
#include "entities/prop/prop.h"
#include "session/mob_wire.h"
#include "session/world.h"
#include "ui/hud/hud.h"
#include "ui/hud/world_hud.h"

namespace {

struct WorldHudTest : ::testing::Test {
  ui::Hud* hud = nullptr;
  std::unique_ptr<ui::WorldHud> reader;
  std::unique_ptr<session::World> w;

  void SetUp() override {
    session::WorldContext ctx;
    ctx.make_hud = [this](session::World& world) {
      auto h = std::make_unique<ui::Hud>(nullptr);
      h->setup(std::make_unique<ui::WorldHud>(world));  // as the game's entry does
      hud = h.get();
      return h;
    };
    w = std::make_unique<session::World>(ctx);
    w->build({"camp", "", 3, 1});
    reader = std::make_unique<ui::WorldHud>(*w);
  }
  entities::Mob* put(int id, const std::string& kind) {
    entities::MobSpawnOptions o;
    o.rise = false;
    engine::net::List entries;
    entries.push_back(session::wire::spawn_entry(id, kind, {10, 0, 10}, o));
    w->ev_spawn_mobs(session::wire::spawn_args(std::move(entries)));
    return w->mobs.get(id);
  }
};

TEST_F(WorldHudTest, SpawnedBossTakesTheBarAndIsReadById) {
  ASSERT_NE(hud, nullptr);
  put(20001, "zombie");
  EXPECT_EQ(hud->boss_mob(), 0) << "an ordinary creature never takes the bar";
  entities::Mob* elite = put(20002, "gaunter");
  ASSERT_NE(elite, nullptr);
  EXPECT_EQ(hud->boss_mob(), 20002);
  entities::Mob* boss = put(20003, "hollowguard");
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(hud->boss_mob(), 20003) << "a boss takes the bar from a powerful creature";
  EXPECT_EQ(hud->boss_bar().name, "할로가드");
  EXPECT_TRUE(hud->boss_bar().boss);
  put(20004, "gaunter");
  EXPECT_EQ(hud->boss_mob(), 20003) << "the overlay finds the boss alive in the session's table";

  auto h = reader->mob(20003);
  ASSERT_TRUE(h.has_value());
  EXPECT_EQ(h->max_hp, boss->max_hp);
  EXPECT_EQ(h->hp, boss->hp);
  EXPECT_FALSE(h->dead);
  boss->hp = boss->max_hp / 4;
  boss->dead = true;
  h = reader->mob(20003);
  ASSERT_TRUE(h.has_value());
  EXPECT_EQ(h->hp, boss->max_hp / 4);
  EXPECT_TRUE(h->dead);
  w->mobs.erase(20003);
  EXPECT_FALSE(reader->mob(20003).has_value()) << "a freed creature is not found";
  EXPECT_FALSE(reader->mob(424242).has_value());
  put(20005, "gaunter");
  EXPECT_EQ(hud->boss_mob(), 20005) << "the boss is gone from the table: the next one takes the bar";
}

// Every camp prop that offers something, and a chest and a cage set beside them: the hero stands
// on each, the session's own interaction step runs, and the button shows that prop's icon.
TEST_F(WorldHudTest, TheInteractionButtonShowsTheIconOfThePropInReach) {
  ASSERT_NE(w->local_hero, nullptr);
  w->_add_prop(901, "chest", w->lv.nearest_walkable(w->lv.spawn + glm::vec3(6, 0, -6)), {"wood", {}, -1});
  w->_add_prop(902, "cage", w->lv.nearest_walkable(w->lv.spawn + glm::vec3(-6, 0, 6)), {});
  auto icon_for = [](const entities::Prop& p) -> std::string {
    if (p.type == "chest") return "chest";
    if (p.type == "cage") return "villager";
    if (p.type == "map_table") return "map";
    if (p.type == "npc") return p.sub == "blacksmith" || p.sub == "trader" ? "emerald" : "heart";
    return "hand";
  };
  std::set<std::string> seen;
  std::vector<entities::Prop*> offered;
  w->props.each([&](int, engine::Node3D* n) {
    auto* p = static_cast<entities::Prop*>(n);
    if (!p->interact_text().empty()) offered.push_back(p);
  });
  for (entities::Prop* p : offered) {
    SCOPED_TRACE(p->type + " " + p->sub);
    w->local_hero->set_position(p->position());
    w->process(1.0 / 60.0);
    ASSERT_EQ(w->interact_target, p->id);
    EXPECT_EQ(hud->interact_icon(), icon_for(*p));
    ASSERT_EQ(reader->prop(p->id).has_value(), true);
    EXPECT_EQ(reader->prop(p->id)->type, p->type);
    EXPECT_EQ(reader->prop(p->id)->sub, p->sub);
    seen.insert(hud->interact_icon());
  }
  EXPECT_EQ(seen, (std::set<std::string>{"chest", "villager", "map", "emerald", "heart"}));
  EXPECT_FALSE(reader->prop(424242).has_value());
}

}  // namespace
