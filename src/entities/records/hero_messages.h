// The records a hero sends about itself: the state message (20 a second, unreliable) and the
// effect message (reliable; "swing", "roll", "artifact"). The session puts them on the wire.
#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "engine/color.h"

namespace entities {

// Animation codes carried by the state message; 2 is unused (swings travel as effect messages).
enum AnimCode : int {
  ANIM_IDLE = 0,
  ANIM_WALK = 1,
  ANIM_AIM = 3,
  ANIM_ROLL = 4,
  ANIM_DOWNED = 5,
  ANIM_CHEER = 6,
  ANIM_DRINK = 7,
};

struct HeroState {
  int pid = 0;
  glm::vec3 p{0.0f};
  double y = 0;     // yaw, radians
  int anim = ANIM_IDLE;
  double h = 0;     // hit points
  double mh = 0;    // maximum hit points
};

// Data of an effect message. Only the fields of its `what` matter:
// "swing": k, d, fin, a, r, c; "roll": nothing; "artifact": id.
struct HeroFx {
  std::string k = "slash";     // swing animation kind
  double d = 0.3;              // swing duration, seconds
  bool fin = false;            // finisher
  double a = 120;              // arc, degrees
  double r = 2.8;              // reach
  engine::Color c{0.85f, 0.92f, 1.0f};  // trail colour
  std::string id;              // artifact id
};

}  // namespace entities
