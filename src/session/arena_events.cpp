// The arena's one event, run on every device (the host included): round starts freeze and reset
// the heroes, the fight frees them, round wins and the match show banners, sounds and, at the
// end, the arena end screen. The host alone decides (director/arena_director.cpp); the event
// sent by anyone else never gets past the call gate.
//
// Values from the wire are read defensively: spawn, score and name entries with a key that is no
// whole number, a value of the wrong type or a point that is not finite are skipped; the round
// number is at least 0 and both times are kept to 0..10 s.
#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

#include "core/audio/sfx.h"
#include "engine/log.h"
#include "entities/hero/hero.h"
#include "session/director/arena_director.h"
#include "session/wire_records.h"
#include "session/world.h"
#include "world/view/world_env.h"

namespace session {

using engine::net::Type;
using engine::net::Value;

namespace {

constexpr double MAX_ARENA_TIME = 10.0;
const engine::Color FIGHT_COLOR{1.0f, 0.85f, 0.3f};
const engine::Color DRAW_COLOR{0.9f, 0.9f, 1.0f};
const engine::Color OWN_WIN_COLOR{1.0f, 0.9f, 0.4f};
const engine::Color OTHER_WIN_COLOR{1.0f, 0.55f, 0.5f};
constexpr double BANNER_FIGHT = 1.0;
constexpr double BANNER_ROUND_WIN = 2.4;

// A key of an integer-keyed map, or the decimal text of one in a text-keyed map.
std::optional<int> key_of(int64_t k) {
  if (k < INT32_MIN || k > INT32_MAX) return std::nullopt;
  return int(k);
}
std::optional<int> key_of(const std::string& k) {
  int v = 0;
  const char* end = k.data() + k.size();
  auto [p, ec] = std::from_chars(k.data(), end, v);
  if (k.empty() || ec != std::errc() || p != end) return std::nullopt;
  return v;
}

// Calls `take(key, value)` for each entry with a whole-number key; the count of skipped entries
// (bad keys, or values `take` refused) comes back.
template <class F>
int each_keyed(const Value* m, F&& take) {
  if (!m) return 0;
  int skipped = 0;
  if (m->is(Type::IntMap)) {
    for (const auto& [k, v] : m->int_map()) {
      const auto key = key_of(k);
      if (!key || !take(*key, v)) ++skipped;
    }
  } else if (m->is(Type::StrMap)) {
    for (const auto& [k, v] : m->str_map()) {
      const auto key = key_of(k);
      if (!key || !take(*key, v)) ++skipped;
    }
  } else if (!m->is_nil()) {
    ++skipped;
  }
  return skipped;
}

std::string text_of(const Value& data, const char* key) {
  const Value* v = wire::field_of(data, key);
  return v && v->is(Type::Str) ? v->str() : std::string();
}

double time_of(const Value& data, const char* key, double fallback) {
  return std::clamp(wire::real_of(data, key).value_or(fallback), 0.0, MAX_ARENA_TIME);
}

}  // namespace

void World::_register_arena_calls() {
  _gate.on("ev_arena", [this](int s, const Args& a) { ev_arena(s, a); });
}

void World::_arena_sound(std::string_view name) {
  if (_ctx.sfx) _ctx.sfx->play(name);
}

void World::ev_arena(int, const Args& a) {
  const std::string& what = a[0].str();
  const Value& data = a[1];
  int skipped = 0;
  if (what == "round") {
    frozen = true;
    const int n = std::max(wire::int_of(data, "n").value_or(0), 0);
    std::optional<glm::vec3> mine;
    skipped += each_keyed(wire::field_of(data, "spawns"), [&](int pid, const Value& v) {
      if (!v.is(Type::Vec3) || !CallGate::unsound(v).empty()) return false;
      if (pid == my_id()) mine = wire::vec_of(v);
      return true;
    });
    if (local_hero && mine) {
      const glm::vec3 at = lv.nearest_walkable(*mine);
      local_hero->arena_reset(at);
      if (env) env->snap_to(at);
      send_hero_state(*local_hero);
    }
    if (hud) hud->arena_round(n, time_of(data, "intro", ArenaDirector::INTRO), time_of(data, "t", ArenaDirector::COUNTDOWN));
  } else if (what == "fight") {
    frozen = false;
    if (hud) hud->arena_banner("싸워라!", FIGHT_COLOR, BANNER_FIGHT);
    _arena_sound("horn");
  } else if (what == "round_win") {
    const int winner = wire::int_of(data, "winner").value_or(0);
    if (winner == 0) {
      if (hud) hud->arena_banner("무승부!", DRAW_COLOR, BANNER_ROUND_WIN);
    } else {
      std::string name = text_of(data, "name");
      if (name.empty()) name = "?";
      const bool own = winner == my_id();
      if (hud) hud->arena_banner(name + " 승리!", own ? OWN_WIN_COLOR : OTHER_WIN_COLOR, BANNER_ROUND_WIN);
      _arena_sound(own ? "victory_short" : "down");
      if (own && local_hero) local_hero->cheer_t = 0.0;
    }
  } else if (what == "match") {
    frozen = true;
    _arena_sound("victory");
    const int winner = wire::int_of(data, "winner").value_or(0);
    std::string name = text_of(data, "name");
    if (name.empty()) name = "?";
    std::map<int, int> score;
    std::map<int, std::string> names;
    skipped += each_keyed(wire::field_of(data, "score"), [&](int k, const Value& v) {
      if (!v.is(Type::Int)) return false;
      score[k] = int(std::clamp<int64_t>(v.as_int(), 0, INT32_MAX));
      return true;
    });
    skipped += each_keyed(wire::field_of(data, "names"), [&](int k, const Value& v) {
      if (!v.is(Type::Str)) return false;
      names[k] = v.str();
      return true;
    });
    if (hud) hud->show_arena_end(winner, name, score, names);
  } else {
    return;  // a newer host's event this device does not know
  }
  if (skipped) net_log().dropf("ev_arena %s: %d malformed entries skipped", what.c_str(), skipped);
}

}  // namespace session
