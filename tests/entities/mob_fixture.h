// Shared fixture of the creature tests: a recording session over a tiny hand-made level and
// helpers that make creatures and step them at a chosen frame time.
//
// The level, 20 × 12 columns (x across, z down):
//   x 0..9   open floor at 0 (the room)
//   x 10     a wall, open in the last two rows (the way round)
//   x 11..13 floor at 0
//   x 14     a gap with no floor
//   x 15..19 a ledge at 4.0 that no walk reaches
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "entities/hero/hero.h"
#include "entities/mob/mob.h"
#include "support/fake_session.h"
#include "world/level_fixture.h"

namespace mob_test {

inline world::LevelData tiny_level() {
  std::vector<std::string> rows;
  for (int z = 0; z < 12; ++z) {
    std::string r = "0000000000#000.88888";
    if (z >= 10) r[10] = '0';
    rows.push_back(r);
  }
  return test_support::make_level(rows, true);
}

// A session whose damage lowers hit points and whose kill plays the death, as the real session's
// damage and death events do on the host.
class DyingSession : public test_support::FakeSession {
 public:
  void damage_mob(entities::Mob& m, double dmg, const entities::MobDamageInfo& info) override {
    FakeSession::damage_mob(m, dmg, info);
    m.hp -= dmg;
    if (m.hp <= 0) kill_mob(m, info.peer, info);
  }
  void kill_mob(entities::Mob& m, int killer, const entities::MobDamageInfo& info) override {
    FakeSession::kill_mob(m, killer, info);
    mobs.erase(m.id);
    m.start_death();
  }
};

class MobFixture : public ::testing::Test {
 protected:
  DyingSession s;
  std::vector<std::unique_ptr<entities::Mob>> owned;
  std::vector<std::unique_ptr<entities::Hero>> heroes;

  void SetUp() override { s.level = tiny_level(); }

  entities::Mob& make(const std::string& kind, glm::vec3 at = {4.5f, 0.0f, 5.5f}, entities::MobSpawnOptions o = {},
                      bool auth = true) {
    auto m = std::make_unique<entities::Mob>();
    const int id = 10001 + int(owned.size());
    m->setup(&s, id, kind, at, o, auth);
    s.mobs[id] = m.get();
    owned.push_back(std::move(m));
    return *owned.back();
  }
  static entities::MobSpawnOptions standing() {
    entities::MobSpawnOptions o;
    o.rise = false;
    return o;
  }
  // A remote hero (needs no profile) registered under its peer id.
  entities::Hero& hero(int pid, glm::vec3 at) {
    auto h = std::make_unique<entities::Hero>();
    h->setup(&s, pid, {}, false);
    h->set_position(at);
    s.heroes[pid] = h.get();
    heroes.push_back(std::move(h));
    return *heroes.back();
  }
  static void step(entities::Mob& m, double dt, int frames) {
    for (int i = 0; i < frames; ++i) m.process(dt);
  }
};

}  // namespace mob_test
