// What the title panels (co-op, character, settings, parent menu, save slots) reach of the
// game: the screens' services (assets, profile, net, sounds) and, beyond them, the volumes, the
// crash record, the run's wrong-PIN count, the title's join watch and the few flow steps of Game
// they start. The title hands one to every panel it opens; the pause screen's panel maker hands
// the settings and parent panels one of its own. Anything may be null or empty in tests, and the
// panel then goes without.
#pragma once
#include <functional>
#include <string>

#include "ui/screens/screen_host.h"

namespace core {
namespace audio {
class Sfx;
}
namespace crash {
class CrashGuard;
}
}  // namespace core

namespace ui {

class JoinWatch;
class PinLockout;

struct PanelServices {
  ScreenServices screen;
  core::audio::Sfx* sfx = nullptr;               // the volumes the settings change
  core::crash::CrashGuard* crash = nullptr;      // the parent menu's crash record
  PinLockout* pin_lock = nullptr;                // the run's wrong-PIN count (the entry owns it)
  JoinWatch* join_watch = nullptr;               // the title's watch over a pending join
  std::function<bool()> start_host;              // Game.start_host
  std::function<void(const std::string&)> start_join;  // Game.start_join
  std::function<void()> show_title;              // Game.show_title
  std::function<void(float)> set_ui_scale;       // the window's interface scale

  void play(std::string_view sound) const {
    if (screen.sound) screen.sound(sound);
  }
};

}  // namespace ui
