// The mission director: waking, ambushes and waves, the final room, the reward and the objective.
#include "session/director/mission_director.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "core/data/creatures.h"
#include "core/data/difficulties.h"
#include "core/data/missions.h"
#include "core/profile/profile.h"
#include "engine/color.h"
#include "entities/hero/hero.h"
#include "entities/mob/mob.h"
#include "entities/prop/prop.h"
#include "entities/records/hit_info.h"
#include "entities/records/spawn_records.h"
#include "entities/session.h"
#include "session/wire_records.h"
#include "session/world.h"

namespace session {

namespace {

constexpr double TAU = 6.283185307179586;
// Indexed by the clamped difficulty, so the two lowest levels never enchant a creature and a fifth
// level would need a fifth entry.
constexpr double ENCH_CHANCE[4] = {0.0, 0.0, 0.04, 0.09};

float flat_dist(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// -1 stands for a point off the grid or a level without a room map. all_inside compares the result
// with a real room id, so such a hero counts as outside.
int room_under(const world::LevelData& lv, glm::vec3 p) {
  const int x = world::LevelData::col(p.x), z = world::LevelData::col(p.z);
  if (!lv.in_grid(x, z) || lv.room_of.empty()) return -1;
  return lv.room_of[std::size_t(lv.ci(x, z))];
}

std::string waves(int wave, int max) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "물결 %d/%d", wave, max);
  return buf;
}

}  // namespace

// The cast gives null both when the session has no director and when its director is of another
// class, such as ArenaDirector, so callers must test the result.
Director* mission_director(World& w) { return dynamic_cast<Director*>(w.director); }

// ---- set-up ----

void Director::setup(World& session) {
  w = &session;
  // A null m is the idle mark: update, the prop hooks and _update_objective all return on it. It
  // is cleared first so that a camp session leaves here idle.
  m = nullptr;
  if (w->kind == "camp" || !w->mission) return;  // idle
  m = &*w->mission;
  goal = m->goal.empty() ? "explore" : std::string(m->goal);
  goal_n = m->goal_n;
  const int players = std::max(1, int(w->heroes.size()));
  double enemy = w->profile().par_float("enemy_mult", 1.0);
  // Zero is let through on purpose of the range test: group_count still makes one creature per
  // group. A negative or non-finite setting counts as 1.
  if (!std::isfinite(enemy) || enemy < 0.0) enemy = 1.0;
  // Each player after the first adds a quarter. With the other two factors at 1, three players
  // give 1.5, so a group of 4 becomes 6.
  count_mult = core::data::difficulty(w->diff).count * enemy * (1.0 + 0.25 * (players - 1));
  ench_chance = ENCH_CHANCE[core::data::clamp_difficulty(w->diff)];

  for (const world::Room& r : w->lv.rooms) {
    room_state[r.id] = DORMANT;
    if (r.kind == "start" || r.kind == "normal" || r.kind == "final") path_rooms.push_back(r.id);
  }
  // The last path room in level order is the final one, whatever its kind, so the order of
  // lv.rooms matters here.
  final_room = path_rooms.empty() ? -1 : path_rooms.back();
  w->final_room = final_room;
  if (!path_rooms.empty()) room_state[path_rooms.front()] = CLEARED;

  // Ambushes: the generator's battle rooms, else two normal rooms along the path. The final room
  // never is one: its fight is its own.
  const int n = int(path_rooms.size());
  for (int i = 0; i < n; ++i) {
    const world::Room* r = _room(path_rooms[std::size_t(i)]);
    if (r && r->arena && r->id != final_room) arenas[r->id] = Ambush{};
  }
  if (arenas.empty()) {
    for (double share : {0.4, 0.7}) {
      // With 8 path rooms the shares pick indexes 3 and 5. With 3 rooms they pick 1 and 2, and 2
      // is dropped by the next line because it is the final room.
      const int i = int(share * n);
      if (i <= 0 || i >= n - 1) continue;
      const world::Room* r = _room(path_rooms[std::size_t(i)]);
      if (r && r->kind == "normal") arenas.emplace(r->id, Ambush{});  // the same index twice: one
    }
  }
  // A goal of no props (never in the table) must not shut the final room for good.
  final_ready = goal == "explore" || goal_done >= goal_n;
  // During the build the session takes no calls yet; the first frame's refresh then finds the
  // objective empty and sends it.
  if (w->ready_done) _update_objective(true);
}

// ---- queries ----

