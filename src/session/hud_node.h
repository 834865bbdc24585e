// What the play session needs of its overlay (the interface builds the real one): the open screen
// toasts and its input reader. The session creates it through WorldContext::make_hud.
#pragma once
#include <string>


#include "engine/color.h"
#include "engine/node.h"
#include "entities/hero_input.h"

namespace session {

class HudNode : public engine::Node {
 public:
  using Node::Node;
  virtual bool screen_open() const = 0;
  virtual std::string screen_name() const = 0;
  virtual void open_screen(const std::string& name) = 0;
  virtual void close_screen() = 0;
  virtual void toast(const std::string& text, const engine::Color& colour, bool big = false) = 0;
  // The overlay's input reader (its Controls), which the session hands to the local hero; null
  // until the overlay has one.
  virtual entities::HeroInput* hero_input() { return nullptr; }
};

}  // namespace session
