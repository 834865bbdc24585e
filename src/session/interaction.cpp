// Props in play: the host opens, breaks and closes them and tells every device; each device
// shows the change, blocks or frees the level's cells, and chooses the prop its own hero may use.
#include <cmath>

#include "engine/log.h"
#include "entities/fx/fx.h"
#include "entities/hero/hero.h"
#include "entities/hero_input.h"
#include "entities/mob/mob.h"
#include "entities/prop/prop.h"
#include "entities/session.h"
#include "session/world.h"
#include "world/prop_plan.h"

namespace session {

namespace {

// Height is ignored: points 3 apart in x and 4 in z are 5 apart whatever their y.
float flat_dist(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

bool finite(glm::vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// A cell from the wire: [x, z] integers or a 2-vector of whole numbers; false for anything else.
bool read_cell(const engine::net::Value& v, glm::ivec2& out) {
  using engine::net::Type;
  double x = 0, z = 0;
  if (v.is(Type::Vec2)) {
    x = v.as_vec2().x;
    z = v.as_vec2().y;
  } else if (v.is(Type::List) && v.list().size() == 2 && v.list()[0].is_number() && v.list()[1].is_number()) {
    x = v.list()[0].as_float();
    z = v.list()[1].as_float();
  } else {
    return false;
  }
  // The finite test is needed because floor of infinity equals infinity and would pass as whole.
  // 2.0 is accepted, 2.5 is not.
  if (!std::isfinite(x) || !std::isfinite(z) || x != std::floor(x) || z != std::floor(z)) return false;
  // Bounded before the cast, since converting a double outside the range of int is undefined.
  if (std::fabs(x) > 1e6 || std::fabs(z) > 1e6) return false;
  out = {int(x), int(z)};
  return true;
}

}  // namespace

// ---- host ----

void World::rq_interact(int sender, int prop_id) {
  // Host side of do_interact. The request is judged again from the host's own state, and one that
  // doesn't qualify changes nothing.
  if (!is_host()) return;
  entities::Prop* pr = prop(prop_id);
  // Camp chests are refused here because do_interact opens them on the player's own device.
  if (!pr || pr->opened || pr->sub == "camp") return;
  if (pr->type != "chest" && pr->type != "cage") return;
  // The sender's hero must stand by the prop, as far as the host last saw it.
  entities::Hero* h = heroes.get(sender);
  const glm::vec3 at = pr->position();
  // Horizontal and vertical reach are tested separately, so a hero directly above or below on
  // another floor is refused. The slack allows for the host's view of the hero lagging behind the
  // sender's.
  if (!h || flat_dist(h->position(), at) > pr->radius + INTERACT_SLACK ||
      std::fabs(h->position().y - at.y) > INTERACT_HEIGHT) {
    host_log().note("interaction with prop " + std::to_string(prop_id) + " from peer " + std::to_string(sender) +
                    " out of reach: dropped");
    return;
  }
  if (pr->type == "chest") {
    // The open state goes out before the loot event, so devices are told of the opened chest
    // first.
    bcast("ev_prop", {prop_id, 1});
    bcast("ev_chest_loot", {prop_id});
    if (interaction_seen) interaction_seen("chest", prop_id);
    on_chest(prop_id);
  } else {
    bcast("ev_prop", {prop_id, 1});
    if (interaction_seen) interaction_seen("rescue", prop_id);
    on_rescue(prop_id);
  }
}

void World::_open_secret(int prop_id) {
  entities::Prop* pr = prop(prop_id);
  if (!is_host() || !pr || pr->opened) return;
  // Marked before the broadcast so that a second shot meeting the wall is turned away at once and
  // the event is not sent twice.
  pr->opened = true;
  bcast("ev_prop", {prop_id, 1});
}

void World::_break_prop(int prop_id) {
  entities::Prop* pr = prop(prop_id);
  if (!is_host() || !pr || pr->opened) return;
  // Set at once for the same reason as in _open_secret; here a second pass would also announce the
  // loot twice.
  pr->opened = true;
  bcast("ev_prop", {prop_id, 1});
  bcast("ev_break_loot", {prop_id});
}

// ---- every device ----

void World::ev_prop(int id, int state) {
  entities::Prop* pr = prop(id);
  if (!pr) {
    net_log().dropf("ev_prop %d: no such prop, dropped", id);
    return;
  }
  const bool open = state == 1;
  // The host marked it opened when it decided; the look and the cells follow the event.
  const bool was_shown_open = pr->type == "gate" || pr->type == "secret_wall" ? !pr->shown : false;
  // pr->shown is read above, before this call can change the look. That earlier value tells a
  // first opening from a repeated event.
  pr->set_open(open);
  // A broken prop gives back the cell it blocked.
  if (pr->type == "breakable" && open) _prop_block(*pr, false);
  // held means the wall still blocks its cells. Clearing it below makes a repeated event release
  // nothing and replay neither the explosion nor the message.
  if (pr->type == "secret_wall" && open && !was_shown_open && pr->held) {
    for (glm::ivec2 c : pr->cells) cell_blocks.release(lv, c.x, c.y);
    pr->held = false;
    secret_open[pr->room] = true;
    const glm::vec3 at = pr->position();
    if (fx) fx->explosion(at, 2.0f);
    if (hud) hud->toast("비밀 장소를 찾았어요!", engine::Color(1.0f, 0.9f, 0.4f), true);
    api().play_sound("victory_short", std::nullopt, 0.0);
  }
  if (pr->type == "gate") _gate_cells(*pr, !open);
}

void World::_gate_cells(entities::Prop& gate, bool block) {
  if (block == gate.held) return;  // a gate holds its cells once
  for (glm::ivec2 c : gate.cells) cell_blocks.set(lv, c.x, c.y, block);
  // Must follow the change to the cells, as it is what turns a repeated call into a no-op.
  gate.held = block;
  // Opening cannot trap anyone, so only closing goes on to move heroes and creatures.
  if (!block) return;
  // A downed hero is moved off the bars too, or it would lie inside the gate out of reach.
  if (local_hero) {
    const glm::vec3 p = local_hero->position();
    // Each device moves only its own hero; the host moves the creatures below.
    if (!lv.circle_ok(p.x, p.z, float(local_hero->radius), p.y)) local_hero->set_position(_room_spot(p, local_hero->radius));
  }
  if (!is_host()) return;
  for (int id : mobs.ids()) {
    entities::Mob* m = mobs.get(id);
    if (!m || !m->is_alive()) continue;
    const glm::vec3 p = m->position();
    // The overlap test uses the full radius but the search for a new spot only 0.8 of it, so a
    // creature of radius 0.5 is placed with 0.4.
    if (!lv.circle_ok(p.x, p.z, float(m->radius), p.y)) m->set_position(lv.free_spot(p, float(0.8 * m->radius)));
  }
}

// Closes or opens a gate, building it first if this device has none under that id. An existing
// gate keeps the cells it was built with; the ones in the event matter only for a new one.
void World::ev_gate(int id, const Args& cells_in, bool close) {
  std::vector<glm::ivec2> cells;
  // An oversized list is not refused: the loop reads the first MAX_GATE_CELLS entries and the rest
  // count as dropped in the log.
  bool bad = cells_in.size() > MAX_GATE_CELLS;
  for (std::size_t i = 0; i < cells_in.size() && i < MAX_GATE_CELLS; ++i) {
    glm::ivec2 c;
    if (read_cell(cells_in[i], c) && lv.in_grid(c.x, c.y)) cells.push_back(c);
    else bad = true;
  }
  if (bad) net_log().dropf("ev_gate %d: %zu of %zu cells dropped (outside the level or malformed)", id,
                         cells_in.size() - cells.size(), cells_in.size());
  entities::Prop* g = prop(id);
  if (!g) {
    // With no usable cell the gate is placed at cell (0, 0) and holds no cells.
    const glm::ivec2 c0 = cells.empty() ? glm::ivec2(0) : cells.front();
    float f = lv.floor_at(c0.x, c0.y);
    // The marker for a missing floor must not be used as a height, so the gate stands at 0
    // instead.
    if (f == world::LevelData::NO_FLOOR) f = 0.0f;
    g = _add_prop(id, "gate", {c0.x + 0.5f, f, c0.y + 0.5f}, entities::PropData{"", cells, -1});
  }
  // The id may belong to a prop of another kind, which must not be handled as a gate.
  if (g->type != "gate") return;
  g->set_open(!close);
  _gate_cells(*g, close);
  if (close) api().play_sound("gate", g->position(), 0.0);
}

void World::ev_add_prop(int id, const std::string& type, glm::vec3 pos, const engine::net::Value& data) {
  // A repeated event neither replaces the prop nor blocks its cell a second time.
  if (props.has(id)) return;
  if (!finite(pos)) {
    net_log().dropf("ev_add_prop %d: position not finite, dropped", id);
    return;
  }
  entities::PropData d;
  if (data.is(engine::net::Type::StrMap)) {
    d.sub = data["sub"].as_str("");
    d.room = int(data["room"].as_int(-1));
    if (data["cells"].is(engine::net::Type::List))
      for (const auto& v : data["cells"].list()) {
        glm::ivec2 c;
        // Malformed, outside or surplus cells are skipped one by one; the prop is still added with
        // those that remain.
        if (d.cells.size() < MAX_GATE_CELLS && read_cell(v, c) && lv.in_grid(c.x, c.y)) d.cells.push_back(c);
      }
  } else if (!data.is_nil()) {
    net_log().dropf("ev_add_prop %d: prop data is not a map, defaults used", id);
  }
  if (!entities::Prop::known_type(type)) net_log().dropf("ev_add_prop %d: unknown type, nothing built", id);
  entities::Prop* pr = _add_prop(id, type, pos, d);
  if (world::prop_blocks_cell(type)) _prop_block(*pr, true);
  if (fx) fx->sparkle(pos, {1.0f, 0.9f, 0.4f}, 20);
}

// ---- the local hero's choice ----

void World::_local_interactions(double dt) {
  // Cleared every call, so no target lingers after the hero walks away, goes down or disappears.
  interact_target = 0;
  if (!local_hero) return;
  // A downed hero is offered nothing, and the return also skips _ally_revive.
  if (local_hero->downed) {
    if (hud) hud->set_interact("", 0);
    return;
  }
  const glm::vec3 hp = local_hero->position();
  entities::Prop* best = nullptr;
  float best_d = 0.0f;
  // IdTable::each is allowed here because the callback only compares. The interaction, which may
  // change props, waits until the walk is over.
  props.each([&](int, engine::Node3D* n) {
    auto* pr = static_cast<entities::Prop*>(n);
    const std::string text = pr->interact_text();
    if (text.empty()) return;
    const float d = flat_dist(hp, pr->position());
    // Props without a prompt text were skipped above. At equal distance the one added first stays
    // chosen.
    if (d < pr->radius && (!best || d < best_d)) {
      best = pr;
      best_d = d;
    }
  });
  // Runs whether or not a prop is in reach.
  _ally_revive(dt);
  if (best) interact_target = best->id;
  if (hud) hud->set_interact(best ? best->interact_text() : "", best ? best->id : 0);
  // Reacts to the press itself and acts on the same prop whose prompt was just shown.
  if (best && controls && controls->just("interact")) do_interact(*best);
}

void World::do_interact(entities::Prop& pr) {
  if (pr.type == "chest" || pr.type == "cage") {
    if (pr.sub == "camp") {
      if (pr.opened) return;
      pr.set_open(true);
      // Called directly instead of broadcast, so a camp chest gives its loot on this device only.
      ev_chest_loot(pr.id);
      return;
    }
    // Nothing is opened here; the change comes back as ev_prop if the host accepts.
    to_host("rq_interact", {my_id(), pr.id});
  } else if (pr.type == "map_table") {
    // Only the host gets the mission screen; other players see a message.
    if (is_host()) open_screen("mission");
    else toast("방장이 미션을 고를 수 있어요!", engine::Color(1.0f, 0.9f, 0.6f));
  } else if (pr.type == "npc") {
    if (pr.sub == "blacksmith") open_screen("shop_blacksmith");
    else if (pr.sub == "trader") open_screen("shop_trader");
    else if (pr.sub == "wolf_pet") {
      if (fx) fx->heal(pr.position() + glm::vec3(0, 0.5f, 0));
      api().play_sound("pet", pr.position(), 0.0);
    }
  }
}

}  // namespace session
