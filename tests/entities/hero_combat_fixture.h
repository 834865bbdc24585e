// Fixture of the attack and item tests: a local hero on the small flat level with a real
// (headless) effect pool, a dummy creature the session answers as the nearest enemy, and
// helpers to hold weapons and armour enchantments without going through the profile.
#pragma once
#include <memory>
#include <string>

#include "core/data/items.h"
#include "entities/ent.h"
#include "entities/fx/fx.h"
#include "entities/hero_fixture.h"

namespace hero_test {

class HeroCombat : public HeroFixture {
 public:  // table cases reach the fixture from lambdas
  std::unique_ptr<entities::Hero> hero;
  entities::Ent dummy{"Dummy"};
  std::unique_ptr<entities::FX> fx;

  void SetUp() override {
    HeroFixture::SetUp();
    fresh();
  }
  // A new hero, effect pool and recording session (the profile stays); for table cases.
  void fresh() {
    hero.reset();
    s = test_support::FakeSession{};
    s.prof = profile.get();
    s.input = &input;
    s.level = small_level();
    input = test_support::ScriptedInput{};
    hero = make_hero(true, own_look());
    fx = std::make_unique<entities::FX>(2);
    s.fx_pool = fx.get();
    hero->st.melee = {};
    hero->st.ranged = {};
    hero->st.me.clear();
    hero->st.re.clear();
    hero->st.ae.clear();
    hero->st.prot = 0;
    hero->st.arts = {};
    hero->st.melee_mult = hero->st.ranged_mult = hero->st.dmg_mult = hero->st.art_dmg = 1;
    hero->yaw = 0;  // facing +z
  }
  // The dummy at a flat distance d straight ahead (+z) of the hero; the session names it.
  void enemy_ahead(double d, double side = 0) {
    dummy.set_position(hero->position() + glm::vec3(float(side), 0, float(d)));
    s.nearest = &dummy;
  }
  void hold_melee(const std::string& id) { hero->st.melee = core::data::item(id); }
  void hold_ranged(const std::string& id) { hero->st.ranged = core::data::item(id); }
  int count_shapes(entities::FX::Kind k) const {
    int n = 0;
    for (const auto& sh : fx->shaped()) n += sh.kind == k ? 1 : 0;
    return n;
  }
  int sounds_named(const std::string& name) const {
    int n = 0;
    for (const auto& so : s.sounds) n += so.name == name ? 1 : 0;
    return n;
  }
};

}  // namespace hero_test

namespace hero_test {
// A seed whose first draw in [0, 1) falls below v (below = true) or at/above it.
inline uint64_t seed_first_draw(double v, bool below) {
  for (uint64_t seed = 1;; ++seed) {
    engine::Rng r(seed);
    if ((r.F() < v) == below) return seed;
  }
}
}  // namespace hero_test
