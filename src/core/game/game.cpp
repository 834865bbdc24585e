// Game: boot order, the load coroutine (frame waits on the scene tree) and the flow's handlers.
#include "core/game/game.h"

#include <algorithm>
#include <cstdio>

#include "core/audio/sfx.h"
#include "core/crash/crash_guard.h"
#include "core/data/launch_id.h"
#include "core/data/missions.h"
#include "core/game/input_actions.h"
#include "core/game/loading_tips.h"
#include "core/game/safety_step.h"
#include "core/net/net.h"
#include "core/profile/json_value.h"
#include "core/profile/profile.h"
#include "engine/log.h"
#include "engine/rng.h"
#include "engine/scene_tree.h"

namespace core::game {

Game::Game(GameServices services, GameHooks hooks) : Node("Game"), _s(services), _h(std::move(hooks)) {
  // Game, Sfx and the entry keep running while the tree is paused; the play session stops.
  set_pause_mode(engine::PauseMode::ALWAYS);
}

Game::~Game() = default;

int64_t Game::_random(int64_t lo, int64_t hi) {
  engine::Rng& r = _s.rng ? *_s.rng : engine::Rng::global();
  return r.N(static_cast<int>(lo), static_cast<int>(hi));
}

bool Game::_online() const { return _s.net && _s.net->online; }
bool Game::_host() const { return !_s.net || _s.net->is_host(); }

void Game::boot(engine::Node* entry, const std::vector<std::string>& args) {
  main = entry;
  if (_s.crash) _s.crash->start();
  _safety_step();
  if (_s.input) bind_actions(*_s.input);
  if (_h.set_ui_scale && _s.profile) _h.set_ui_scale(static_cast<float>(_s.profile->setting_float("ui_scale", 1.0)));
  if (_s.net) {
    _s.net->players_changed.connect(this, [this] { _on_players_changed(); });
    _s.net->disconnected.connect(this, [this](std::string msg) { _on_disconnected(msg); });
    // The host's load message and the co-op session's needs come back through these hooks.
    _s.net->game.load_level = [this](const std::string& kind, const std::string& mission, int64_t seed, int diff) {
      load_level(kind, mission, seed, diff);
    };
    _s.net->game.has_session = [this] { return world != nullptr; };
    _s.net->game.send_full_state = [this](int peer) {
      if (world) world->send_full_state(peer);
    };
  }
  if (_s.sfx && _s.profile)
    _s.sfx->set_volumes(_s.profile->setting_float("music", audio::Sfx::DEFAULT_MUSIC),
                        _s.profile->setting_float("sfx", audio::Sfx::DEFAULT_SFX));
  if (_h.apply_tuning_flags) _h.apply_tuning_flags(args);
  if (_quick_start(args)) return;
  show_title();
  if (title) {
    auto has = [&](const char* f) { return std::find(args.begin(), args.end(), f) != args.end(); };
    // One panel at a time: of several flags the last in this order stays open.
    for (const char* panel : {"slots", "parent", "settings"})
      if (has((std::string("--") + panel).c_str())) title->open_panel(panel);
  }
}

namespace {
// The launch id a quick-start flag names, in its canonical form. The parser never fails (an
// unknown id plays the first mission), so a value that does not read back as itself is said
// in one "[flags]" line, with what plays instead.
std::string flag_launch_id(const char* flag, const std::string& value, const std::string& prefix) {
  std::string id = prefix + value;
  std::string canonical = data::parse_launch_id(id).text();
  if (canonical != id)
    engine::log_f("flags", "%s%s is no launch id as written; %s is used", flag, value.c_str(), canonical.c_str());
  return canonical;
}

// A floor deeper than the profile has reached is no floor the map table offers; a developer may
// still start it, and the line says what plays.
void say_floor_reach(const char* flag, const std::string& value, const Profile* profile) {
  const data::LaunchId launch = data::parse_launch_id(value);
  if (launch.kind != data::LaunchKind::DEEP || launch.text() != value) return;  // else already said
  const int best = profile ? std::max(0, pjson::to_int(pjson::get(profile->data, "deep_best"), 0)) : 0;
  if (launch.floor <= best + 1) return;
  engine::log_f("flags", "%s%s: floor %d (power %d) is deeper than this profile has been (best floor %d); it plays as asked",
                flag, value.c_str(), launch.floor, launch.floor + 6, best);
}
}  // namespace

bool Game::_quick_start(const std::vector<std::string>& args) {
  auto value = [](const std::string& a, const std::string& prefix) { return a.substr(prefix.size()); };
  for (const std::string& a : args) {
    if (a.rfind("--quick-mission=", 0) == 0) {
      if (_s.net) _s.net->start_solo();
      say_floor_reach("--quick-mission=", value(a, "--quick-mission="), _s.profile);
      start_mission(flag_launch_id("--quick-mission=", value(a, "--quick-mission="), ""),
                    _s.profile ? _s.profile->difficulty() : 1);
      return true;
    }
    if (a.rfind("--quick-arena", 0) == 0) {
      if (_s.net) _s.net->start_solo();
      std::string opt = a.rfind("--quick-arena=", 0) == 0 ? value(a, "--quick-arena=") : "fair:2";
      start_arena(flag_launch_id("--quick-arena=", opt, "arena:"));
      return true;
    }
    if (a.rfind("--host-arena", 0) == 0) {
      std::string opt = a.rfind("--host-arena=", 0) == 0 ? value(a, "--host-arena=") : "fair:2";
      std::string id = flag_launch_id("--host-arena=", opt, "arena:");
      if (_s.net && _s.net->host()) broadcast_arena_later(id.substr(6));
      return true;
    }
    if (a == "--quick-camp") {
      start_solo();
      return true;
    }
    if (a.rfind("--host-mission=", 0) == 0) {
      std::string id = flag_launch_id("--host-mission=", value(a, "--host-mission="), "");
      if (_s.net && _s.net->host()) _s.net->broadcast_load("mission", id, 4242, 1);
      return true;
    }
    if (a == "--host") {
      start_host();
      return true;
    }
    if (a.rfind("--join=", 0) == 0) {
      start_join(value(a, "--join="));
      return true;
    }
  }
  return false;
}

void Game::_safety_step() {
  // The crash guard's device answers "phone or tablet" for the report and this step alike.
  if (!_s.crash || !_s.profile) return;
  Profile& p = *_s.profile;
  SafetyInput in;
  in.mobile = _s.crash->mobile();
  const Json& settings = p.data["settings"];
  in.has_auto_q = settings.is_object() && settings.contains("auto_q");
  in.low_end = _s.crash->is_low_end();
  in.crash_report = _s.crash->report().has_value();
  in.quality = p.setting_int("quality", 1);
  in.safe = p.setting_bool("safe", false);
  const SafetyPlan plan = plan_safety(in);
  // Each set_setting saves the profile.
  if (plan.set_auto_q) p.set_setting("auto_q", true);
  if (plan.quality) p.set_setting("quality", *plan.quality);
  if (plan.set_safe) p.set_setting("safe", true);
  safety_msg = plan.message;
}

void Game::_clear() {
  if (tree()) tree()->set_paused(false);
  if (world) {
    std::unique_ptr<Node> old = world->parent() ? world->parent()->remove_child(world) : nullptr;
    world = nullptr;
    old.reset();
  }
  if (title) {
    std::unique_ptr<Node> old = title->parent() ? title->parent()->remove_child(title) : nullptr;
    title = nullptr;
    old.reset();
  }
}

void Game::show_title() {
  if (_s.crash) _s.crash->mark("run", "title");
  _drop_load();
  _clear();
  if (!_h.make_title || !main) return;
  title = main->add_child(_h.make_title());
}

void Game::_drop_load() {
  // A load still waiting out its frames (the host left during a load's wait, say) must not go
  // on to build a level behind the title.
  if (_load_wait && tree()) tree()->cancel(_load_wait);
  _load_wait = 0;
  _pending_load.reset();
  _loading_level = false;
  _remove_loading();
}

void Game::start_solo() {
  if (_s.net) _s.net->start_solo();
  load_level("camp", "", _random(0, 99999), 1);
}

bool Game::start_host() {
  if (!_s.net || !_s.net->host()) return false;
  _s.net->broadcast_load("camp", "", _random(0, 99999), 1);
  return true;
}

void Game::start_join(const std::string& address) {
  if (_s.net) _s.net->join(address);
}

void Game::go_camp() {
  const int64_t seed = _random(0, 99999);
  if (_online()) {
    if (_host()) _s.net->broadcast_load("camp", "", seed, 1);
    return;
  }
  load_level("camp", "", seed, 1);
}

void Game::start_mission(const std::string& launch_id, int diff) {
  int64_t seed = _random(0, 999999);
  if (debug_seed >= 0) seed = debug_seed;
  diff = std::clamp(diff, 0, 3);
  if (_online()) {
    if (_host()) _s.net->broadcast_load("mission", launch_id, seed, diff);
    return;
  }
  load_level("mission", launch_id, seed, diff);
}

void Game::start_arena(const std::string& launch_id) {
  const int64_t seed = _random(0, 999999);
  if (_online()) {
    if (_host()) _s.net->broadcast_load("arena", launch_id, seed, 1);
    return;
  }
  load_level("arena", launch_id, seed, 1);
}

void Game::broadcast_arena_later(const std::string& option) {
  if (!_s.net) return;
  _s.net->broadcast_load("camp", "", 1, 1);
  if (tree()) tree()->after_seconds(9.0, this, [this, option] { start_arena("arena:" + option); });
}

void Game::leave_to_title() {
  if (_s.net) _s.net->close();
  show_title();
}

std::pair<std::string, std::string> Game::loading_titles(const std::string& kind, const std::string& mission) {
  if (kind == "camp") return {std::string(CAMP_HEADLINE), std::string(CAMP_SUBTITLE)};
  const data::Mission m = data::mission(mission);
  return {std::string(m.name.view()), std::string(m.sub)};
}

void Game::_show_loading(const std::string& kind, const std::string& mission) {
  _remove_loading();
  if (!_h.make_loading || !main) return;
  auto [headline, sub] = loading_titles(kind, mission);
  const std::string tip(LOADING_TIPS[static_cast<size_t>(_random(0, LOADING_TIPS.size() - 1))]);
  loading = main->add_child(_h.make_loading(headline, sub, tip));
}

void Game::_remove_loading() {
  if (!loading) return;
  std::unique_ptr<Node> old = loading->parent() ? loading->parent()->remove_child(loading) : nullptr;
  loading = nullptr;
}

void Game::load_level(const std::string& kind, const std::string& mission, int64_t seed, int diff) {
  LoadRequest request{kind, mission, seed, diff};
  if (_loading_level) {
    _pending_load = request;  // one slot: the newest request wins
    return;
  }
  _loading_level = true;
  if (_s.crash) {
    _s.crash->mark("run", "loading", mission);
    char line[256];
    std::snprintf(line, sizeof line, "불러오기 시작 %s %s seed=%lld", kind.c_str(), mission.c_str(),
                  static_cast<long long>(seed));
    _s.crash->log_line(line);
  }
  _show_loading(kind, mission);
  if (tree()) {
    _load_wait = tree()->after_frames(2, this, [this, request] {
      _load_wait = 0;
      _finish_load(request);
    });
  } else {
    _finish_load(request);  // no tree (tools, tests without frames): build at once
  }
}

void Game::_finish_load(const LoadRequest& request) {
  _clear();
  if (_s.net && _s.net->players.empty()) _s.net->players[1] = _s.net->my_info(0);
  if (request.kind == "camp" && _s.profile) {
    _s.profile->count_visit();
    _s.profile->save();
  }
  if (_h.make_world && main) {
    std::unique_ptr<SessionNode> w = _h.make_world();
    w->set_name("World");
    w->set_pause_mode(engine::PauseMode::STOP);
    world = main->add_child(std::move(w));
    world->build(request);
  }
  if (_s.crash) _s.crash->mark("run", request.kind, request.mission);
  if (world)
    if (auto at = world->local_hero_position()) world->warmup_fx(*at);
  auto finish = [this] {
    _load_wait = 0;
    _remove_loading();
    if (!debug_ui.empty() && world && world->has_hud()) world->open_screen(debug_ui);
    debug_ui.clear();
    _loading_level = false;
    if (_pending_load) {
      LoadRequest next = *_pending_load;
      _pending_load.reset();
      load_level(next.kind, next.mission, next.seed, next.diff);  // this load is never reported
      return;
    }
    if (_h.notify_loaded) _h.notify_loaded();
    else if (_s.net) _s.net->notify_loaded();
  };
  if (tree()) _load_wait = tree()->after_frames(3, this, finish);
  else finish();
}

void Game::_on_players_changed() {
  if (!world || !_s.net) return;
  const std::vector<int> have = world->hero_peers();
  for (const auto& [peer, info] : _s.net->players)
    if (std::find(have.begin(), have.end(), peer) == have.end()) world->add_hero(peer);
  for (int peer : world->hero_peers())
    if (!_s.net->players.count(peer)) world->remove_hero(peer);
}

void Game::_on_disconnected(const std::string& message) {
  show_title();
  if (title) title->show_message(message);
  // Unattended co-op runs watch for this line to see a client back at the title.
  engine::log_f("net", "back at the title: %s", message.c_str());
}

void Game::handle_action(const std::string& action) {
  if (!world || !world->has_hud()) return;
  if (action == "pause") {
    if (world->screen_open()) world->close_screen();
    else world->open_screen("pause");
  } else if ((action == "inventory" || action == "map") && !world->screen_open()) {
    world->open_screen(action);
  }
}

void Game::notification(int what) {
  // Without a boot (the model gallery) there is no run to save or mark: a gallery after a crash
  // must leave that crash's session line for the next start to report.
  if (!main) return;
  switch (what) {
    case engine::NOTIFY_BACK_REQUEST:
      if (world && world->has_hud()) {
        if (world->screen_open()) world->close_screen();
        else world->open_screen("pause");
      }
      break;
    case engine::NOTIFY_CLOSE_REQUEST:
      if (_s.profile) _s.profile->save();
      if (_s.crash) _s.crash->mark("exit");
      break;
    case engine::NOTIFY_APP_PAUSED:
      if (_s.profile) _s.profile->save();
      if (_s.crash) {
        _s.crash->paused();
        _s.crash->log_line("앱 일시 정지 (홈/화면 끔)");
      }
      break;
    case engine::NOTIFY_APP_RESUMED:
      if (_s.crash) {
        _s.crash->resumed();
        _s.crash->log_line("앱 다시 열림");
      }
      break;
    default:
      break;
  }
}

}  // namespace core::game
