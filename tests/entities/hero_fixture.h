// Shared fixture of the hero tests: a recording session over a small hand-made level (open
// floor, a wall, one lava column), a started profile in a folder of the test's own, scripted
// input, and helpers that make and step heroes at a chosen frame time.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/profile/profile.h"
#include "entities/hero/hero.h"
#include "support/fake_session.h"
#include "support/temp_dir.h"
#include "world/level_fixture.h"

namespace hero_test {

// 16 × 12 columns of floor at height 0, a wall at x = 12 (z 0..11 except the last two rows),
// and lava at (3, 9).
inline world::LevelData small_level() {
  std::vector<std::string> rows;
  for (int z = 0; z < 12; ++z) {
    std::string r(16, '0');
    if (z < 10) r[12] = '#';
    rows.push_back(r);
  }
  world::LevelData lv = test_support::make_level(rows, false);
  lv.cflags[size_t(lv.ci(3, 9))] |= world::LevelData::CF_LAVA;
  return lv;
}

class HeroFixture : public ::testing::Test {
 protected:
  test_support::TempDir dir;
  engine::Rng process{5};
  std::unique_ptr<core::Profile> profile;
  test_support::FakeSession s;
  test_support::ScriptedInput input;

  void SetUp() override {
    core::ProfileConfig cfg;
    cfg.data_dir = dir.path();
    cfg.pin_cost = core::PinHashCost::minimum();
    cfg.process_rng = &process;
    profile = std::make_unique<core::Profile>(cfg);
    profile->start();
    s.prof = profile.get();
    s.input = &input;
    s.level = small_level();
  }

  std::unique_ptr<entities::Hero> make_hero(bool local = true, entities::HeroLook look = {}, int pid = 1,
                                            glm::vec3 at = {5.5f, 0.0f, 5.5f}) {
    auto h = std::make_unique<entities::Hero>();
    h->setup(&s, pid, look, local);
    h->set_position(at);
    h->net_pos = at;
    if (local) s.local = h.get();
    s.heroes[pid] = h.get();
    return h;
  }
  // The profile's own look, as the session hands it to the local hero.
  entities::HeroLook own_look() {
    entities::HeroLook lk;
    lk.name = profile->name();
    lk.melee = profile->equipped_id("melee");
    lk.ranged = profile->equipped_id("ranged");
    lk.armor = profile->equipped_id("armor");
    return lk;
  }
  static void step(entities::Hero& h, double dt, int frames) {
    for (int i = 0; i < frames; ++i) h.process(dt);
  }
  // Wears a new item of that id; returns its uid.
  int wear(const std::string& id, int power = 1) {
    core::pjson::Json it = profile->add_item(profile->make_item(id, power, 0));
    const int uid = it["uid"].get<int>();
    EXPECT_TRUE(profile->equip(uid));
    return uid;
  }
};

}  // namespace hero_test
