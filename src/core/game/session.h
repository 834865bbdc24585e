// What the game flow needs of the play session, the title screen and the loading overlay. The
// real ones live in the layers above core (the session, the interface); Game creates them through
// the factories in GameHooks and talks to them only through these contracts.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/node.h"

namespace core::game {

// One level load: kind "camp", "mission" or "arena", the mission launch id ("" for the camp),
// the seed and the difficulty 0..3.
struct LoadRequest {
  std::string kind;
  std::string mission;
  int64_t seed = 0;
  int diff = 1;
  bool operator==(const LoadRequest&) const = default;
};

// The play session: one node per loaded level, named "World", under the entry.
class SessionNode : public engine::Node {
 public:
  using Node::Node;
  // Builds the whole session within the frame: level, view, overlay, heroes, directors.
  virtual void build(const LoadRequest& request) = 0;
  virtual void add_hero(int peer) = 0;
  virtual void remove_hero(int peer) = 0;
  virtual std::vector<int> hero_peers() const = 0;
  virtual void send_full_state(int peer) = 0;
  // This device's hero, when it has one.
  virtual std::optional<glm::vec3> local_hero_position() const = 0;
  virtual void warmup_fx(glm::vec3 at) = 0;
  // The play overlay's screens ("inventory", "pause", "map"...); false when there is no overlay.
  virtual bool has_hud() const = 0;
  virtual bool screen_open() const = 0;
  virtual void open_screen(const std::string& name) = 0;
  virtual void close_screen() = 0;
};

// The title screen.
class TitleNode : public engine::Node {
 public:
  using Node::Node;
  // Holds the text in the message line for 5 s, then fades it over 1 s.
  virtual void show_message(const std::string& text) = 0;
  // Opens one of the title's panels: "slots", "parent" or "settings".
  virtual void open_panel(const std::string& name) = 0;
};

}  // namespace core::game