const world::Room* Director::_room(int id) const {
  if (!w) return nullptr;
  const auto& rooms = w->lv.rooms;
  // Quick path for levels whose room ids equal their positions; the id is compared as well, so
  // other numberings fall through to the search.
  if (id >= 0 && id < int(rooms.size()) && rooms[std::size_t(id)].id == id) return &rooms[std::size_t(id)];
  for (const world::Room& r : rooms)
    if (r.id == id) return &r;
  return nullptr;
}

std::string Director::_sub() const { return m ? std::string(m->name.view()) : std::string(); }

entities::Mob* Director::boss_mob() const { return w && boss ? w->mobs.get(boss) : nullptr; }

int Director::path_index(int room_id) const {
  const auto it = std::find(path_rooms.begin(), path_rooms.end(), room_id);
  return it == path_rooms.end() ? -1 : int(it - path_rooms.begin());
}

int Director::group_size(int room_id) const {
  const world::Room* r = _room(room_id);
  if (r && r->kind == "secret") return 3;
  const int i = path_index(room_id);
  // Path index 1 gives 4 creatures, index 4 gives 7, and from index 5 on the size stays at 8.
  return 3 + std::min(i < 0 ? 2 : i, 5);
}

// With count_mult 1.25 a group of 6 is 7.5 and becomes 8, while a group of 5 is 6.25 and becomes
// 6.
int Director::group_count(int n) const { return std::max(1, int(std::round(n * count_mult))); }

bool Director::all_inside(int room_id) const {
  const std::vector<entities::Hero*> living = w->living_heroes();
  // Without this test the loop below would pass on an empty list and a gate could shut with nobody
  // alive inside.
  if (living.empty()) return false;
  for (const entities::Hero* h : living)
    if (room_under(w->lv, h->position()) != room_id) return false;
  return true;
}

bool Director::all_dead(int room_id) const {
  const auto it = room_mobs.find(room_id);
  // A room with no list, an empty list or only freed creatures counts as dead, so a group that
  // spawned nothing cannot stall its room.
  if (it == room_mobs.end()) return true;
  for (int id : it->second) {
    const entities::Mob* mb = w->mobs.get(id);
    if (mb && mb->is_alive()) return false;
  }
  return true;
}

// ---- every frame ----

void Director::update(double dt) {
  if (!w || !m || w->mission_over) return;
  // 1. the refresh countdown
  obj_t -= dt;
  // 2. waking, in room order
  const std::vector<entities::Hero*> living = w->living_heroes();
  for (const world::Room& r : w->lv.rooms) {
    if (room_state[r.id] != DORMANT) continue;
    if (r.id == final_room && !final_ready) continue;
    if (r.kind == "secret" && !r.doorways.empty()) {
      // A secret room with doorways sleeps until its entry in secret_open is true, however near a
      // hero stands. One without doorways wakes by distance alone.
      const auto open = w->secret_open.find(r.id);
      if (open == w->secret_open.end() || !open->second) continue;
    }
    // A room with radii 5 and 8 wakes at 11.5 from its centre. Height is tested apart, so a hero
    // far above or below does not wake it.
    const double reach = std::max(r.rx, r.rz) + WAKE_MARGIN;
    for (const entities::Hero* h : living) {
      const glm::vec3 p = h->position();
      if (flat_dist(p, r.center) <= reach && std::fabs(p.y - r.center.y) <= WAKE_HEIGHT) {
        _activate(r);
        break;
      }
    }
  }
  // 3. ambushes: the gate once everybody is in, then the waves, then the clearing
  for (auto& [rid, a] : arenas) {
    // A boss fight puts the final room into arenas too, but _final_step runs that gate; handled
    // here, it would be marked cleared and the fight would lose its steps.
    if (rid == final_room || room_state[rid] != ACTIVE) continue;
    if (!a.closed && a.wave >= 1 && all_inside(rid)) _close_gate(rid, a);
    // The room's list keeps the creatures of earlier waves as well, so the next wave waits for
    // every one of them. It does not wait for the gate.
    if (!all_dead(rid)) continue;
    const world::Room* r = _room(rid);
    const glm::vec3 c = r ? r->center : glm::vec3(0.0f);
    // _activate already set wave to 1, so with max 2 the first clearing spawns wave 2 and the
    // second one ends the ambush.
    if (a.wave < a.max) {
      a.wave += 1;
      _spawn_group(rid, group_size(rid) + 1, true);
      _objective("적들을 물리치세요!", waves(a.wave, a.max), c);
    } else {
      // Must come before the forced objective update below, which returns early while any ambush
      // room is still active.
      room_state[rid] = CLEARED;
      if (a.gate) w->bcast("ev_prop", {a.gate, 1});
      entities::FxData d;
      d.r = 6.0;
      d.c = engine::Color(1.0f, 0.9f, 0.4f, 0.9f);
      w->broadcast_fx("ring", c, d);
      _update_objective(true);
    }
  }
  // 4. ordinary rooms clear when their creatures are all dead
  for (auto& [rid, state] : room_state)
    if (state == ACTIVE && rid != final_room && !arenas.count(rid) && all_dead(rid)) state = CLEARED;
  // 5. the final room
  if (final_room >= 0 && room_state[final_room] == ACTIVE) _final_step();
  // 6. the end, 3.5 s after the reward chest opened
  if (end_t >= 0.0) {
    end_t -= dt;
    // The timer is now negative, which is also its "not running" value, so the mission is ended
    // once.
    if (end_t < 0.0) w->end_mission(true);
  }
  // 7. the unforced refresh, at most once a second
  if (obj_t <= 0.0) {
    obj_t = REFRESH;
    _update_objective(false);
  }
}

