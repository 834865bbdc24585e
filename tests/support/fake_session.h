// FakeSession: a recording stand-in for the play session, for entity tests. Every call is
// appended to `calls` by name (in order) and to a typed list with its arguments; answers come
// from the public fields, which a test sets before it drives the entity.
//   test_support::FakeSession s;
//   s.level = test_support::make_level({"2222", "2222"});
//   hero.setup(&s, ...); hero.process(0.016);
//   EXPECT_EQ(s.count("req_melee"), 1); EXPECT_EQ(s.melee[0].reach, 2.8);
// It owns no entities: tests create them and point `heroes` / `mobs` at them.
#pragma once
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/profile/profile.h"
#include "engine/rng.h"
#include "entities/hero_input.h"
#include "entities/session.h"
#include "world/level_data.h"

namespace test_support {

// Scripted input: set `mv`, put actions in `holding`, queue one-shot presses in `presses`.
class ScriptedInput : public entities::HeroInput {
 public:
  glm::vec2 mv{0.0f};
  std::vector<std::string> holding;
  std::vector<std::string> presses;
  std::vector<std::string> reads;  // every just() asked, in order

  glm::vec2 move() const override { return mv; }
  bool held(std::string_view a) const override {
    return std::find(holding.begin(), holding.end(), a) != holding.end();
  }
  bool just(std::string_view a) override {
    reads.emplace_back(a);
    auto it = std::find(presses.begin(), presses.end(), a);
    if (it == presses.end()) return false;
    presses.erase(it);
    return true;
  }
};

class FakeSession : public entities::Session {
 public:
  // ---- recorded calls ----
  struct Sound { std::string name; std::optional<glm::vec3> at; double db; };
  struct Shoot { int pid; std::vector<entities::ShotRecord> shots; };
  struct Artifact { int pid; std::string what; entities::ArtifactData data; };
  struct TeamHeal { int pid; glm::vec3 pos; double amount; };
  struct HeroFxCall { int pid; std::string what; entities::HeroFx data; };
  struct MobDamage { entities::Mob* mob; double dmg; entities::MobDamageInfo info; };
  struct MobKill { entities::Mob* mob; int killer; entities::MobDamageInfo info; };
  struct HeroDamage { entities::Hero* hero; double dmg; glm::vec3 src; entities::HeroHitInfo info; };
  struct AreaHeroes { glm::vec3 pos; double r; double dmg; entities::Mob* source; entities::HeroHitInfo info; };
  struct AreaMobs { glm::vec3 pos; double r; double dmg; int peer; };
  struct HazardDamage { entities::Hazard* hazard; glm::vec3 pos; double r; double dmg; double kb; };
  struct MobHit { entities::Mob* mob; entities::Ent* target; double dmg; entities::HeroHitInfo info; };
  struct MobShoot { entities::Mob* mob; entities::Ent* target; std::string kind; double dmg; };
  struct ProjDir { entities::Mob* mob; std::string kind; glm::vec3 start, dir; double speed, dmg; };
  struct MobThrow { entities::Mob* mob; glm::vec3 target; std::string kind; };
  struct MobExplode { entities::Mob* mob; double radius, dmg; };
  struct MobTeleport { entities::Mob* mob; glm::vec3 pos; };
  struct MobAction { entities::Mob* mob; std::string action; };
  struct SpawnMob { std::string kind; glm::vec3 p; entities::MobSpawnOptions opts; };
  struct SpawnProj { int id; std::string kind; glm::vec3 start, vel; int team; entities::ProjOptions opts; };
  struct ProjCheck { entities::Proj* p; glm::vec3 step; };
  struct ProjEnd { entities::Proj* p; glm::vec3 pos; bool hit; };
  struct SpawnHazard { int id; std::string type; glm::vec3 pos; entities::HazardParams params; };
  struct Broadcast { std::string kind; glm::vec3 pos; entities::FxData data; };
  struct LocalPickup { std::string kind; glm::vec3 pos; entities::PickupData data; };
  struct Toast { std::string text; engine::Color col; };
  struct Nearest { glm::vec3 pos; double max_d, facing, cone_deg; };
  struct NearestOf { int team; glm::vec3 pos; double max_d; int peer; };

