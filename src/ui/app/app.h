// The running game as the entry starts it: reads the timed flags and the image tools, creates
// the six services in their order (Data's tables are constant, then Profile, Assets, Sfx, Net,
// Game), opens the window with its renderer, interface root and input, boots Game (or the model
// gallery) and runs the frame loop until the window closes or a timed flag ends the run.
//
// Tests and tools run the same boot path headless through RunOptions (tools/headless_game is the
// command-line form): no window, GL, sound device, controllers or platform events; the scene tree
// runs on a fixed step as fast as it can, nothing is drawn, and the run ends when the results
// screen opens or after --quit-after= (or --frames=) game seconds.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

union SDL_Event;
namespace core::game {
class Game;
}
namespace engine {
class UiRoot;
}

namespace ui::app {

// How a headless run ended.
struct RunReport {
  bool results = false;   // the results screen opened (the run ended there)
  bool success = false;   // its outcome
  int kills = 0;          // the session's kills at the end (the results screen's when it opened)
  double game_time = 0;   // game seconds run
  uint64_t frames = 0;    // frames run
};

// A scripted headless run's frame: the script sees the game and the interface and acts only
// through `send`, which delivers an event exactly as the window's events are delivered (the
// widgets, then the input actions, then the play keys no widget took).
struct ScriptFrame {
  const core::game::Game& game;
  engine::UiRoot& ui;
  double game_time;
  uint64_t frame;
  std::function<void(const SDL_Event&)> send;
  bool& bot;          // the autopilot switch, read by each session as it is built
  glm::ivec2& screen; // the headless screen in pixels; a change acts as a resized window
  bool quit = false;  // set to end the run after this frame
};

struct RunOptions {
  bool headless = false;
  double step = 1.0 / 60.0;     // headless: every frame lasts exactly this long (game seconds)
  bool paced = false;           // headless: wait out each step on the wall clock (linked processes)
  glm::ivec2 screen{1280, 720}; // headless: the interface's screen size in pixels
  RunReport* report = nullptr;  // headless: filled in when the run ends
  std::string platform;         // the system name SDL would give ("Android"...); "" = SDL's own
  // headless: called once a frame, before the frame's play keys and step.
  std::function<void(ScriptFrame&)> script;
};

// The whole program; returns the process exit code. `command_line` is argv without the program
// name. With SDL_VIDEODRIVER=offscreen the windowed run draws off screen (screenshots in CI).
int run(const std::vector<std::string>& command_line, const RunOptions& options = {});

}  // namespace ui::app
