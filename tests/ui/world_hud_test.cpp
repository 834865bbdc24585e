// The overlay over a real session: spawned bosses and powerful creatures reach the boss bar by
// id, and the overlay's reader follows the session's creature table.
#include <gtest/gtest.h>

#include <memory>

#include "entities/mob/mob.h"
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

}  // namespace
