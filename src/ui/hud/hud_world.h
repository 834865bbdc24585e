// What the overlay reads of its play session each frame. The session adapter (WorldHud) reads
// World; tests hand in a small fake. Creatures and props are asked for by id every time, so a
// creature freed since the last frame simply is not found.
#pragma once
#include <optional>
#include <string>

#include <glm/vec3.hpp>

namespace entities {
class Hero;
}

namespace ui {

// What the boss bar needs of its creature.
struct MobHealth {
  double hp = 0, max_hp = 1;
  bool dead = false;
};

// What the interaction prompt needs of a prop: its type ("chest", "cage", "npc"...) and sub-kind.
struct PropKind {
  std::string type, sub;
};

class HudWorld {
 public:
  virtual ~HudWorld() = default;
  virtual std::string kind() const = 0;        // "camp", "mission", "arena", "deep"
  virtual std::string mission_id() const = 0;  // the mission's key, "" outside missions
  virtual entities::Hero* local_hero() = 0;    // null before the hero exists
  virtual int lives() const = 0;
  virtual int kills() const = 0;               // this device's kill count
  virtual bool far_ally() const = 0;           // an ally is far enough to teleport to
  virtual void teleport_to_ally() = 0;
  virtual std::optional<MobHealth> mob(int id) const = 0;
  virtual std::optional<PropKind> prop(int id) const = 0;
  // An enemy within r of the point, all round.
  virtual bool enemy_within(glm::vec3 pos, double r) = 0;
};

}  // namespace ui
