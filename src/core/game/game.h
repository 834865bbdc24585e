// Game: the service that boots the game and owns the sequence title, loading, play. It holds the
// one running play session or the title screen, never both, and every change of level goes
// through load_level, whether a local button asks for it or the co-op host's load message does.
// It also binds the input actions, runs the device safety step, scales the interface, reacts to
// players joining and leaving and to a lost host, routes the pause, inventory and map keys and
// the system back request, and saves the profile when the app is paused or asked to close.
//
// Game is a Node that always processes (it keeps running while the tree is paused). It knows the
// session, title and overlay only through the contracts of session.h, made by GameHooks, which
// the entry fills with the real classes of the layers above.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game/session.h"
#include "engine/node.h"

namespace engine {
class Input;
class Rng;
}  // namespace engine
namespace core {
class Profile;
namespace net {
class Net;
}
namespace crash {
class CrashGuard;
}
namespace audio {
class Sfx;
}
}  // namespace core

namespace core::game {

struct GameServices {
  Profile* profile = nullptr;
  net::Net* net = nullptr;
  crash::CrashGuard* crash = nullptr;
  audio::Sfx* sfx = nullptr;       // may be null (no audio)
  engine::Input* input = nullptr;  // may be null (tests)
  engine::Rng* rng = nullptr;      // seeds and tips; the process-wide generator when null
};

struct GameHooks {
  std::function<std::unique_ptr<SessionNode>()> make_world;
  std::function<std::unique_ptr<TitleNode>()> make_title;
  // The loading overlay (drawn above everything in play) for a headline, subtitle and tip.
  std::function<std::unique_ptr<engine::Node>(const std::string& headline, const std::string& sub,
                                              const std::string& tip)>
      make_loading;
  std::function<void(float scale)> set_ui_scale;
  // The tuning and test flags of the developer command line, applied in boot.
  std::function<void(const std::vector<std::string>& args)> apply_tuning_flags;
  // Replaces Net's loading-done report (tests watch which load reports).
  std::function<void()> notify_loaded;
};

class Game : public engine::Node {
 public:
  Game(GameServices services, GameHooks hooks);
  ~Game() override;

  // ---- fields ----
  engine::Node* main = nullptr;
  SessionNode* world = nullptr;
  TitleNode* title = nullptr;
  engine::Node* loading = nullptr;
  std::string debug_ui;
  int debug_seed = -1;
  std::string safety_msg;

  bool loading_level() const { return _loading_level; }
  const std::optional<LoadRequest>& pending_load() const { return _pending_load; }

  // ---- flow ----
  void boot(engine::Node* entry, const std::vector<std::string>& args);
  void show_title();
  void start_solo();
  bool start_host();
  void start_join(const std::string& address);
  void go_camp();
  void start_mission(const std::string& launch_id, int diff);
  void start_arena(const std::string& launch_id);
  void broadcast_arena_later(const std::string& option);
  void leave_to_title();
  void load_level(const std::string& kind, const std::string& mission, int64_t seed, int diff);

  // The text shown on the loading overlay for a load: headline and subtitle.
  static std::pair<std::string, std::string> loading_titles(const std::string& kind, const std::string& mission);

  // Keys in play that no widget took ("pause", "inventory", "map").
  void handle_action(const std::string& action);
  // Lifecycle: saves and crash-guard marks; ignored until boot (the model gallery never boots).
  void notification(int what) override;

 private:
  void _clear();
  void _show_loading(const std::string& kind, const std::string& mission);
  void _remove_loading();
  void _drop_load();
  void _finish_load(const LoadRequest& request);
  void _safety_step();
  void _on_players_changed();
  void _on_disconnected(const std::string& message);
  bool _quick_start(const std::vector<std::string>& args);
  int64_t _random(int64_t lo, int64_t hi);
  bool _online() const;
  bool _host() const;

  GameServices _s;
  GameHooks _h;
  bool _loading_level = false;
  std::optional<LoadRequest> _pending_load;
  int _load_wait = 0;  // the running load's frame wait (0 none); showing the title cancels it
};

}  // namespace core::game
