// What every device shows of a creature: its reaction to damage (flash, head bar, knockback,
// a broken windup on the host) and the mob actions the behaviours announce, as one table.
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "core/data/creatures.h"
#include "engine/rng.h"
#include "entities/fx/fx.h"
#include "entities/mob/mob.h"
#include "entities/session.h"

namespace entities {

namespace {

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// One announced action: its sound (volume in dB) and particles; "fuse", "boom" and "slam" also
// change the creature (show_action).
struct MobActionRow {
  std::string_view name;
  std::string_view sound;
  double db;
  std::optional<engine::Color> magic;  // magic particles, 12 of them
  bool heal;
  double shake;
};

constexpr engine::Color CAST_COL{0.8f, 0.5f, 1.0f};
constexpr engine::Color WARD_COL{0.3f, 0.9f, 1.0f};

const std::array<MobActionRow, 9>& actions() {
  static const std::array<MobActionRow, 9> table{{
      {"windup", "grunt", -6.0, std::nullopt, false, 0.0},
      {"aim", "bow_draw", -6.0, std::nullopt, false, 0.0},
      {"fuse", "fuse", 0.0, std::nullopt, false, 0.0},
      {"cast", "magic", 0.0, CAST_COL, false, 0.0},
      {"summon", "magic", 0.0, CAST_COL, false, 0.0},
      {"drink", "", 0.0, std::nullopt, true, 0.0},
      {"roar", "roar", 0.0, std::nullopt, false, 0.6},
      {"boom", "roar", -4.0, WARD_COL, false, 0.0},
      {"slam", "magic", -4.0, WARD_COL, false, 0.0},
  }};
  return table;
}

}  // namespace

void Mob::on_damaged(double amount, glm::vec3 from, double kb_factor) {
  if (!std::isfinite(amount)) return;
  // 1. flash and bar
  set_flash(engine::Color(1.0f, 0.15f, 0.1f));
  show_hp();
  // 2. knockback; the heavy ones slide less, bosses stand
  if (kb_factor > 0 && std::isfinite(kb_factor) && !is_boss() && finite(from)) {
    const glm::vec3 at = position();
    glm::vec3 v(at.x - from.x, 0.0f, at.z - from.z);
    const float len = std::hypot(v.x, v.z);
    if (len > 0.01f) {
      const double resist = (kind == "iron_golem" || kind == "gaunter") ? 0.3 : 1.0;
      kb = v / len * float(kb_factor * 5.0 * resist);
    }
  }
  // 3. a quarter of hits break a windup; decided on the host only, else the snapshot would bring
  // the windup back and its pose would start over
  if (auth && state == S_WINDUP && !is_boss() && !is_powerful() && world->rng().F() < 0.25) state = S_IDLE;
}

void Mob::show_action(const std::string& action) {
  const MobActionRow* row = nullptr;
  for (const MobActionRow& r : actions())
    if (r.name == action) row = &r;
  if (!row) return;
  const glm::vec3 at = position();
  if (!row->sound.empty()) world->play_sound(row->sound, at, row->db);
  if (FX* fx = world->fx()) {
    if (row->magic) fx->magic(at, *row->magic, 12);
    if (row->heal) fx->heal(at);
  }
  if (row->shake > 0) world->cam_shake(row->shake);
  if (action == "fuse" && !auth) {
    // The client poses the fuse until the snapshot carries it too.
    state = net_state = S_FUSE;
    st_t = 0;
  }
  if (action == "boom" || action == "slam") wcast = action;
}

}  // namespace entities
