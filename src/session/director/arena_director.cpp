// ArenaDirector: the match's states, round starts, round wins, the finish and the score line.
#include "session/director/arena_director.h"

#include <algorithm>
#include <cstdio>
#include <numbers>

#include "core/data/formulas.h"
#include "core/net/net.h"
#include "core/profile/profile.h"
#include "entities/hero/hero.h"
#include "entities/mob/mob.h"
#include "entities/records/spawn_records.h"
#include "session/wire_records.h"
#include "session/world.h"

namespace session {

using engine::net::IntMap;
using engine::net::StrMap;
using engine::net::Value;

namespace {

std::string wins_needed_line(int need) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%d판 먼저 이기면 우승!", need);
  return buf;
}

// A level without rooms falls back to its spawn point, so the objective still has a position.
glm::vec3 first_room_centre(const World& w) { return w.lv.rooms.empty() ? w.lv.spawn : w.lv.rooms.front().center; }

}  // namespace

// Null when the world has no arena object or one of another class.
ArenaDirector* arena_director(World& w) { return dynamic_cast<ArenaDirector*>(w.arena); }

// Keeps a plain pointer to the session, which must outlive every later use of this director.
void ArenaDirector::setup(World& session, int wins_needed) {
  w = &session;
  need = wins_needed;
  // The session is still being built and takes no calls yet: the objective goes out with the
  // first update, before anything else happens.
  _objective_due = true;
}

// Also true with an empty hero table; false before setup().
bool ArenaDirector::solo() const { return w && w->heroes.size() <= 1; }

int ArenaDirector::wins(int key) const {
  for (const auto& [k, n] : score)
    if (k == key) return n;
  return 0;
}

// Covers the heroes now in the table plus the champion, who is listed even when nobody plays
// alone. Before setup() the map is empty.
std::map<int, std::string> ArenaDirector::names() const {
  std::map<int, std::string> out;
  if (!w) return out;
  const core::net::Net* net = w->context().net;
  for (int pid : w->heroes.ids()) {
    std::string name;
    if (net) {
      auto it = net->players.find(pid);
      if (it != net->players.end()) name = it->second.name;
    }
    out[pid] = name.empty() ? "플레이어" : name;
  }
  out[CHAMP] = "챔피언";
  return out;
}

// Empty for a key that names() does not hold, such as a hero who has left the table; ev_arena then
// shows "?".
std::string ArenaDirector::_name(int key) const {
  const std::map<int, std::string> all = names();
  auto it = all.find(key);
  return it == all.end() ? std::string() : it->second;
}