void Director::_activate(const world::Room& r) {
  room_state[r.id] = ACTIVE;
  room_mobs[r.id].clear();
  const int i = path_index(r.id);  // secret rooms are off the path: the checkpoint stays
  // The checkpoint only moves forward: waking a room that was passed by earlier leaves it at the
  // furthest one.
  if (i > furthest) {
    furthest = i;
    w->set_checkpoint(r.center);
  }
  if (r.id == final_room) {
    _start_final();
    return;
  }
  auto amb = arenas.find(r.id);
  if (amb != arenas.end()) {
    amb->second.wave = 1;
    _spawn_group(r.id, group_size(r.id) + 1, true);
    _objective("매복이다! 적들을 물리치세요!", waves(1, amb->second.max), r.center);
    w->api().play_sound("horn", std::nullopt, 0.0);
    return;
  }
  _spawn_group(r.id, group_size(r.id), false);
}

void Director::_close_gate(int room_id, Ambush& a) {
  // Set even when there are no doorways to shut; otherwise update would try again every frame. The
  // gate id then stays 0 and no opening is sent later.
  a.closed = true;
  const world::Room* r = _room(room_id);
  if (!r || r->doorways.empty()) return;
  a.gate = w->new_id();
  engine::net::List cells;
  for (glm::ivec2 c : r->doorways) cells.push_back(engine::net::List{c.x, c.y});
  w->bcast("ev_gate", {a.gate, cells, true});
  entities::FxData d;
  d.c = engine::Color(0.7f, 0.4f, 1.0f);
  w->broadcast_fx("magic", r->center, d);
}

std::string Director::_pick_kind() {
  double sum = 0.0;
  for (const core::data::MobWeight& e : m->mobs) sum += e.weight;
  // With weights 3 and 1, a draw of 0.5 leaves 2, which the first entry uses up; a draw of 0.9
  // leaves 3.6, then 0.6, and falls to the second.
  double left = w->rng.F() * sum;
  for (const core::data::MobWeight& e : m->mobs) {
    left -= e.weight;
    if (left <= 0.0) return std::string(e.key);
  }
  // Reached when the list is empty or rounding leaves a tiny rest after the last weight.
  return m->mobs.empty() ? std::string("zombie") : std::string(m->mobs.front().key);
}

// Draw order per creature: kind, spot (one draw, then up to eight redraws while a hero stands too
// near; the last drawn is used unchecked), facing, enchantment.
void Director::_spawn_group(int room_id, int n, bool near_heroes) {
  const world::Room* r = _room(room_id);
  if (!r || r->spots.empty()) return;
  const int count = group_count(n);
  const double gap = near_heroes ? SPAWN_GAP_NEAR : SPAWN_GAP;
  auto crowded = [&](glm::vec3 p) {
    bool near = false;
    w->heroes.each([&](int, entities::Hero* h) { near = near || flat_dist(h->position(), p) < gap; });
    return near;
  };
  const auto spot = [&] { return r->spots[w->rng.pick(uint32_t(r->spots.size()))]; };
  for (int k = 0; k < count; ++k) {
    const std::string kind = _pick_kind();
    glm::vec3 p = spot();
    for (int t = 0; t < SPOT_REDRAWS && crowded(p); ++t) p = spot();
    entities::MobSpawnOptions o;
    o.rise = true;
    o.yaw = w->rng.F() * TAU;
    // The draw stands before the powerful test so that it is made for every creature. Swapped, the
    // && would skip it for powerful kinds and shift all later draws.
    o.ench = w->rng.F() < ench_chance && !core::data::mob(kind).powerful;
    if (entities::Mob* mb = w->spawn_mob(kind, p, o)) room_mobs[room_id].push_back(mb->id);
  }
}

