// The running game as the entry starts it: reads the timed flags and the image tools, creates
// the six services in their order (Data's tables are constant, then Profile, Assets, Sfx, Net,
// Game), opens the window with its renderer, interface root and input, boots Game (or the model
// gallery) and runs the frame loop until the window closes or a timed flag ends the run.
#pragma once
#include <string>
#include <vector>

namespace ui::app {

// The whole program; returns the process exit code. `command_line` is argv without the program
// name. With SDL_VIDEODRIVER=offscreen it runs headless (tests, screenshots in CI).
int run(const std::vector<std::string>& command_line);

}  // namespace ui::app
