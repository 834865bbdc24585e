// Fixture of the behaviour tests: the creature fixture's tiny level and recording session, where
// spawning makes real creatures (so summon counts can be followed), plus helpers that put a
// hero or a creature at a set distance and make it the creature's target.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "mob_fixture.h"

namespace mob_test {

class SpawningSession : public DyingSession {
 public:
  std::vector<std::unique_ptr<entities::Mob>> made;
  entities::Mob* spawn_mob(const std::string& kind, glm::vec3 p, const entities::MobSpawnOptions& opts) override {
    FakeSession::spawn_mob(kind, p, opts);
    auto m = std::make_unique<entities::Mob>();
    const int id = new_id();
    m->setup(this, id, kind, p, opts, true);
    mobs[id] = m.get();
    made.push_back(std::move(m));
    return made.back().get();
  }
  // The real blast kills the boomling without loot.
  void mob_explode(entities::Mob& m, double radius, double dmg) override {
    FakeSession::mob_explode(m, radius, dmg);
    entities::MobDamageInfo self;
    self.self = true;
    kill_mob(m, 0, self);
  }
  // Forgets every record and every entity in the scene (the test still owns them).
  void reset_scene() {
    calls.clear();
    mob_hits.clear();
    mob_shots.clear();
    mob_actions.clear();
    mob_teleports.clear();
    mob_explodes.clear();
    spawned_mobs.clear();
    spawned_hazards.clear();
    broadcasts.clear();
    proj_dirs.clear();
    mob_throws.clear();
    hero_damage.clear();
    mob_damage.clear();
    area_heroes.clear();
    mobs.clear();
    heroes.clear();
    living.clear();
    target = nullptr;
  }
  int living_made() const {
    int n = 0;
    for (const auto& m : made)
      if (m->is_alive() && mobs.count(m->id)) ++n;
    return n;
  }
};

class BehaviourFixture : public MobFixture {
 protected:
  SpawningSession sp;

  void SetUp() override {
    sp.level = tiny_level();
  }
  entities::Mob& make_in(const std::string& kind, glm::vec3 at, entities::MobSpawnOptions o = standing(),
                         bool auth = true) {
    auto m = std::make_unique<entities::Mob>();
    const int id = 10001 + int(owned.size());
    m->setup(&sp, id, kind, at, o, auth);
    sp.mobs[id] = m.get();
    owned.push_back(std::move(m));
    return *owned.back();
  }
  entities::Hero& hero_at(int pid, glm::vec3 at) {
    auto h = std::make_unique<entities::Hero>();
    h->setup(&sp, pid, {}, false);
    h->set_position(at);
    sp.heroes[pid] = h.get();
    sp.living.push_back(h.get());
    heroes.push_back(std::move(h));
    return *heroes.back();
  }
  // The hero every creature targets, `dist` along +x from `from`.
  entities::Hero& target_hero(glm::vec3 from, double dist, int pid = 2) {
    entities::Hero& h = hero_at(pid, from + glm::vec3(float(dist), 0.0f, 0.0f));
    sp.target = &h;
    return h;
  }
  int actions(const std::string& name) const {
    int n = 0;
    for (const auto& a : sp.mob_actions) n += a.action == name;
    return n;
  }
  static void run(entities::Mob& m, double seconds, double dt = 1.0 / 60) {
    for (double t = 0; t < seconds - 1e-9 && !m.dead; t += dt) m.process(dt);
  }
};

}  // namespace mob_test