// Sorts a copy by descending key, so score keeps its insertion order, on which _finish() relies
// for ties. With one win for peer 1 and two for peer 2, the line gives peer 2's name and 2 first,
// then peer 1's name and 1.
std::string ArenaDirector::progress() const {
  std::vector<std::pair<int, int>> by_key = score;
  std::sort(by_key.begin(), by_key.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  const std::map<int, std::string> all = names();
  std::string line;
  for (const auto& [key, n] : by_key) {
    auto it = all.find(key);
    if (!line.empty()) line += "  :  ";
    line += (it == all.end() ? std::string("?") : it->second) + " " + std::to_string(n);
  }
  return line;
}

// Runs the match as a state machine: wait, countdown, fight, round_end, then countdown again or
// done. The timed states share t, and a call makes at most one transition because the branches
// exclude each other.
void ArenaDirector::update(double dt) {
  if (!w) return;
  if (_objective_due) {
    _objective_due = false;
    w->set_objective("결투장", wins_needed_line(need), "", first_room_centre(*w));
  }
  if (state == "wait") {
    t -= dt;
    if (t <= 0.0) _start_round();
  } else if (state == "countdown") {
    t -= dt;
    if (t <= 0.0) {
      state = "fight";
      w->bcast("ev_arena", {"fight", StrMap{}});
    }
  } else if (state == "fight") {
    std::vector<int> living;
    for (int pid : w->heroes.ids())
      if (!w->downed_peers.count(pid)) living.push_back(pid);
    // A champion round. The heroes are tested first, so if the last hero and the champion fall
    // before the same update, the champion takes the round. A champion gone from the table counts
    // as dead.
    if (champ_id != 0) {
      const entities::Mob* champ = w->mobs.get(champ_id);
      if (living.empty()) _round_won(CHAMP);
      else if (!champ || champ->dead) _round_won(living.front());
    } else if (living.size() <= 1) {
      // The last hero standing wins; with nobody standing the winner is 0, a draw that scores for
      // no one.
      _round_won(living.empty() ? 0 : living.front());
    }
  } else if (state == "round_end") {
    t -= dt;
    if (t <= 0.0) {
      int best = 0;
      for (const auto& [k, n] : score) best = std::max(best, n);
      // Draws leave the score as it was, so rounds go on until one entry reaches need.
      if (best >= need) _finish();
      else _start_round();
    }
  }
}

// The order matters: old creatures go before the champion is spawned, and the score entries exist
// before the score line is built from them.
void ArenaDirector::_start_round() {
  // 1. the round and its intro plus countdown
  ++round_n;
  state = "countdown";
  // One timer covers both phases: the intro runs while t is above COUNTDOWN, the countdown after
  // that. replay_to() splits it again.
  t = COUNTDOWN + INTRO;
  // 2. everybody stands again
  w->downed_peers.clear();
  // 3. no creature outlives a round (a self kill: no loot, no experience)
  std::vector<int> alive;
  // Ids are collected first so that nothing is killed while the table is being walked. Each is
  // looked up again below in case an earlier kill removed it.
  w->mobs.each([&](int id, entities::Mob* m) {
    if (!m->dead) alive.push_back(id);
  });
  entities::MobDamageInfo self;
  self.self = true;
  for (int id : alive)
    if (entities::Mob* m = w->mobs.get(id)) w->kill_mob(*m, 0, self);
  champ_id = 0;
  // 4. spawn points by ascending peer id; every hero enters the score
  std::vector<int> peers = w->heroes.ids();
  // Sorting gives a peer the same point every round while the set of heroes stays the same.
  std::sort(peers.begin(), peers.end());
  IntMap spawns;
  const std::vector<glm::vec3>& points = w->lv.arena_spawns;
  for (std::size_t i = 0; i < peers.size(); ++i) {
    const int pid = peers[i];
    // Points are reused in turn: with two points, the third hero gets the first one again. Without
    // points the map stays empty and ev_arena moves nobody.
    if (!points.empty()) spawns[pid] = wire::vec(points[i % points.size()]);
    // Wins from earlier rounds are kept; only a hero new to the match starts at 0.
    if (std::none_of(score.begin(), score.end(), [&](const auto& e) { return e.first == pid; }))
      score.emplace_back(pid, 0);
  }
  // 5. alone: the champion
  if (solo()) {
    if (std::none_of(score.begin(), score.end(), [](const auto& e) { return e.first == CHAMP; }))
      score.emplace_back(CHAMP, 0);
    _spawn_champion();
  }
  // 6-7. tell everybody, then the score line
  w->bcast("ev_arena", {"round", StrMap{{"n", round_n}, {"spawns", spawns}, {"t", COUNTDOWN}, {"intro", INTRO}}});
  _update_objective();
}

void ArenaDirector::_spawn_champion() {
  const double pw = core::data::power_mult(double(w->profile().hero_power()));
  // Round 1 gives 1.0, round 3 gives 1 + 2 × CHAMP_GROWTH.
  const double grow = 1.0 + CHAMP_GROWTH * (round_n - 1);
  entities::MobSpawnOptions o;
  o.rise = false;
  o.yaw = std::numbers::pi;
  // The spawner scales by the session's factors; these undo them, so the champion's own factors
  // are exactly pw × grow for health and 0.7 of that for damage.
  o.hpm = pw * grow / std::max(w->hpm, MIN_FACTOR);
  // For example, with pw × grow = 1.5 and a session factor of 2, hpm above is 0.75, which the
  // spawner's scaling brings back to 1.5. MIN_FACTOR keeps a zero factor from dividing by zero.
  o.dmm = CHAMP_DAMAGE * pw * grow / std::max(w->dmm, MIN_FACTOR);
  const std::vector<glm::vec3>& points = w->lv.arena_spawns;
  // The lone hero gets the first point, so the champion takes the second; with fewer points it
  // shares the only one or uses the level's spawn.
  const glm::vec3 at = points.size() > 1 ? points[1] : (points.empty() ? w->lv.spawn : points.front());
  entities::Mob* champ = w->spawn_mob("champion", at, o);
  if (!champ) return;
  champ_id = champ->id;
  champ->set_status("stun", 0, COUNTDOWN + INTRO);  // stands still until the fight
}

// Leaving "fight" at once makes a round count only once, since update() tests for a winner only in
// that state.
void ArenaDirector::_round_won(int winner) {
  state = "round_end";
  t = ROUND_END;
  if (winner != 0) {
    auto it = std::find_if(score.begin(), score.end(), [&](const auto& e) { return e.first == winner; });
    if (it == score.end()) score.emplace_back(winner, 1);
    else ++it->second;
  }
  w->bcast("ev_arena", {"round_win", StrMap{{"winner", winner}, {"name", winner == 0 ? "" : _name(winner)}}});
  _update_objective();
}

void ArenaDirector::_finish() {
  state = "done";
  int winner = 0, best = -1;
  for (const auto& [k, n] : score)
    if (n > best) {
      best = n;
      winner = k;
    }
  IntMap wire_score, wire_names;
  for (const auto& [k, n] : score) wire_score[k] = n;
  for (const auto& [k, name] : names()) wire_names[k] = name;
  // Kept so that replay_to() can send a late joiner the same result everyone else got.
  _result = Value(StrMap{{"winner", winner}, {"name", _name(winner)}, {"score", wire_score}, {"names", wire_names}});
  w->bcast("ev_arena", {"match", *_result});
}

void ArenaDirector::_update_objective() {
  char head[96];
  std::snprintf(head, sizeof head, "결투장 · 라운드 %d", round_n);
  w->set_objective(head, wins_needed_line(need), progress(), first_room_centre(*w));
}

// Brings a joiner up to date in "countdown" and "done" only; in other states nothing is sent. A
// joiner frozen by the round message is freed by the "fight" broadcast.
void ArenaDirector::replay_to(int peer) {
  if (!w) return;
  if (state == "countdown") {
    // No spawn for the joiner: its hero stays where it came in and only waits with the others.
    const double intro_left = std::max(t - COUNTDOWN, 0.0);
    // With COUNTDOWN + 0.5 s left, the joiner gets 0.5 s of intro and the full countdown; once t
    // is below COUNTDOWN, no intro and just t.
    const double count_left = std::clamp(t, 0.0, COUNTDOWN);
    w->to_peer(peer, "ev_arena",
               {"round", StrMap{{"n", round_n}, {"spawns", IntMap{}}, {"t", count_left}, {"intro", intro_left}}});
  } else if (state == "done" && _result) {
    w->to_peer(peer, "ev_arena", {"match", *_result});
  }
}

}  // namespace session
