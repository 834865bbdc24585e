// StandInScreen: a full-window placeholder for a screen name without a screen of its own: its
// lines in a centred panel and a button that closes it.
// It keeps the screen contract (setup with the overlay, closes through it).
#pragma once
#include <string>
#include <vector>

#include "engine/widgets/control.h"

namespace ui {

class ScreenHost;

class StandInScreen : public engine::Control {
 public:
  StandInScreen(std::string name, std::vector<std::string> lines);
  void setup(ScreenHost* host);
  const std::string& kind() const { return _kind; }

 private:
  std::string _kind;
  std::vector<std::string> _lines;
};

}  // namespace ui
