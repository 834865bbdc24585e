// What the play session needs of its overlay (the interface builds the real one): the open screen
// toasts and the stick of its input reader. The session creates it through WorldContext::make_hud.
#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "engine/color.h"
#include "engine/node.h"

namespace session {

class HudNode : public engine::Node {
 public:
  using Node::Node;
  virtual bool screen_open() const = 0;
  virtual std::string screen_name() const = 0;
  virtual void open_screen(const std::string& name) = 0;
  virtual void close_screen() = 0;
  virtual void toast(const std::string& text, const engine::Color& colour, bool big = false) = 0;
  // The input reader's move vector in screen axes (zero while a screen is open).
  virtual glm::vec2 move_vector() const { return glm::vec2(0.0f); }
};

}  // namespace session
