// Stand-ins for the hero and the creature until their own classes arrive: plain scene nodes
// carrying exactly what the session core, its messaging and the snapshot read and write. The
// hero and creature work replaces them (add_hero, the hero handlers, the creature table).
#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "core/net/player_info.h"
#include "engine/scene/node3d.h"

namespace session {

inline constexpr int TEAM_HERO = 0, TEAM_ENEMY = 1, TEAM_ALLY = 2;

// A hero-team body with its player's look; the remote copies follow the owner's state messages.
struct BareHero : engine::Node3D {
  BareHero(int peer, core::net::HeroLook look, bool is_local)
      : engine::Node3D("Hero"), peer(peer), look(std::move(look)), is_local(is_local) {}
  int peer;
  core::net::HeroLook look;
  bool is_local;
  int team = TEAM_HERO;
  float hp = 20.0f, max_hp = 20.0f;
  float yaw = 0.0f;
  int anim = 0;
  bool downed = false;
  double roll_t = -1.0;
  glm::vec3 net_pos{0.0f};

  int slot() const { return look.slot < 0 ? 0 : look.slot; }
  void apply_net_state(glm::vec3 p, float y, int a, float h, float mh) {
    net_pos = p;
    yaw = y;
    anim = a;
    hp = h;
    max_hp = mh;
  }
  void refresh_look(const core::net::HeroLook& lk) { look = lk; }
};

// A creature as far as the snapshot goes: the host writes these fields, clients follow them.
struct BareMob : engine::Node3D {
  explicit BareMob(int id) : engine::Node3D("Mob"), id(id) {}
  int id;
  float yaw = 0.0f;
  uint8_t state = 0;
  float hp = 10.0f, max_hp = 10.0f;
  uint8_t status = 0;  // status bit mask: 1 burn, 2 slow, 4 stun, 16 charmed, 64 buff
  int team = TEAM_ENEMY, orig_team = TEAM_ENEMY;
  bool dead = false;

  void apply_snap(glm::vec3 p, float y, uint8_t st, float ratio, uint8_t bits) {
    set_position(p);
    yaw = y;
    state = st;
    hp = ratio * max_hp;
    status = bits;
  }
};

}  // namespace session
