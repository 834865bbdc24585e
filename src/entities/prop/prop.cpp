/*
 * Runs a prop's life after the session creates it: setup copies the data and builds the model,
 * set_open switches its state and plays the one-off effects, and process moves whatever is
 * animated each frame. The two meet in shared fields: set_open only sets opened or cheer_t, and
 * process then swings the lid or plays the prisoner's farewell. Without a session or its effects
 * object, state and poses still change but nothing is spawned.
 */
#include "entities/prop/prop.h"

#include <algorithm>
#include <cmath>

#include "art/box_model.h"
#include "engine/rng.h"
#include "entities/fx/fx.h"
#include "entities/session.h"

namespace entities {

namespace {
const engine::Color GOLD{1.0f, 0.9f, 0.4f};
}

bool Prop::known_type(const std::string& t) {
  static const char* const TYPES[] = {"chest", "cage", "brew", "gate", "secret_wall", "map_table", "npc", "campfire",
                                      "breakable"};
  for (const char* k : TYPES)
    if (t == k) return true;
  return false;
}

// Zero means the type has no reach of its own; a type missing from this chain gets UNKNOWN_RADIUS,
// so a new one needs an entry here as well as in known_type.
double Prop::radius_of(const std::string& t) {
  if (t == "chest") return 2.3;
  if (t == "cage") return 2.0;
  if (t == "brew") return 1.2;
  if (t == "map_table") return 3.0;
  if (t == "npc") return 2.8;
  if (t == "gate" || t == "secret_wall" || t == "campfire" || t == "breakable") return 0.0;
  return UNKNOWN_RADIUS;
}

void Prop::setup(Session* w, int pid, const std::string& t, glm::vec3 p, const PropData& data) {
  world = w;
  id = pid;
  type = t;
  sub = data.sub;
  cells = data.cells;
  room = data.room;
  radius = radius_of(t);
  if (t == "brew") hp = max_hp = 60;
  set_name("Prop" + std::to_string(pid));
  set_position(p);
  // Facing: chests and breakables turn by each device's own draw (they need not agree).
  if (w && t == "chest") set_rotation({0.0f, float(M_PI / 4 + w->cosmetic_rng().R(-0.25, 0.25)), 0.0f});
  if (w && t == "breakable") set_rotation({0.0f, float(w->cosmetic_rng().R(0.0, 2.0 * M_PI)), 0.0f});
  if (t == "npc") set_rotation({0.0f, float(M_PI / 4), 0.0f});
  // Must come last: the builders read type, sub, cells and the position, which gates and secret
  // walls subtract from level coordinates.
  _build_model();
}

std::string Prop::interact_text() const {
  if (type == "chest") return opened ? "" : "상자 열기";
  if (type == "cage") return opened ? "" : "구해 주기";
  if (type == "map_table") return "미션 고르기";
  if (type == "npc") {
    if (sub == "blacksmith") return "대장장이와 거래";
    if (sub == "trader") return "상인과 거래";
    if (sub == "wolf_pet") return "쓰다듬기";
  }
  return "";
}

void Prop::_show(bool v) {
  shown = v;
  set_visible(v);
}

// Gates and secret walls follow v both ways, hidden while open. The other types act only on true,
// and a broken brew or breakable is hidden, not deleted.
void Prop::set_open(bool v) {
  opened = v;
  FX* fx = world ? world->fx() : nullptr;
  const glm::vec3 at = position();
  if (type == "gate" || type == "secret_wall") {
    _show(!v);
    return;
  }
  if (!v) return;  // a chest, cage, brew or breakable told to close only forgets it was open
  if (type == "chest") {
    if (fx) fx->sparkle(at + glm::vec3(0, 0.6f, 0), GOLD, 14);
  } else if (type == "cage") {
    if (bars) bars->set_visible(false);
    if (fx) fx->sparkle(at + glm::vec3(0, 1.0f, 0), {1.0f, 1.0f, 0.6f}, 16);
    // Leaving -1 starts the cheer that process counts up.
    cheer_t = 0;
  } else if (type == "brew") {
    if (fx) fx->explosion(at, 2.0f);
    _show(false);
  } else if (type == "breakable") {
    engine::Color c{0.6f, 0.42f, 0.25f};
    if (sub == "pot") c = {0.75f, 0.4f, 0.2f};
    if (sub == "urn") c = {0.9f, 0.8f, 0.55f};
    const engine::Color dark{c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, c.a};
    if (fx) fx->burst(at + glm::vec3(0, 0.4f, 0), c, 14, 3.5f, 0.13f, 0.6f, 9.0f, 1.0f, dark);
    if (world) world->play_sound("break", at, 0.0);
    _show(false);
  }
}

void Prop::process(double delta) {
  anim_t += delta;
  FX* fx = world ? world->fx() : nullptr;
  const glm::vec3 at = position();
  if (type == "chest" && opened) {
    // With delta = 0.05 the lid closes 0.4 of the gap: 0, -0.64, -1.024. The cap of 1 stops a long
    // frame from swinging it past LID_OPEN.
    lid_angle += (LID_OPEN - lid_angle) * std::min(1.0, LID_RATE * delta);
    if (lid) lid->set_rotation({float(lid_angle), 0.0f, 0.0f});
  } else if (type == "npc") {
    _pose_character();
  } else if (type == "cage" && cheer_t >= 0 && !prisoner_gone) {
    cheer_t += delta;
    if (npc) {
      const float wave = float(0.3 * std::sin(12 * cheer_t));
      npc->rot("arm_r", {-2.8f + wave, 0.0f, 0.2f});
      npc->rot("arm_l", {-2.8f - wave, 0.0f, -0.2f});
    }
    // prisoner_gone ends this branch for good, so the poof plays once.
    if (cheer_t >= CHEER_TIME) {
      prisoner_gone = true;
      if (fx) fx->poof(at + glm::vec3(0, 1.0f, 0), 12);
      if (npc) npc->set_visible(false);
    }
  } else if (type == "campfire" && fx && world) {
    engine::Rng& r = world->cosmetic_rng();
    // Scaling the threshold by delta ties the number of flames to elapsed time, not to the frame
    // rate; one call adds at most one.
    if (r.F() < 14 * delta) fx->fire(at - glm::vec3(0, 0.1f, 0), 1);
    if (r.F() < 3 * delta)
      fx->spawn(at + glm::vec3(r.R(-0.2, 0.2), 1.2, r.R(-0.2, 0.2)), {0, 1.2f, 0}, {0.3f, 0.3f, 0.32f}, 1.6f, 0.2f,
                -0.2f);
  } else if (type == "brew" && !opened && fx && world) {
    engine::Rng& r = world->cosmetic_rng();
    if (r.F() < 4 * delta)
      fx->spawn(at + glm::vec3(r.R(-0.4, 0.4), 1.1, r.R(-0.4, 0.4)), {0, 1.0f, 0}, {0.5f, 1.0f, 0.3f}, 0.8f, 0.12f,
                -0.3f);
  }
}

}  // namespace entities