// ---- the final room ----

void Director::_start_final() {
  const world::Room* r = _room(final_room);
  if (!r) return;
  const glm::vec3 c = r->center;
  if (!m->boss.empty()) {
    const std::string kind(m->boss);
    char text[160];
    std::snprintf(text, sizeof text, "%s을(를) 물리치세요!", std::string(core::data::mob(kind).name).c_str());
    _objective(text, "", c);
    glm::vec3 at = c;
    if (!r->doorways.empty()) {
      const glm::ivec2 d0 = r->doorways.front();
      // Points from the middle of the first doorway cell to the room's centre. With doorway (10,
      // 4) and centre (10.5, 12.5) it is (0, 8), so the boss rises 3 further in, near z 15.5.
      const glm::vec2 away(c.x - (d0.x + 0.5f), c.z - (d0.y + 0.5f));
      const float len = glm::length(away);
      // A doorway almost on the centre gives no usable direction and would divide by about zero;
      // the boss then rises at the centre.
      if (len > 0.1f) {
        const glm::vec2 step = away / len * float(BOSS_ENTRY);
        at = w->lv.nearest_walkable(c + glm::vec3(step.x, 0.0f, step.y));
      }
    }
    w->api().play_sound("roar", std::nullopt, 0.0);
    entities::MobSpawnOptions o;
    o.rise = true;
    o.yaw = 0.0;
    entities::Mob* b = w->spawn_mob(kind, at, o);
    boss = b ? b->id : 0;
    boss_kind = kind;
    if (b) room_mobs[final_room].push_back(b->id);
    phase = "boss";
    Ambush& g = arenas[final_room];
    // This entry serves to hold the gate. If the party is not all inside yet, _final_step tries to
    // shut it every frame.
    g = Ambush{99, 99, 0, false, true};
    if (all_inside(final_room)) _close_gate(final_room, g);
    return;
  }
  phase = "final";
  final_waves = 1;
  _objective("마지막 전투! 적들을 물리치세요!", waves(1, final_max), c);
  _spawn_group(final_room, 7, true);
  w->api().play_sound("horn", std::nullopt, 0.0);
}

void Director::_final_step() {
  const world::Room* r = _room(final_room);
  const glm::vec3 c = r ? r->center : glm::vec3(0.0f);
  if (phase == "boss") {
    auto g = arenas.find(final_room);
    if (g != arenas.end() && !g->second.closed && all_inside(final_room)) _close_gate(final_room, g->second);
    const entities::Mob* b = boss_mob();
    // A boss that was freed, or never spawned, gives null and counts as beaten, so the fight moves
    // on.
    if (b && b->is_alive()) return;
    if (boss_kind == "arch_grimkin") {
      _objective("글롬의 심장을 물리치세요!", "", c);
      entities::MobSpawnOptions o;
      o.rise = true;
      entities::Mob* heart = w->spawn_mob("heart_of_gloam", c, o);
      boss = heart ? heart->id : 0;
      // Changing the kind makes the next boss death fall through to the reward instead of calling
      // another heart.
      boss_kind = "heart_of_gloam";
      if (heart) room_mobs[final_room].push_back(heart->id);
      w->api().play_sound("roar", std::nullopt, 0.0);
      return;
    }
    // Neither branch matches this phase, so the reward is spawned once although the final room
    // stays active.
    phase = "reward";
    _clear_enemies();
    _spawn_reward();
  } else if (phase == "final") {
    if (!all_dead(final_room)) return;
    if (final_waves < final_max) {
      final_waves += 1;
      // The opening wave asks for 7, then come 8 and 9, each before count_mult.
      _spawn_group(final_room, 6 + final_waves, true);
      _objective("마지막 전투! 적들을 물리치세요!", waves(final_waves, final_max), c);
      return;
    }
    phase = "reward";
    _spawn_reward();
  }
}

// Walks copies of the ids: a kill may add (slimes never split here) or free creatures.
void Director::_clear_enemies() {
  entities::MobDamageInfo self;
  self.self = true;
  // Further passes catch creatures that a kill added; the loop stops early once a pass finds no
  // living enemy.
  for (int pass = 0; pass < CLEAR_PASSES; ++pass) {
    bool any = false;
    for (int id : w->mobs.ids()) {
      entities::Mob* mb = w->mobs.get(id);
      if (!mb || mb->dead || mb->team != entities::Ent::TEAM_ENEMY) continue;
      w->kill_mob(*mb, 0, self);
      any = true;
    }
    if (!any) break;
  }
}

