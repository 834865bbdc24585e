// WorldApi: World's implementation of entities::Session, the play session as entities see it.
// It is a member of World rather than a base because the interface's accessors carry the names
// of World's own fields (lv, kind, pvp, frozen, rng, fx, local_hero), which one class cannot hold
// twice. Every entity World creates gets it as its session. A body that a later rule fills is
// neutral here (nothing happens, null, or "no target") and says so in one comment.
#pragma once
#include "entities/session.h"

namespace session {

// Gives entities an object to call in place of World, so their code depends on entities::Session
// and not on the session's internals. World owns the adapter and hands it out through api() under
// the interface type. Calls come in through the virtual methods, and those that need session state
// reach it through the single reference _w. Since only a reference is held, World's name is enough
// here and its full definition is needed only where the bodies are.
class World;

// Each method is marked override, so a signature that drifts from entities::Session fails to
// compile instead of quietly becoming a new, uncalled function. Change the interface and this
// class together.
class WorldApi final : public entities::Session {
 public:
  // Only binds the reference and reads nothing through it, so the adapter can be made while World
  // is still being constructed.
  explicit WorldApi(World& w) : _w(w) {}

  // Refers to World's own level data, not a copy: changes to the level show through it, and it
  // must not be kept beyond the life of World.
  const world::LevelData& lv() const override;
  engine::Rng& rng() override;
  engine::Rng& cosmetic_rng() override;
  entities::FX* fx() override;
  art::Assets* assets() override;
  core::Profile& profile() override;
  entities::HeroInput* controls() override;
  void play_sound(std::string_view name, std::optional<glm::vec3> at, double db) override;

  bool is_host() const override;
  int my_id() const override;
  const std::string& kind() const override;
  bool pvp() const override;
  bool frozen() const override;
  long long frame_count() const override;
  // Not const, unlike the identity and state queries above it, because it advances World's
  // counter.
  int new_id() override;

  entities::Hero* hero(int peer_id) override;
  entities::Hero* local_hero() override;
  std::vector<entities::Hero*> living_heroes() override;
  entities::Mob* mob(int id) override;
  std::vector<int> mob_ids() const override;
  entities::Proj* proj(int id) override;
  entities::Hazard* hazard(int id) override;
  entities::Prop* prop(int id) override;

  entities::Ent* nearest_enemy(glm::vec3 pos, double max_d, double facing, double cone_deg) override;
  // World's method of this name defaults peer to 0. This declaration has no default, so a call
  // made on a WorldApi directly has to pass the peer.
  entities::Ent* nearest_enemy_of(int team, glm::vec3 pos, double max_d, int peer) override;
  entities::Ent* find_target(entities::Mob& m, entities::Ent* current) override;
  bool hostile(const entities::Mob& m, int peer) const override;
  glm::vec3 room_point(entities::Mob& m, glm::vec3 near, double radius) override;
  entities::Mob* spawn_mob(const std::string& kind, glm::vec3 p, const entities::MobSpawnOptions& opts) override;

  // The shot, artifact and team heal requests name the acting peer in pid. This one has no such
  // parameter, so whatever the receiver needs to know about the attacker has to travel in the
  // packet.
  void req_melee(const entities::MeleePacket& packet) override;
  void req_shoot(int pid, const std::vector<entities::ShotRecord>& shots) override;
  void req_artifact(int pid, const std::string& what, const entities::ArtifactData& data) override;
  void req_team_heal(int pid, glm::vec3 pos, double amount) override;
  void send_hero_state(const entities::Hero& h) override;
  void send_hero_fx(int pid, const std::string& what, const entities::HeroFx& data) override;

  void damage_mob(entities::Mob& m, double dmg, const entities::MobDamageInfo& info) override;
  void kill_mob(entities::Mob& m, int killer, const entities::MobDamageInfo& info) override;
  void damage_hero(entities::Hero& h, double dmg, glm::vec3 src, const entities::HeroHitInfo& info) override;
  void area_damage_heroes(glm::vec3 pos, double r, double dmg, entities::Mob* source,
                          const entities::HeroHitInfo& info) override;
  void area_damage_mobs(glm::vec3 pos, double r, double dmg, int peer) override;
  // Takes the hazard itself, where World::hazard_damage takes a team and a peer number after the
  // same position, radius, damage and knockback values. The two signatures do not match one to
  // one.
  void hazard_damage(entities::Hazard& hz, glm::vec3 pos, double r, double dmg, double kb) override;

  void mob_hit_target(entities::Mob& m, entities::Ent& target, double dmg, const entities::HeroHitInfo& info) override;
  void mob_shoot(entities::Mob& m, entities::Ent& target, const std::string& kind, double dmg) override;
  void spawn_proj_dir(entities::Mob& m, const std::string& kind, glm::vec3 start, glm::vec3 dir, double speed,
                      double dmg) override;
  void mob_throw(entities::Mob& m, glm::vec3 target, const std::string& kind) override;
  void mob_explode(entities::Mob& m, double radius, double dmg) override;
  void mob_teleport(entities::Mob& m, glm::vec3 pos) override;
  void mob_action(entities::Mob& m, const std::string& action) override;

  int spawn_proj(const std::string& kind, glm::vec3 start, glm::vec3 vel, int team,
                 const entities::ProjOptions& opts) override;
  void proj_check(entities::Proj& p, glm::vec3 step) override;
  void proj_landed(entities::Proj& p) override;
  void proj_end(entities::Proj& p, glm::vec3 pos, bool hit) override;
  void drop_proj(int id) override;
  int spawn_hazard(const std::string& type, glm::vec3 pos, const entities::HazardParams& params) override;
  void drop_hazard(int id) override;
  void broadcast_fx(const std::string& kind, glm::vec3 pos, const entities::FxData& data) override;

  entities::Pickup* spawn_local_pickup(const std::string& kind, glm::vec3 pos, const entities::PickupData& data) override;
  void collect_pickup(entities::Pickup& p) override;

  void on_local_hurt(double frac) override;
  void on_local_downed(entities::Hero& h) override;
  void toast(const std::string& text, engine::Color col) override;
  void cam_shake(double a) override;
  void vibrate(int ms) override;
  glm::vec3 screen_to_world_dir(glm::vec2 mv) const override;

 private:
  // Not owned: World holds this adapter in a unique_ptr, so the adapter goes away with the World
  // it refers to. A const method here can still change World, because constness does not pass
  // through a reference member; const promises only that the adapter itself stays the same. The
  // reference cannot be pointed at another World, so each session needs its own adapter.
  World& _w;
};

}  // namespace session
