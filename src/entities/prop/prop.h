// Prop: a fixed object of the level the heroes use, open or break (chests, cages, brewing
// cauldrons, gates, secret walls, the map table, camp characters, campfires, breakables). The
// session creates the same props under the same ids on every device and decides every change;
// a prop only animates, offers its prompt and shows its opening when told (set_open).
// Not an Ent: it lives in the session's prop table under "Ents".
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/color.h"
#include "engine/scene/node3d.h"

namespace art {
class BoxModel;
class ModelSource;
}  // namespace art
namespace world {
class LevelData;
}

namespace entities {

class Session;

struct PropData {
  std::string sub;
  std::vector<glm::ivec2> cells;  // gates and secret walls
  int room = -1;                  // secret walls
};

class Prop : public engine::Node3D {
 public:
  static constexpr double CHEER_TIME = 2.0;
  static constexpr double LID_OPEN = -1.6;     // radians about the hinge
  static constexpr double LID_RATE = 8.0;      // share of the gap closed per second, capped at 1 a frame
  static constexpr double UNKNOWN_RADIUS = 1.6;

  int id = 0;
  std::string type, sub;
  Session* world = nullptr;
  bool opened = false;
  double hp = 30, max_hp = 30;
  double radius = 0;
  std::vector<glm::ivec2> cells;
  int room = -1;
  double anim_t = 0;
  double cheer_t = -1;
  double lid_angle = 0;       // the lid's turn about its hinge
  bool passable = false;      // blocking its cell would have split the floor
  bool held = false;          // it holds its cell blocked now
  bool prisoner_gone = false; // the freed prisoner has poofed away
  bool shown = true;          // the model is visible (gates, walls, broken props)
  art::BoxModel* npc = nullptr;      // the cage's prisoner or the camp character
  engine::Node3D* lid = nullptr;     // the chest lid's hinge
  engine::Node3D* bars = nullptr;    // the cage's bars and rings
  engine::Node3D* label = nullptr;   // the name over the blacksmith and the trader

  Prop();
  ~Prop() override;

  void setup(Session* w, int pid, const std::string& t, glm::vec3 p, const PropData& data = {});
  std::string interact_text() const;
  void set_open(bool v);
  void process(double delta) override;

  // Whether this type is one the props know (an unknown one builds nothing).
  static bool known_type(const std::string& t);
  static double radius_of(const std::string& t);
  // The centres of a gate's bars in level units, three per cell, standing on the cell's floor
  // (at `origin`'s height over a cell without floor).
  static std::vector<glm::vec3> gate_bar_centres(const world::LevelData& lv, const std::vector<glm::ivec2>& cells,
                                                 glm::vec3 origin);
  // A chest's colour by variant, and the character model and skin of an "npc" variant.
  static engine::Color chest_color(const std::string& sub);
  static std::string npc_model(const std::string& sub);
  static std::string npc_skin(const std::string& sub);

 private:
  void _show(bool v);
  // prop_models.cpp: the model of the type (meshes only with the asset registry; the posed
  // character, the lid hinge and the cage bars always, so the animations run headless too).
  void _build_model();
  void _build_chest();
  void _build_cage();
  void _build_npc();
  void _build_gate();
  void _build_boxes_of_type();
  art::BoxModel* _make_character(const std::string& model, const std::string& skin);
  void _pose_character();

  std::unique_ptr<art::ModelSource> _own_source;  // headless: models without the asset registry
};

}  // namespace entities