  std::vector<std::string> calls;  // every call by name, in order
  std::vector<Sound> sounds;
  std::vector<entities::MeleePacket> melee;
  std::vector<Shoot> shoots;
  std::vector<Artifact> artifacts;
  std::vector<TeamHeal> team_heals;
  std::vector<const entities::Hero*> hero_states;
  std::vector<HeroFxCall> hero_fx;
  std::vector<MobDamage> mob_damage;
  std::vector<MobKill> mob_kills;
  std::vector<HeroDamage> hero_damage;
  std::vector<AreaHeroes> area_heroes;
  std::vector<AreaMobs> area_mobs;
  std::vector<HazardDamage> hazard_damages;
  std::vector<MobHit> mob_hits;
  std::vector<MobShoot> mob_shots;
  std::vector<ProjDir> proj_dirs;
  std::vector<MobThrow> mob_throws;
  std::vector<MobExplode> mob_explodes;
  std::vector<MobTeleport> mob_teleports;
  std::vector<MobAction> mob_actions;
  std::vector<SpawnMob> spawned_mobs;
  std::vector<SpawnProj> spawned_projs;
  std::vector<ProjCheck> proj_checks;
  std::vector<entities::Proj*> proj_landings;
  std::vector<ProjEnd> proj_ends;
  std::vector<int> dropped_projs;
  std::vector<SpawnHazard> spawned_hazards;
  std::vector<int> dropped_hazards;
  std::vector<Broadcast> broadcasts;
  std::vector<LocalPickup> local_pickups;
  std::vector<entities::Pickup*> collected;
  std::vector<double> hurts;
  std::vector<entities::Hero*> downs;
  std::vector<Toast> toasts;
  std::vector<double> shakes;
  std::vector<int> vibrations;
  std::vector<Nearest> nearest_asks;
  std::vector<NearestOf> nearest_of_asks;

  int count(std::string_view name) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
  }

  // ---- answers ----
  world::LevelData level;
  engine::Rng seeded{1234};
  engine::Rng cosmetic{99};
  entities::FX* fx_pool = nullptr;
  art::Assets* asset_registry = nullptr;
  core::Profile* prof = nullptr;         // set by the test; profile() fails loudly without one
  entities::HeroInput* input = nullptr;
  bool host = true;
  int me = 1;
  std::string level_kind = "mission";
  bool arena_pvp = false;
  bool freeze = false;
  long long frames = 0;
  int next_id = 10000;
  std::map<int, entities::Hero*> heroes;  // peer id -> hero
  entities::Hero* local = nullptr;
  std::vector<entities::Hero*> living;     // answer of living_heroes()
  std::map<int, entities::Mob*> mobs;      // id -> creature (ordered by id)
  std::map<int, entities::Proj*> projs;
  std::map<int, entities::Hazard*> hazards;
  std::map<int, entities::Prop*> props;
  entities::Ent* nearest = nullptr;        // answer of nearest_enemy and nearest_enemy_of
  entities::Ent* target = nullptr;         // answer of find_target
  bool hostile_answer = true;
  glm::vec3 room_answer{0.0f};
  entities::Mob* spawn_answer = nullptr;
  entities::Pickup* pickup_answer = nullptr;
  // screen_to_world_dir: x stays x, screen y (down) becomes +z, as a camera looking along -z would.
  glm::vec3 (*dir_map)(glm::vec2) = [](glm::vec2 v) { return glm::vec3(v.x, 0.0f, v.y); };

  // ---- the interface ----
  const world::LevelData& lv() const override { return level; }
  engine::Rng& rng() override { return seeded; }
  engine::Rng& cosmetic_rng() override { return cosmetic; }
  entities::FX* fx() override { return fx_pool; }
  art::Assets* assets() override { return asset_registry; }
  core::Profile& profile() override { return *prof; }
  entities::HeroInput* controls() override { return input; }
  void play_sound(std::string_view name, std::optional<glm::vec3> at, double db) override {
    note("play_sound");
    sounds.push_back({std::string(name), at, db});
  }

