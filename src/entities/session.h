// entities::Session: the play session as the entities see it. session::World implements it;
// tests use the recording fake in tests/support/fake_session.h. Every service an entity calls
// of the session is declared here and nowhere else, so entities never include session/.
//
// Contract for callers:
// - Entities keep other entities by id. Lookups (hero, mob, proj, hazard, prop, local_hero and
//   the targeting answers) return nullable pointers valid only until the end of the frame.
// - Services marked "host" do nothing on a client (the session checks its role itself).
// - rng() is the seeded session generator (combat rolls, teleport and summon points, loot
//   chances); cosmetic_rng() serves draws that may differ between devices (effects, the hero's
//   chance draws, cooldown spreads).
// - fx() is the session's effect pool, null while it does not exist (headless tests may leave it
//   null; entities then show nothing).
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/color.h"
#include "entities/records/artifact_request.h"
#include "entities/records/attack_records.h"
#include "entities/records/hero_messages.h"
#include "entities/records/hit_info.h"
#include "entities/records/spawn_records.h"

namespace engine {
class Rng;
}
namespace world {
class LevelData;
}
namespace art {
class Assets;
}
namespace core {
class Profile;
}

namespace entities {

class Ent;
class Hero;
class Mob;
class Proj;
class Hazard;
class Pickup;
class Prop;
class FX;
class HeroInput;

class Session {
 public:
  virtual ~Session() = default;

  // ---- the level, randomness, services ----
  virtual const world::LevelData& lv() const = 0;
  virtual engine::Rng& rng() = 0;
  virtual engine::Rng& cosmetic_rng() = 0;
  virtual FX* fx() = 0;
  virtual art::Assets* assets() = 0;          // null headless: entities build no meshes
  virtual core::Profile& profile() = 0;
  virtual HeroInput* controls() = 0;          // null until the overlay exists
  // `play` of Sfx: at a point (nullopt: without position), volume in dB.
  virtual void play_sound(std::string_view name, std::optional<glm::vec3> at, double db) = 0;

  // ---- what is being played, and who this device is ----
  virtual bool is_host() const = 0;           // also true offline
  virtual int my_id() const = 0;              // 1 on the host and offline
  virtual const std::string& kind() const = 0;  // "camp", "mission", "arena", ...
  virtual bool pvp() const = 0;               // heroes fight each other (arena)
  virtual bool frozen() const = 0;            // the arena's countdown freeze
  virtual long long frame_count() const = 0;  // frames since build; spreads periodic work
  virtual int new_id() = 0;                   // host: the next shared entity id

  // ---- lookups (nullable, valid for this frame) ----
  virtual Hero* hero(int peer_id) = 0;
  virtual Hero* local_hero() = 0;
  virtual std::vector<Hero*> living_heroes() = 0;  // heroes not downed, in table order
  virtual Mob* mob(int id) = 0;
  virtual std::vector<int> mob_ids() const = 0;    // table order (insertion)
  virtual Proj* proj(int id) = 0;
  virtual Hazard* hazard(int id) = 0;
  virtual Prop* prop(int id) = 0;

  // ---- targeting and spawning ----
  virtual Ent* nearest_enemy(glm::vec3 pos, double max_d, double facing, double cone_deg) = 0;
  virtual Ent* nearest_enemy_of(int team, glm::vec3 pos, double max_d, int peer) = 0;
  virtual Ent* find_target(Mob& m, Ent* current) = 0;
  virtual bool hostile(const Mob& m, int peer) const = 0;
  virtual glm::vec3 room_point(Mob& m, glm::vec3 near, double radius) = 0;
  virtual Mob* spawn_mob(const std::string& kind, glm::vec3 p, const MobSpawnOptions& opts) = 0;  // host

  // ---- requests from this device's hero to the host ----
  virtual void req_melee(const MeleePacket& packet) = 0;
  virtual void req_shoot(int pid, const std::vector<ShotRecord>& shots) = 0;
  virtual void req_artifact(int pid, const std::string& what, const ArtifactData& data) = 0;
  virtual void req_team_heal(int pid, glm::vec3 pos, double amount) = 0;
  // ---- the hero's own messages to the other devices ----
  virtual void send_hero_state(const Hero& h) = 0;
  virtual void send_hero_fx(int pid, const std::string& what, const HeroFx& data) = 0;

  // ---- damage, kills (host) ----
  virtual void damage_mob(Mob& m, double dmg, const MobDamageInfo& info) = 0;
  virtual void kill_mob(Mob& m, int killer, const MobDamageInfo& info) = 0;
  virtual void damage_hero(Hero& h, double dmg, glm::vec3 src, const HeroHitInfo& info) = 0;
  virtual void area_damage_heroes(glm::vec3 pos, double r, double dmg, Mob* source,
                                  const HeroHitInfo& info) = 0;
  virtual void area_damage_mobs(glm::vec3 pos, double r, double dmg, int peer) = 0;
  virtual void hazard_damage(Hazard& hz, glm::vec3 pos, double r, double dmg, double kb) = 0;

  // ---- creature attack services (host) ----
  virtual void mob_hit_target(Mob& m, Ent& target, double dmg, const HeroHitInfo& info) = 0;
  virtual void mob_shoot(Mob& m, Ent& target, const std::string& kind, double dmg) = 0;
  virtual void spawn_proj_dir(Mob& m, const std::string& kind, glm::vec3 start, glm::vec3 dir,
                              double speed, double dmg) = 0;
  virtual void mob_throw(Mob& m, glm::vec3 target, const std::string& kind) = 0;
  virtual void mob_explode(Mob& m, double radius, double dmg) = 0;
  virtual void mob_teleport(Mob& m, glm::vec3 pos) = 0;
  virtual void mob_action(Mob& m, const std::string& action) = 0;

  // ---- projectiles, hazards, effects ----
  virtual int spawn_proj(const std::string& kind, glm::vec3 start, glm::vec3 vel, int team,
                         const ProjOptions& opts) = 0;                       // host; the new id
  virtual void proj_check(Proj& p, glm::vec3 step) = 0;                      // host
  virtual void proj_landed(Proj& p) = 0;                                     // host
  virtual void proj_end(Proj& p, glm::vec3 pos, bool hit) = 0;               // host
  virtual void drop_proj(int id) = 0;        // takes a projectile out of the table and frees it
  virtual int spawn_hazard(const std::string& type, glm::vec3 pos, const HazardParams& params) = 0;  // host
  virtual void drop_hazard(int id) = 0;      // a hazard whose life is over leaves the table
  virtual void broadcast_fx(const std::string& kind, glm::vec3 pos, const FxData& data) = 0;  // host

  // ---- pickups (this device only) ----
  virtual Pickup* spawn_local_pickup(const std::string& kind, glm::vec3 pos, const PickupData& data) = 0;
  virtual void collect_pickup(Pickup& p) = 0;

  // ---- this device's reactions and feedback ----
  virtual void on_local_hurt(double frac) = 0;
  virtual void on_local_downed(Hero& h) = 0;
  virtual void toast(const std::string& text, engine::Color col) = 0;
  virtual void cam_shake(double a) = 0;
  virtual void vibrate(int ms) = 0;
  virtual glm::vec3 screen_to_world_dir(glm::vec2 mv) const = 0;
};

}  // namespace entities
