// Director: paces a mission on the host. It wakes the level's rooms as living heroes come near
// and fills them with creatures, turns rooms on the way into ambushes (a gate that shuts once the
// whole party is inside, then waves), counts the mission goal (cages opened, cauldrons broken),
// runs the final room (a boss, a second boss after the arch grimkin, or three waves), spawns the
// reward chest and ends the mission 3.5 s after it is opened. It keeps the objective every device
// shows up to date. In the camp it stays idle; once the mission is over it does nothing.
//
// Rooms: 0 dormant -> 1 active -> 2 cleared (the start room at once; the final room stays active).
// Phase: "explore" -> "boss" or "final" (the final room woke) -> "reward".
// Every draw comes from the session generator, in a fixed order (see _spawn_group).
#pragma once
#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/node.h"

namespace core::data {
struct Mission;
}
namespace entities {
class Mob;
}
namespace world {
struct Room;
}

namespace session {

class World;

class Director : public engine::Node {
 public:
  static constexpr int DORMANT = 0, ACTIVE = 1, CLEARED = 2;
  static constexpr double WAKE_MARGIN = 3.5;    // beyond the room's larger radius, ground plane
  static constexpr double WAKE_HEIGHT = 4.0;
  static constexpr double SPAWN_GAP = 6.0;      // from any hero, an ordinary room's creatures
  static constexpr double SPAWN_GAP_NEAR = 4.0; // ambush waves and the final room
  static constexpr int SPOT_REDRAWS = 8;
  static constexpr double END_DELAY = 3.5;
  static constexpr double REFRESH = 1.0;        // seconds between unforced objective refreshes
  static constexpr double MOVE_EPS = 0.5;       // an objective point nearer than this is the same
  static constexpr double BOSS_ENTRY = 3.0;
  static constexpr int CLEAR_PASSES = 3;

  // An ambush room, or the final room's gate once a boss fight starts (boss true, 99 waves).
  struct Ambush {
    int wave = 0;
    int max = 2;
    int gate = 0;  // the gate prop's id; 0 while there is none
    bool closed = false;
    bool boss = false;
  };

  Director() : engine::Node("Director") {}

  World* w = nullptr;
  const core::data::Mission* m = nullptr;  // null in the camp: idle
  std::string goal = "explore";
  int goal_n = 0, goal_done = 0;
  std::vector<int> path_rooms;  // room ids: start, normal and final rooms in room order
  int final_room = -1;
  std::map<int, int> room_state;             // room id -> DORMANT, ACTIVE, CLEARED
  std::map<int, std::vector<int>> room_mobs; // room id -> creature ids spawned for it
  std::map<int, Ambush> arenas;              // room id -> ambush (or the final room's gate)
  double count_mult = 1.0, ench_chance = 0.0;
  // The current boss by id and kind: the creature may be freed the frame it dies, the kind
  // decides whether a second boss follows.
  int boss = 0;
  std::string boss_kind;
  int final_waves = 0, final_max = 3;
  int reward_id = 0;
  bool reward_opened = false;
  double end_t = -1.0;
  std::string phase = "explore";
  int furthest = 0;
  double obj_t = 0.0;
  bool final_ready = false;

  // Once, from the session's build on the host (also later in tests, with the party present).
  void setup(World& session);
  // Host, every frame.
  void update(double dt);
  // A chest / cage was opened, a brewing cauldron destroyed (prop ids).
  void on_chest(int prop_id);
  void on_rescue(int prop_id);
  void on_brew_broken(int prop_id);

  // The boss creature while it exists; null otherwise (read by the autopilot).
  entities::Mob* boss_mob() const;
  // The room's index in path_rooms; -1 off the path.
  int path_index(int room_id) const;
  // An ordinary group's size before the factor: 3 + min(i, 5) (i = 2 off the path; 3 for a
  // secret room).
  int group_size(int room_id) const;
  // The creatures a group of n makes: n × count_mult rounded, halves away from zero, at least 1.
  int group_count(int n) const;
  // Every living hero stands on a cell of this room (false with no living hero).
  bool all_inside(int room_id) const;
  // Every creature spawned for the room is dead or gone.
  bool all_dead(int room_id) const;

 private:
  const world::Room* _room(int id) const;
  std::string _sub() const;
  void _activate(const world::Room& r);
  void _close_gate(int room_id, Ambush& a);
  void _spawn_group(int room_id, int n, bool near_heroes);
  std::string _pick_kind();
  void _start_final();
  void _final_step();
  void _clear_enemies();
  void _spawn_reward();
  void _update_objective(bool force);
  void _objective(const std::string& text, const std::string& progress, glm::vec3 at);
};

// The session's mission director; null in the arena and on a client.
Director* mission_director(World& w);

}  // namespace session
