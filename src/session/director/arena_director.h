// ArenaDirector: runs a duel-arena match on the host. Every hero fights every other; the last one
// standing takes the round and the first to `need` round wins takes the match. A lone player
// fights a champion that grows every round instead. The director resets the heroes at each round
// start, decides each round, keeps the score and announces everything with the one session call
// ev_arena, which every device (the host included) turns into frozen heroes, banners, sounds and
// the end screen (arena_events.cpp).
//
// States: "wait" (1.5 s, heroes free) -> "countdown" (intro and countdown, heroes frozen) ->
// "fight" (no time limit) -> "round_end" (3.2 s of the winner's banner) -> the next round, or
// "done" once the best score has reached `need`.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/value.h"
#include "engine/node.h"

namespace session {

class World;

class ArenaDirector : public engine::Node {
 public:
  static constexpr double COUNTDOWN = 3.0;
  static constexpr double INTRO = 1.2;
  static constexpr double WAIT = 1.5;
  static constexpr double ROUND_END = 3.2;
  static constexpr int CHAMP = -1;  // score and name key of the champion
  static constexpr double CHAMP_GROWTH = 0.12;  // per round after the first
  static constexpr double CHAMP_DAMAGE = 0.7;   // of the champion's health factor
  static constexpr double MIN_FACTOR = 0.01;    // the session factors are taken as at least this

  ArenaDirector() : engine::Node("ArenaDirector") {}

  World* w = nullptr;
  int need = 3;
  // Contestant key -> round wins, in the order the keys entered: the tie-break of the match.
  std::vector<std::pair<int, int>> score;
  std::string state = "wait";
  double t = WAIT;
  int round_n = 0;
  int champ_id = 0;  // this round's champion creature, 0 for none

  // Stores the session and the wins needed and sets the opening objective.
  void setup(World& session, int wins_needed);
  // Host, every frame.
  void update(double dt);
  // At most one hero in the session.
  bool solo() const;
  // The wins of one key; 0 when it has none.
  int wins(int key) const;
  // Every hero's player name ("플레이어" without one) and the champion's.
  std::map<int, std::string> names() const;
  // The objective's progress line: "name wins" per score key, highest key first, "?" for a key
  // without a current name, joined by "  :  ".
  std::string progress() const;
  // What a player who joins now must be told after the objective: the running countdown (so it
  // is frozen and counts down with everybody) or the match result once the match is over.
  void replay_to(int peer);
  // The match result as it was sent, once the match is over.
  const std::optional<engine::net::Value>& result() const { return _result; }

 private:
  void _start_round();
  void _round_won(int winner);
  void _finish();
  void _update_objective();
  void _spawn_champion();
  std::string _name(int key) const;
  bool _objective_due = false;
  std::optional<engine::net::Value> _result;
};

// The session's arena director; null outside the arena and on a client.
ArenaDirector* arena_director(World& w);

}  // namespace session