  bool is_host() const override { return host; }
  int my_id() const override { return me; }
  const std::string& kind() const override { return level_kind; }
  bool pvp() const override { return arena_pvp; }
  bool frozen() const override { return freeze; }
  long long frame_count() const override { return frames; }
  int new_id() override { return ++next_id; }

  entities::Hero* hero(int peer_id) override { return find(heroes, peer_id); }
  entities::Hero* local_hero() override { return local; }
  std::vector<entities::Hero*> living_heroes() override { return living; }
  entities::Mob* mob(int id) override { return find(mobs, id); }
  std::vector<int> mob_ids() const override {
    std::vector<int> ids;
    for (const auto& [id, m] : mobs) ids.push_back(id);
    return ids;
  }
  entities::Proj* proj(int id) override { return find(projs, id); }
  entities::Hazard* hazard(int id) override { return find(hazards, id); }
  entities::Prop* prop(int id) override { return find(props, id); }

  entities::Ent* nearest_enemy(glm::vec3 pos, double max_d, double facing, double cone_deg) override {
    note("nearest_enemy");
    nearest_asks.push_back({pos, max_d, facing, cone_deg});
    return nearest;
  }
  entities::Ent* nearest_enemy_of(int team, glm::vec3 pos, double max_d, int peer) override {
    note("nearest_enemy_of");
    nearest_of_asks.push_back({team, pos, max_d, peer});
    return nearest;
  }
  entities::Ent* find_target(entities::Mob&, entities::Ent*) override {
    note("find_target");
    return target;
  }
  bool hostile(const entities::Mob&, int) const override { return hostile_answer; }
  glm::vec3 room_point(entities::Mob&, glm::vec3, double) override {
    note("room_point");
    return room_answer;
  }
  entities::Mob* spawn_mob(const std::string& kind, glm::vec3 p, const entities::MobSpawnOptions& opts) override {
    note("spawn_mob");
    spawned_mobs.push_back({kind, p, opts});
    return spawn_answer;
  }

  void req_melee(const entities::MeleePacket& packet) override {
    note("req_melee");
    melee.push_back(packet);
  }
  void req_shoot(int pid, const std::vector<entities::ShotRecord>& shots) override {
    note("req_shoot");
    shoots.push_back({pid, shots});
  }
  void req_artifact(int pid, const std::string& what, const entities::ArtifactData& data) override {
    note("req_artifact");
    artifacts.push_back({pid, what, data});
  }
  void req_team_heal(int pid, glm::vec3 pos, double amount) override {
    note("req_team_heal");
    team_heals.push_back({pid, pos, amount});
  }
  void send_hero_state(const entities::Hero& h) override {
    note("send_hero_state");
    hero_states.push_back(&h);
  }
  void send_hero_fx(int pid, const std::string& what, const entities::HeroFx& data) override {
    note("send_hero_fx");
    hero_fx.push_back({pid, what, data});
  }

  void damage_mob(entities::Mob& m, double dmg, const entities::MobDamageInfo& info) override {
    note("damage_mob");
    mob_damage.push_back({&m, dmg, info});
  }
  void kill_mob(entities::Mob& m, int killer, const entities::MobDamageInfo& info) override {
    note("kill_mob");
    mob_kills.push_back({&m, killer, info});
  }
  void damage_hero(entities::Hero& h, double dmg, glm::vec3 src, const entities::HeroHitInfo& info) override {
    note("damage_hero");
    hero_damage.push_back({&h, dmg, src, info});
  }
  void area_damage_heroes(glm::vec3 pos, double r, double dmg, entities::Mob* source,
                          const entities::HeroHitInfo& info) override {
    note("area_damage_heroes");
    area_heroes.push_back({pos, r, dmg, source, info});
  }
  void area_damage_mobs(glm::vec3 pos, double r, double dmg, int peer) override {
    note("area_damage_mobs");
    area_mobs.push_back({pos, r, dmg, peer});
  }
  void hazard_damage(entities::Hazard& hz, glm::vec3 pos, double r, double dmg, double kb) override {
    note("hazard_damage");
    hazard_damages.push_back({&hz, pos, r, dmg, kb});
  }

