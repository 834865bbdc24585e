// World's face toward its entities.
#include "session/world_api.h"

#include "core/audio/sfx.h"
#include "entities/hazard/hazard.h"
#include "entities/hero/hero.h"
#include "entities/mob/mob.h"
#include "entities/proj/proj.h"
#include "entities/prop/prop.h"
#include "session/world.h"

namespace session {

const world::LevelData& WorldApi::lv() const { return _w.lv; }
engine::Rng& WorldApi::rng() { return _w.rng; }
engine::Rng& WorldApi::cosmetic_rng() { return _w.cosmetic; }
entities::FX* WorldApi::fx() { return _w.fx; }
art::Assets* WorldApi::assets() { return _w.context().assets; }
core::Profile& WorldApi::profile() { return _w.profile(); }
entities::HeroInput* WorldApi::controls() { return _w.controls; }
void WorldApi::play_sound(std::string_view name, std::optional<glm::vec3> at, double db) {
  if (auto* sfx = _w.context().sfx) sfx->play(name, at, db);
}

bool WorldApi::is_host() const { return _w.is_host(); }
int WorldApi::my_id() const { return _w.my_id(); }
const std::string& WorldApi::kind() const { return _w.kind; }
bool WorldApi::pvp() const { return _w.pvp; }
bool WorldApi::frozen() const { return _w.frozen; }
long long WorldApi::frame_count() const { return _w.frames; }
int WorldApi::new_id() { return _w.new_id(); }

entities::Hero* WorldApi::hero(int peer_id) { return _w.heroes.get(peer_id); }
entities::Hero* WorldApi::local_hero() { return _w.local_hero; }
std::vector<entities::Hero*> WorldApi::living_heroes() { return _w.living_heroes(); }
entities::Mob* WorldApi::mob(int id) { return _w.mobs.get(id); }
std::vector<int> WorldApi::mob_ids() const { return _w.mobs.ids(); }
entities::Proj* WorldApi::proj(int id) { return _w.proj_of(id); }
entities::Hazard* WorldApi::hazard(int id) { return _w.hazard_of(id); }
entities::Prop* WorldApi::prop(int id) { return _w.prop(id); }

entities::Ent* WorldApi::nearest_enemy(glm::vec3 pos, double max_d, double facing, double cone_deg) {
  return _w.nearest_enemy(pos, max_d, facing, cone_deg);
}
entities::Ent* WorldApi::nearest_enemy_of(int team, glm::vec3 pos, double max_d, int peer) {
  return _w.nearest_enemy_of(team, pos, max_d, peer);
}
entities::Ent* WorldApi::find_target(entities::Mob& m, entities::Ent* current) { return _w.find_target(m, current); }
bool WorldApi::hostile(const entities::Mob& m, int peer) const { return _w._hostile(m, peer); }
glm::vec3 WorldApi::room_point(entities::Mob& m, glm::vec3 near, double radius) {
  return _w.room_point(m, near, radius);
}
entities::Mob* WorldApi::spawn_mob(const std::string& kind, glm::vec3 p, const entities::MobSpawnOptions& opts) {
  return _w.spawn_mob(kind, p, opts);
}

void WorldApi::req_melee(const entities::MeleePacket& packet) { _w.req_melee(packet); }
void WorldApi::req_shoot(int pid, const std::vector<entities::ShotRecord>& shots) { _w.req_shoot(pid, shots); }
void WorldApi::req_artifact(int pid, const std::string& what, const entities::ArtifactData& data) {
  _w.req_artifact(pid, what, data);
}
void WorldApi::req_team_heal(int pid, glm::vec3 pos, double amount) { _w.req_team_heal(pid, pos, amount); }
void WorldApi::send_hero_state(const entities::Hero& h) { _w.send_hero_state(h); }
void WorldApi::send_hero_fx(int pid, const std::string& what, const entities::HeroFx& data) {
  _w.send_hero_fx(pid, what, data);
}

void WorldApi::damage_mob(entities::Mob& m, double dmg, const entities::MobDamageInfo& info) {
  _w.damage_mob(m, dmg, info);
}
void WorldApi::kill_mob(entities::Mob& m, int killer, const entities::MobDamageInfo& info) {
  _w.kill_mob(m, killer, info);
}
void WorldApi::damage_hero(entities::Hero& h, double dmg, glm::vec3 src, const entities::HeroHitInfo& info) {
  _w.damage_hero(h, dmg, src, info);
}
void WorldApi::area_damage_heroes(glm::vec3 pos, double r, double dmg, entities::Mob* source,
                                  const entities::HeroHitInfo& info) {
  _w.area_damage_heroes(pos, r, dmg, source, info);
}
void WorldApi::area_damage_mobs(glm::vec3 pos, double r, double dmg, int peer) { _w.area_damage_mobs(pos, r, dmg, peer); }
void WorldApi::hazard_damage(entities::Hazard& hz, glm::vec3 pos, double r, double dmg, double kb) {
  _w.hazard_damage(pos, r, dmg, kb, hz.owner_team, hz.params.peer);
}
void WorldApi::mob_hit_target(entities::Mob& m, entities::Ent& target, double dmg, const entities::HeroHitInfo& info) {
  _w.mob_hit_target(m, target, dmg, info);
}
void WorldApi::mob_shoot(entities::Mob& m, entities::Ent& target, const std::string& kind, double dmg) {
  _w.mob_shoot(m, target, kind, dmg);
}
void WorldApi::spawn_proj_dir(entities::Mob& m, const std::string& kind, glm::vec3 start, glm::vec3 dir, double speed,
                              double dmg) {
  _w.spawn_proj_dir(m, kind, start, dir, speed, dmg);
}
void WorldApi::mob_throw(entities::Mob& m, glm::vec3 target, const std::string& kind) { _w.mob_throw(m, target, kind); }
void WorldApi::mob_explode(entities::Mob& m, double radius, double dmg) { _w.mob_explode(m, radius, dmg); }
void WorldApi::mob_teleport(entities::Mob& m, glm::vec3 pos) { _w.mob_teleport(m, pos); }
void WorldApi::mob_action(entities::Mob& m, const std::string& action) { _w.mob_action(m, action); }
int WorldApi::spawn_proj(const std::string& kind, glm::vec3 start, glm::vec3 vel, int team,
                         const entities::ProjOptions& opts) {
  return _w.spawn_proj(kind, start, vel, team, opts);
}
void WorldApi::proj_check(entities::Proj& p, glm::vec3 step) { _w.proj_check(p, step); }
void WorldApi::proj_landed(entities::Proj& p) { _w.proj_landed(p); }
void WorldApi::proj_end(entities::Proj& p, glm::vec3 pos, bool hit) { _w.proj_end(p, pos, hit); }
void WorldApi::drop_proj(int id) { _w.free_entity(_w.projs.get(id)); }
int WorldApi::spawn_hazard(const std::string& type, glm::vec3 pos, const entities::HazardParams& params) {
  return _w.spawn_hazard(type, pos, params);
}
void WorldApi::drop_hazard(int id) { _w.hazards.erase(id); }
void WorldApi::broadcast_fx(const std::string& kind, glm::vec3 pos, const entities::FxData& data) {
  _w.broadcast_fx(kind, pos, data);
}
entities::Pickup* WorldApi::spawn_local_pickup(const std::string& kind, glm::vec3 pos, const entities::PickupData& data) {
  return _w.spawn_local_pickup(kind, pos, data);
}
void WorldApi::collect_pickup(entities::Pickup& p) { _w.collect_pickup(p); }

void WorldApi::on_local_hurt(double frac) { _w.on_local_hurt(frac); }
void WorldApi::on_local_downed(entities::Hero& h) { _w.on_local_downed(h); }
void WorldApi::toast(const std::string& text, engine::Color col) { _w.toast(text, col); }
void WorldApi::cam_shake(double a) { _w.cam_shake(float(a)); }
void WorldApi::vibrate(int ms) { _w.vibrate(ms); }
glm::vec3 WorldApi::screen_to_world_dir(glm::vec2 mv) const { return _w.screen_to_world_dir(mv); }

}  // namespace session
