// The client's hero attacking with every weapon of the item table, and with rows broken on
// purpose, for ten seconds of scripted frames: everything it asks of the host is well formed,
// arrives and decodes on the host side, and no weapon swings or shoots faster than the floor.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "core/data/items.h"
#include "engine/net/call.h"
#include "entities/hero/hero.h"
#include "entities/hero/weapon_numbers.h"
#include "session/wire_records.h"
#include "support/fake_session.h"
#include "support/netns.h"
#include "support/session_hub.h"

using test_support::SessionHub;

namespace {

bool finite3(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite_fx(const entities::HitFx& fx) {
  for (const auto& [k, v] : fx)
    if (!std::isfinite(v)) return false;
  return true;
}

class HeroRequests : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_PRIVATE_NETNS();
    SessionHub::Options o;
    o.players = 2;
    hub = std::make_unique<SessionHub>(o);
    ASSERT_TRUE(hub->start());
    hub->step(5);
    hub->world(1).controls = &input;
    hub->wire.set_tap([this](const engine::net::LocalNet::Sent& s) {
      auto call = engine::net::decode_call(s.data->data(), s.data->size());
      if (!call || s.from != 1) return;
      if (call->name == "rq_melee") ++sent_melee;
      if (call->name == "rq_shoot") ++sent_shoot;
    });
    // The host's side: decode what arrives as the host's handlers will.
    hub->world(0).gate().on("rq_melee", [this](int sender, const engine::net::List& a) {
      EXPECT_EQ(sender, 2);
      const entities::MeleePacket p = session::wire::melee_of(a[0]);
      ++got_melee;
      EXPECT_EQ(p.peer, 2);
      EXPECT_TRUE(finite3(p.pos));
      EXPECT_TRUE(std::isfinite(p.yaw) && p.reach > 0 && p.arc > 0 && p.arc <= 360 && p.dmg >= 0 && p.kb >= 0);
      EXPECT_TRUE(finite_fx(p.fx));
    });
    hub->world(0).gate().on("rq_shoot", [this](int sender, const engine::net::List& a) {
      EXPECT_EQ(sender, 2);
      EXPECT_EQ(a[0].as_int(), 2);
      const std::vector<entities::ShotRecord> shots = session::wire::shots_of(a[1]);
      ++got_shoot;
      EXPECT_GE(shots.size(), 1u);
      EXPECT_LE(shots.size(), size_t(entities::MAX_SHOTS));
      for (const auto& s : shots) {
        EXPECT_TRUE(finite3(s.pos));
        EXPECT_NEAR(glm::length(s.dir), 1.0f, 1e-4);
        EXPECT_TRUE(s.speed > 0 && std::isfinite(s.speed) && s.dmg >= 0 && std::isfinite(s.dmg));
        EXPECT_TRUE(s.kind == "arrow" || s.kind == "bolt");
        EXPECT_TRUE(finite_fx(s.fx));
        EXPECT_GE(s.pierce, 0);
      }
    });
  }

  std::unique_ptr<SessionHub> hub;
  test_support::ScriptedInput input;
  int sent_melee = 0, sent_shoot = 0, got_melee = 0, got_shoot = 0;
};

}  // namespace

TEST_F(HeroRequests, EveryWeaponRowSendsOnlyWellFormedRequests) {
  using namespace core::data;
  std::vector<ItemRow> melee, ranged;
  for (const ItemRow& r : ITEMS) {
    if (r.slot == "melee") melee.push_back(item(r.id));
    if (r.slot == "ranged") ranged.push_back(item(r.id));
  }
  ASSERT_GT(melee.size(), 10u);
  ASSERT_GT(ranged.size(), 5u);
  // Rows no table should hold, each floored or defaulted by the hero.
  ItemRow no_dmg = item("sword");
  no_dmg.has &= ~uint32_t(COL_DMG);
  ItemRow spd0 = item("katana");
  spd0.spd = 0;
  ItemRow charge0 = item("longbow");
  charge0.charge = 0;
  ItemRow reload0 = item("crossbow");
  reload0.reload = 0;
  ItemRow multi50 = item("scatter_crossbow");
  multi50.multi = 50;
  melee.push_back(no_dmg);
  melee.push_back(spd0);
  ranged.push_back(charge0);
  ranged.push_back(reload0);
  ranged.push_back(multi50);

  entities::Hero* own = hub->world(1).local_hero;
  ASSERT_NE(own, nullptr);
  const size_t runs = std::max(melee.size(), ranged.size());
  input.holding = {"attack", "bow"};
  for (size_t i = 0; i < runs; ++i) {
    const ItemRow& m = melee[i % melee.size()];
    const ItemRow& r = ranged[i % ranged.size()];
    SCOPED_TRACE(std::string(m.id) + " + " + std::string(r.id) + " #" + std::to_string(i));
    own->st.melee = m;
    own->st.ranged = r;
    own->st.re = {{"multishot", 3}, {"accelerate", 3}, {"piercing", 2}};
    own->arrows = 10000;
    own->atk_cd = own->reload = 0;
    const int m0 = sent_melee, s0 = sent_shoot;
    hub->step(600);  // ten seconds at 60 frames a second
    const int swings = sent_melee - m0, triggers = sent_shoot - s0;
    EXPECT_GT(swings, 0);
    EXPECT_GT(triggers, 0);
    // Nothing fires every frame: the floors hold (10 s / 0.1 s, plus the first).
    EXPECT_LE(swings, 101);
    EXPECT_LE(triggers, 101);
    // And each weapon keeps its own pace (accelerate at tier 3 speeds shots by 1.3).
    const entities::MeleeNumbers mn = entities::melee_numbers(m);
    const entities::RangedNumbers rn = entities::ranged_numbers(r);
    EXPECT_LE(swings, int(10 / mn.spd) + 2);
    EXPECT_LE(triggers, int(10 / ((rn.crossbow ? rn.reload : rn.charge) / 1.3)) + 2);
  }
  hub->step(2);
  EXPECT_EQ(got_melee, sent_melee);  // every request passed the host's gate and decoded
  EXPECT_EQ(got_shoot, sent_shoot);
  EXPECT_EQ(own->refused_requests, 0);
}
