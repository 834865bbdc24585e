// World's face toward its entities.
#include "session/world_api.h"

#include "core/audio/sfx.h"
#include "entities/hero/hero.h"
#include "session/world.h"

namespace session {

// Passes what entities ask of the session on to the one World behind _w and stores nothing itself,
// so an answer reflects World at the moment of the call. The level, both generators, the profile
// and the kind come back as references to live objects; flags, counters and lists come back as
// values. Requests, hero messages, toasts and camera shake go to the World method of the same
// name. The bodies that do not mention _w return a fixed neutral answer and leave World untouched.
const world::LevelData& WorldApi::lv() const { return _w.lv; }
// The session has one such generator and this is a reference to it, so a draw moves it on for
// every other user. Adding, dropping or reordering a draw shifts all later results. Rolls that
// only affect looks belong in cosmetic_rng(), whose results may differ between devices.
engine::Rng& WorldApi::rng() { return _w.rng; }
engine::Rng& WorldApi::cosmetic_rng() { return _w.cosmetic; }
entities::FX* WorldApi::fx() { return _w.fx; }
// Null in a headless session, so code that builds a view has to test the pointer first.
art::Assets* WorldApi::assets() { return _w.context().assets; }
core::Profile& WorldApi::profile() { return _w.profile(); }
entities::HeroInput* WorldApi::controls() { return _w.controls; }
// A session launched without sound has a null sfx, and the call then does nothing; callers need no
// test of their own.
void WorldApi::play_sound(std::string_view name, std::optional<glm::vec3> at, double db) {
  if (auto* sfx = _w.context().sfx) sfx->play(name, at, db);
}

bool WorldApi::is_host() const { return _w.is_host(); }
int WorldApi::my_id() const { return _w.my_id(); }
const std::string& WorldApi::kind() const { return _w.kind; }
bool WorldApi::pvp() const { return _w.pvp; }
bool WorldApi::frozen() const { return _w.frozen; }
long long WorldApi::frame_count() const { return _w.frames; }
// Every call uses up a number, even if the caller then creates nothing. World increments before
// returning, so with FIRST_ID at 10000 the first id is 10001 and the next 10002. The counter
// belongs to this device's World, so a number is shared only when the host draws it and sends it
// out.
int WorldApi::new_id() { return _w.new_id(); }

// The key is the peer id, not a number from new_id(): the hero of the host, or of an offline
// player, is under 1.
entities::Hero* WorldApi::hero(int peer_id) { return _w.heroes.get(peer_id); }
// Null until World has set its local hero. World can change the pointer later, so ask again rather
// than keep the result.
entities::Hero* WorldApi::local_hero() { return _w.local_hero; }
std::vector<entities::Hero*> WorldApi::living_heroes() { return _w.living_heroes(); }
// Creatures, projectiles, hazards and props get their classes with their own rules; until then
// no entity of those kinds can be looked up.
entities::Mob* WorldApi::mob(int) { return nullptr; }
// The list is a separate copy in insertion order, so a caller may loop over it while creatures are
// added or removed. An id in it can therefore be out of date by the time it is used.
std::vector<int> WorldApi::mob_ids() const { return _w.mobs.ids(); }
entities::Proj* WorldApi::proj(int) { return nullptr; }
entities::Hazard* WorldApi::hazard(int) { return nullptr; }
entities::Prop* WorldApi::prop(int) { return nullptr; }

// Targeting and spawning land with their rules: no target, the point asked for, no creature.
entities::Ent* WorldApi::nearest_enemy(glm::vec3, double, double, double) { return nullptr; }
entities::Ent* WorldApi::nearest_enemy_of(int, glm::vec3, double, int) { return nullptr; }
entities::Ent* WorldApi::find_target(entities::Mob&, entities::Ent*) { return nullptr; }
bool WorldApi::hostile(const entities::Mob&, int) const { return false; }
glm::vec3 WorldApi::room_point(entities::Mob&, glm::vec3 near, double) { return near; }
entities::Mob* WorldApi::spawn_mob(const std::string&, glm::vec3, const entities::MobSpawnOptions&) { return nullptr; }

// The requests and hero messages below go on with their arguments unchanged and unchecked. Limits
// on what a peer may ask for belong to World's receiving side, not here.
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

// Host combat, creature attacks, projectiles, hazards and pickups land with their rules; until
// then these do nothing, and the spawners hand back no id.
void WorldApi::damage_mob(entities::Mob&, double, const entities::MobDamageInfo&) {}
void WorldApi::kill_mob(entities::Mob&, int, const entities::MobDamageInfo&) {}
void WorldApi::damage_hero(entities::Hero&, double, glm::vec3, const entities::HeroHitInfo&) {}
void WorldApi::area_damage_heroes(glm::vec3, double, double, entities::Mob*, const entities::HeroHitInfo&) {}
void WorldApi::area_damage_mobs(glm::vec3, double, double, int) {}
void WorldApi::hazard_damage(entities::Hazard&, glm::vec3, double, double, double) {}
void WorldApi::mob_hit_target(entities::Mob&, entities::Ent&, double, const entities::HeroHitInfo&) {}
void WorldApi::mob_shoot(entities::Mob&, entities::Ent&, const std::string&, double) {}
void WorldApi::spawn_proj_dir(entities::Mob&, const std::string&, glm::vec3, glm::vec3, double, double) {}
void WorldApi::mob_throw(entities::Mob&, glm::vec3, const std::string&) {}
void WorldApi::mob_explode(entities::Mob&, double, double) {}
void WorldApi::mob_teleport(entities::Mob&, glm::vec3) {}
void WorldApi::mob_action(entities::Mob&, const std::string&) {}
// 0 cannot be mistaken for a real id, because new_id() starts at 10001.
int WorldApi::spawn_proj(const std::string&, glm::vec3, glm::vec3, int, const entities::ProjOptions&) { return 0; }
void WorldApi::proj_check(entities::Proj&, glm::vec3) {}
void WorldApi::proj_landed(entities::Proj&) {}
void WorldApi::proj_end(entities::Proj&, glm::vec3, bool) {}
// Goes through free_entity, which takes the projectile out of its table at once but frees the node
// only at the end of the frame. Code still running on that projectile in this frame therefore
// keeps a live object, while lookups by id no longer find it.
void WorldApi::drop_proj(int id) { _w.free_entity(_w.projs.get(id)); }
int WorldApi::spawn_hazard(const std::string&, glm::vec3, const entities::HazardParams&) { return 0; }
// Works on the table by id alone; unlike drop_proj, it does not hand the node to free_entity.
void WorldApi::drop_hazard(int id) { _w.hazards.erase(id); }
void WorldApi::broadcast_fx(const std::string&, glm::vec3, const entities::FxData&) {}
entities::Pickup* WorldApi::spawn_local_pickup(const std::string&, glm::vec3, const entities::PickupData&) {
  return nullptr;
}
void WorldApi::collect_pickup(entities::Pickup&) {}

// The overlay's hurt flash, the downed rules and the device's vibration land with their rules.
void WorldApi::on_local_hurt(double) {}
void WorldApi::on_local_downed(entities::Hero&) {}
void WorldApi::toast(const std::string& text, engine::Color col) { _w.toast(text, col); }
// The interface uses double and World float, so the strength is narrowed here.
void WorldApi::cam_shake(double a) { _w.cam_shake(float(a)); }
void WorldApi::vibrate(int) {}
glm::vec3 WorldApi::screen_to_world_dir(glm::vec2 mv) const { return _w.screen_to_world_dir(mv); }

}  // namespace session
