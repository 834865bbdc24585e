// The autopilot's view filled from a real session offline: the local hero, the nearest enemy in
// any direction, the offered interaction, the objective, the chests, cages and cauldrons in the
// session's order with their opened state, and the mission director's boss.
#include <gtest/gtest.h>

#include <vector>

#include "entities/hero/hero.h"
#include "entities/mob/mob.h"
#include "entities/prop/prop.h"
#include "session/director/mission_director.h"
#include "session/world.h"
#include "ui/controls/bot_view.h"

namespace {

TEST(BotView, SensesTheSessionItPlays) {
  session::World w{session::WorldContext{}};
  w.build({"mission", "bogmire", 17, 1});
  entities::Hero* h = w.local_hero;
  ASSERT_NE(h, nullptr);
  ui::BotView v;
  ASSERT_TRUE(ui::sense_world(w, v));
  EXPECT_EQ(v.level, &w.lv);
  EXPECT_EQ(v.pos, h->position());
  EXPECT_EQ(v.max_hp, h->max_hp);
  EXPECT_EQ(v.has_arrows, h->arrows > 0);
  EXPECT_FALSE(v.target.has_value()) << "no creature yet";
  EXPECT_FALSE(v.boss.has_value());

  // The marked props, in the session's order.
  std::vector<int> want;
  w.props.each([&](int id, engine::Node3D* n) {
    const std::string& t = static_cast<entities::Prop*>(n)->type;
    if (t == "chest" || t == "cage" || t == "brew") want.push_back(id);
  });
  ASSERT_FALSE(want.empty());
  std::vector<int> got;
  for (const ui::BotProp& p : v.props) {
    got.push_back(p.id);
    EXPECT_EQ(p.type, w.prop(p.id)->type);
    EXPECT_EQ(p.pos, w.prop(p.id)->position());
  }
  EXPECT_EQ(got, want);
  w.ev_prop(want[0], 1);

  // A creature behind the hero, a boss of the director's, the objective and an offered prop.
  entities::MobSpawnOptions o;
  o.rise = false;
  entities::Mob* z = w.spawn_mob("zombie", w.lv.nearest_walkable(h->position() + glm::vec3(-3, 0, -3)), o);
  ASSERT_NE(z, nullptr);
  entities::Mob* boss = w.spawn_mob("hollowguard", w.lv.nearest_walkable(h->position() + glm::vec3(30, 0, 0)), o);
  ASSERT_NE(boss, nullptr);
  session::Director* d = session::mission_director(w);
  ASSERT_NE(d, nullptr);
  d->boss = boss->id;
  w.objective.pos = {4, 5, 6};
  w.objective.text = "적들을 물리치세요!";
  w.interact_target = want[0];
  h->hp = h->max_hp / 2;
  ASSERT_TRUE(ui::sense_world(w, v));
  ASSERT_TRUE(v.target.has_value());
  EXPECT_EQ(*v.target, z->position());
  EXPECT_TRUE(v.props.front().opened) << "the opened one stays listed, marked";
  EXPECT_EQ(v.props.size(), want.size());
  EXPECT_EQ(v.hp, h->max_hp / 2);
  EXPECT_TRUE(v.can_interact);
  EXPECT_EQ(v.objective, glm::vec3(4, 5, 6));
  EXPECT_EQ(v.objective_text, "적들을 물리치세요!");
  ASSERT_TRUE(v.boss.has_value());
  EXPECT_TRUE(v.boss->valid);
  EXPECT_EQ(v.boss->pos, boss->position());
  EXPECT_EQ(v.boss->hp, boss->hp);

  // The boss freed: the director still names it, so the view says it is gone.
  w.mobs.erase(boss->id);
  ASSERT_TRUE(ui::sense_world(w, v));
  ASSERT_TRUE(v.boss.has_value());
  EXPECT_FALSE(v.boss->valid);

  // Without a local hero the view is left as it was.
  w.remove_hero(h->peer_id);
  v.pos = {9, 9, 9};
  EXPECT_FALSE(ui::sense_world(w, v));
  EXPECT_EQ(v.pos, glm::vec3(9, 9, 9));
}

}  // namespace