  void mob_hit_target(entities::Mob& m, entities::Ent& t, double dmg, const entities::HeroHitInfo& info) override {
    note("mob_hit_target");
    mob_hits.push_back({&m, &t, dmg, info});
  }
  void mob_shoot(entities::Mob& m, entities::Ent& t, const std::string& kind, double dmg) override {
    note("mob_shoot");
    mob_shots.push_back({&m, &t, kind, dmg});
  }
  void spawn_proj_dir(entities::Mob& m, const std::string& kind, glm::vec3 start, glm::vec3 dir, double speed,
                      double dmg) override {
    note("spawn_proj_dir");
    proj_dirs.push_back({&m, kind, start, dir, speed, dmg});
  }
  void mob_throw(entities::Mob& m, glm::vec3 t, const std::string& kind) override {
    note("mob_throw");
    mob_throws.push_back({&m, t, kind});
  }
  void mob_explode(entities::Mob& m, double radius, double dmg) override {
    note("mob_explode");
    mob_explodes.push_back({&m, radius, dmg});
  }
  void mob_teleport(entities::Mob& m, glm::vec3 pos) override {
    note("mob_teleport");
    mob_teleports.push_back({&m, pos});
  }
  void mob_action(entities::Mob& m, const std::string& action) override {
    note("mob_action");
    mob_actions.push_back({&m, action});
  }

  int spawn_proj(const std::string& kind, glm::vec3 start, glm::vec3 vel, int team,
                 const entities::ProjOptions& opts) override {
    note("spawn_proj");
    const int id = new_id();
    spawned_projs.push_back({id, kind, start, vel, team, opts});
    return id;
  }
  void proj_check(entities::Proj& p, glm::vec3 step) override {
    note("proj_check");
    proj_checks.push_back({&p, step});
  }
  void proj_landed(entities::Proj& p) override {
    note("proj_landed");
    proj_landings.push_back(&p);
  }
  void proj_end(entities::Proj& p, glm::vec3 pos, bool hit) override {
    note("proj_end");
    proj_ends.push_back({&p, pos, hit});
  }
  void drop_proj(int id) override {
    note("drop_proj");
    dropped_projs.push_back(id);
    projs.erase(id);
  }
  int spawn_hazard(const std::string& type, glm::vec3 pos, const entities::HazardParams& params) override {
    note("spawn_hazard");
    const int id = new_id();
    spawned_hazards.push_back({id, type, pos, params});
    return id;
  }
  void drop_hazard(int id) override {
    note("drop_hazard");
    dropped_hazards.push_back(id);
    hazards.erase(id);
  }
  void broadcast_fx(const std::string& kind, glm::vec3 pos, const entities::FxData& data) override {
    note("broadcast_fx");
    broadcasts.push_back({kind, pos, data});
  }

  entities::Pickup* spawn_local_pickup(const std::string& kind, glm::vec3 pos,
                                       const entities::PickupData& data) override {
    note("spawn_local_pickup");
    local_pickups.push_back({kind, pos, data});
    return pickup_answer;
  }
  void collect_pickup(entities::Pickup& p) override {
    note("collect_pickup");
    collected.push_back(&p);
  }

  void on_local_hurt(double frac) override {
    note("on_local_hurt");
    hurts.push_back(frac);
  }
  void on_local_downed(entities::Hero& h) override {
    note("on_local_downed");
    downs.push_back(&h);
  }
  void toast(const std::string& text, engine::Color col) override {
    note("toast");
    toasts.push_back({text, col});
  }
  void cam_shake(double a) override {
    note("cam_shake");
    shakes.push_back(a);
  }
  void vibrate(int ms) override {
    note("vibrate");
    vibrations.push_back(ms);
  }
  glm::vec3 screen_to_world_dir(glm::vec2 mv) const override { return dir_map(mv); }

 private:
  void note(const char* name) { calls.emplace_back(name); }
  template <class T>
  static T* find(const std::map<int, T*>& m, int id) {
    auto it = m.find(id);
    return it == m.end() ? nullptr : it->second;
  }
};

}  // namespace test_support