void Director::_spawn_reward() {
  const world::Room* r = _room(final_room);
  const glm::vec3 at = w->lv.nearest_walkable(r ? r->center : w->lv.spawn);
  reward_id = w->new_id();
  engine::net::StrMap data;
  data["sub"] = std::string("reward");
  w->bcast("ev_add_prop", {reward_id, std::string("chest"), wire::vec(at), data});
  auto g = arenas.find(final_room);
  // Only a boss fight leaves a gate here; the wave fight has no entry in arenas.
  if (g != arenas.end() && g->second.gate) w->bcast("ev_prop", {g->second.gate, 1});
  _objective("보상 상자를 여세요!", "", at);
  entities::FxData d;
  d.r = 8.0;
  d.c = engine::Color(1.0f, 0.85f, 0.3f, 0.9f);
  w->broadcast_fx("ring", at, d);
  w->api().play_sound("victory_short", std::nullopt, 0.0);
}

// ---- hooks ----

void Director::on_chest(int prop_id) {
  // Other chests, and a second report of the same one, are ignored, so the end countdown cannot
  // restart.
  if (!m || reward_id == 0 || prop_id != reward_id || reward_opened) return;
  reward_opened = true;
  end_t = END_DELAY;
  const entities::Prop* chest = w->prop(prop_id);
  _objective("미션 완료!", "", chest ? chest->position() : w->objective.pos);
}

void Director::on_rescue(int) {
  if (!m) return;
  goal_done += 1;
  if (goal_done >= goal_n) final_ready = true;
  _update_objective(true);
}

// Cauldrons share the rescue counter, since a mission has a single goal and goal_n.
void Director::on_brew_broken(int prop_id) { on_rescue(prop_id); }

// ---- the objective ----

void Director::_objective(const std::string& text, const std::string& progress, glm::vec3 at) {
  w->set_objective(text, _sub(), progress, at);
}

void Director::_update_objective(bool force) {
  // Once the final room wakes, the phase leaves "explore" and the fight's own texts are no longer
  // overwritten.
  if (!m || phase != "explore" || w->mission_over) return;
  for (const auto& [rid, a] : arenas)
    if (room_state[rid] == ACTIVE) return;  // the ambush's own objective stays
  std::string text, progress;
  glm::vec3 at(0.0f);
  const bool cages = goal == "rescue" && goal_done < goal_n;
  const bool brews = goal == "brew" && goal_done < goal_n;
  if (cages || brews) {
    text = cages ? "갇힌 마을 사람들을 구하세요" : "마녀의 물약 솥을 부수세요";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d / %d", goal_done, goal_n);
    progress = buf;
    // The nearest prop is measured from the host's own hero, or from the level's spawn without
    // one, and that one point goes to the whole party.
    const glm::vec3 from = w->local_hero ? w->local_hero->position() : w->lv.spawn;
    const char* type = cages ? "cage" : "brew";
    float best = -1.0f;
    w->props.each([&](int, engine::Node3D* n) {
      const auto* pr = static_cast<const entities::Prop*>(n);
      if (pr->type != type || pr->opened) return;
      const float d = glm::distance(from, pr->position());
      if (best < 0.0f || d < best) {
        best = d;
        at = pr->position();
      }
    });
  } else {
    int next = -1;
    // Starts past the start room, which setup cleared. The first dormant room in path order wins,
    // so a skipped room is pointed to before later ones.
    for (std::size_t i = 1; i < path_rooms.size(); ++i)
      if (room_state[path_rooms[i]] == DORMANT) {
        next = path_rooms[i];
        break;
      }
    const world::Room* fr = _room(final_room);
    if (next < 0 || next == final_room) {
      text = m->boss.empty() ? "마지막 장소로 가세요" : "보스가 있는 곳으로 가세요";
      at = fr ? fr->center : glm::vec3(0.0f);
    } else {
      text = "앞으로 나아가세요";
      const world::Room* nr = _room(next);
      at = nr ? nr->center : glm::vec3(0.0f);
    }
  }
  const Objective& cur = w->objective;
  // An unforced refresh sends only a real change, for example when the host's hero walks closer to
  // another cage and the point jumps.
  if (force || text != cur.text || progress != cur.progress || glm::distance(at, cur.pos) > MOVE_EPS)
    _objective(text, progress, at);
}

}  // namespace session
