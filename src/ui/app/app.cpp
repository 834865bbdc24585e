// The entry's work: services, window, frame loop.
#include "ui/app/app.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "art/assets/assets.h"
#include "core/audio/sfx.h"
#include "core/crash/crash_guard.h"
#include "core/crash/device_platform.h"
#include "core/game/args.h"
#include "core/game/flag_names.h"
#include "core/game/game.h"
#include "core/net/net.h"
#include "core/profile/profile.h"
#include "engine/draw2d/canvas.h"
#include "engine/files.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/device/platform.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/scene/scene_renderer.h"
#include "engine/scene_tree.h"
#include "engine/widgets/sdl_input.h"
#include "engine/widgets/ui_root.h"
#include "engine/worker_pool.h"
#include "session/world.h"
#include "ui/controls/bot_view.h"
#include "ui/hud/hud.h"
#include "ui/hud/world_hud.h"
#include "ui/screens/world_screen_session.h"
#include "world/view/world_env.h"
#include "ui/loading/loading_overlay.h"
#include "ui/panels/pin_lockout.h"
#include "ui/screens/map_pictures.h"
#include "ui/panels/title_panels.h"
#include "ui/title/title_screen.h"
#include "ui/tools/frame_stats.h"
#include "ui/tools/frame_timers.h"
#include "ui/tools/image_tools.h"
#include "ui/tools/model_gallery.h"
#include "ui/tools/tuning_flags.h"
#include "ui/ui_theme.h"
#include "world/level_gen.h"

namespace ui::app {
namespace {

// The entry node: parent of the title, the play session and the loading overlay. It runs while
// the tree is paused.
struct Entry : engine::Node {
  Entry() : Node("Main") { set_pause_mode(engine::PauseMode::ALWAYS); }
};

// The results screen of the running session, when it is open.
const Hud* results_hud(const core::game::Game& game) {
  auto* w = dynamic_cast<const session::World*>(game.world);
  auto* hud = w ? dynamic_cast<const Hud*>(w->hud) : nullptr;
  return hud && hud->screen_name() == "results" ? hud : nullptr;
}

}  // namespace

int run(const std::vector<std::string>& command_line, const RunOptions& options) {
  const bool headless = options.headless;
  const double step = options.step > 0.0 ? options.step : 1.0 / 60.0;
  const std::vector<std::string> args = core::game::merge_args(command_line);
  const std::vector<std::string> own = core::game::own_args(command_line);
  tools::FrameTimers timers(args);
  if (std::optional<int> code = tools::run_image_tool(args)) return *code;
  // The model gallery boots no Game: it never reads, saves or marks the player's files.
  const bool gallery = core::game::has_flag(args, "--models");

  // ---- services, in their order ----
  // Headless, the profile's clock is the game's, so a run depends on its flags alone.
  double game_clock = 0.0;
  core::ProfileConfig profile_config;
  profile_config.default_pin_hash_file = engine::files::root_path("assets/default_pin_hash.txt");
  if (headless) profile_config.clock_ms = [&game_clock] { return static_cast<long long>(game_clock * 1000.0); };
  core::Profile profile(profile_config);
  if (!gallery) profile.start(own);

  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Renderer> renderer_owned;
  if (!headless) {
    window = std::make_unique<engine::Window>();
    engine::WindowOptions wo;
    wo.title = "라별이와 함께하는 보라뫼 던전";
    if (!window->open(wo)) {
      engine::log_line("app", "no window could be opened");
      return 1;
    }
    renderer_owned = std::make_unique<engine::Renderer>(window.get());
    if (!renderer_owned->ok()) {
      engine::log_line("app", "the renderer could not start");
      return 1;
    }
  }
  engine::Renderer* renderer = renderer_owned.get();  // null headless
  glm::ivec2 screen = headless ? options.screen : window->size();
  // The device as SDL names it (a test may name another); its answer to "phone or tablet" is the
  // one the crash guard, the safety step and the interface all use. The adapter is known now
  // that the window is open, so trail headers and crash reports name it.
  auto device = std::make_unique<core::crash::DesktopPlatform>(options.platform.empty() ? engine::platform_name()
                                                                                        : options.platform);
  if (renderer) device->set_gpu(renderer->gpu_vendor(), renderer->gpu_name());
  const bool mobile = device->mobile();

  // The level build's workers, made once for the run and handed to every level load and the
  // title's backdrop; declared before the tree so that it outlives every node.
  engine::WorkerPool workers;

  engine::SceneTree tree;
  if (headless) tree.set_fixed_step(step);
  // The 3D view is drawn at the renderer's output size (the window's drawable pixels).
  auto view_size = [&] { return renderer ? renderer->output_size() : screen; };
  tree.set_view_size(view_size());
  auto* ui_root = tree.root()->make_child<engine::UiRoot>();
  ui_root->set_window_size(screen);
  ui_root->set_display(screen, headless ? 96.0f : window->dpi(), {}, mobile);
  if (!headless) engine::use_sdl_text_input(*ui_root);

  art::Assets assets;
  assets.set_theme_builder([ui_root](const engine::FontRef& r, const engine::FontRef& b) {
    engine::ThemeRef t = UiTheme::build(r, b);
    ui_root->set_theme(t);
    return t;
  });
  assets.start();

  std::unique_ptr<core::audio::Sfx> sfx =
      headless ? nullptr : core::audio::Sfx::open(engine::files::root_path("assets/audio"));
  core::net::Net net;
  net.local_player = [&profile] {
    return core::net::LocalPlayer{profile.name(), profile.skin(), profile.equipped_id("melee"),
                                  profile.equipped_id("ranged"), profile.equipped_id("armor")};
  };

  core::crash::CrashGuard::Options co;
  co.crash_test = core::game::has_flag(own, "--crash-test");
  core::crash::CrashGuard crash(co, std::move(device));

  engine::Input input;
  if (!headless) input.open_controllers();
  engine::SdlUiInput ui_input;
  // The map table's pictures, built once for the run; the screens showing them are nodes, so it
  // is declared before the nodes are freed.
  MapPictures map_pictures;
  // The tree's nodes hold the services above and still use them as they go (the world clears the
  // sound listener), so they are freed first, before any of those services is destroyed.
  struct FreeNodesFirst {
    engine::SceneTree& tree;
    ~FreeNodesFirst() {
      while (!tree.root()->children().empty()) tree.root()->remove_child(tree.root()->children().back().get());
    }
  } free_nodes_first{tree};

  auto* entry = tree.root()->make_child<Entry>();
  bool bot = false, bot_melee = false;
  // Wrong parent PINs count across the whole run, never on disk.
  PinLockout pin_lock;
  const bool genlog = world::LevelGen::genlog_in(own);

  core::game::GameServices gs{&profile, &net, &crash, sfx.get(), &input, nullptr};
  core::game::GameHooks hooks;
  core::game::Game* game = nullptr;
  // What the title's panels use; the pause screen opens the settings and parent panels with it.
  auto panel_services = [&]() {
    PanelServices ps;
    ps.screen.assets = &assets;
    ps.screen.profile = &profile;
    ps.screen.net = &net;
    ps.screen.sound = [&sfx](std::string_view n) {
      if (sfx) sfx->play(n);
    };
    ps.sfx = sfx.get();
    ps.crash = &crash;
    ps.pin_lock = &pin_lock;
    ps.start_host = [&game] { return game && game->start_host(); };
    ps.start_join = [&game](const std::string& a) {
      if (game) game->start_join(a);
    };
    ps.show_title = [&game] {
      if (game) game->show_title();
    };
    ps.set_ui_scale = [ui_root](float s) { ui_root->set_ui_scale(std::clamp(s, 0.8f, 1.4f)); };
    return ps;
  };
  hooks.make_world = [&]() -> std::unique_ptr<core::game::SessionNode> {
    session::WorldContext c;
    c.assets = &assets;
    c.profile = &profile;
    c.net = &net;
    c.sfx = sfx.get();
    c.crash = &crash;
    c.renderer = renderer;
    c.workers = &workers;
    c.genlog = genlog;
    c.autopilot = bot;
    c.device_zoom = [ui_root] {
      return world::WorldEnv::device_zoom(ui_root->is_mobile(), glm::vec2(ui_root->screen_size()), ui_root->screen_dpi());
    };
    c.make_hud = [&net, &input, &bot, &bot_melee, &assets, &profile, &sfx, &game, &map_pictures,
                  panel_services](session::World& w) {
      ScreenServices s;
      s.assets = &assets;
      s.profile = &profile;
      s.net = &net;
      s.sound = [&sfx](std::string_view n) {
        if (sfx) sfx->play(n);
      };
      s.go_camp = [&game] {
        if (game) game->go_camp();
      };
      s.leave_to_title = [&game] {
        if (game) game->leave_to_title();
      };
      s.start_mission = [&game](const std::string& id, int diff) {
        if (game) game->start_mission(id, diff);
      };
      s.start_arena = [&game](const std::string& id) {
        if (game) game->start_arena(id);
      };
      s.pictures = &map_pictures;
      s.make_panel = pause_panel_maker(panel_services());
      auto hud = std::make_unique<Hud>(&net, std::move(s), std::make_unique<WorldScreenSession>(w, &net),
                                       &input, bot, bot_melee);
      hud->setup(std::make_unique<WorldHud>(w));
      if (bot) hud->controls()->bot_sense = [&w](BotView& v) { return sense_world(w, v); };
      return hud;
    };
    return std::make_unique<session::World>(c);
  };
  hooks.make_title = [&]() -> std::unique_ptr<core::game::TitleNode> {
    TitleContext c;
    c.assets = &assets;
    c.renderer = renderer;
    c.workers = &workers;
    c.quality = std::clamp(profile.setting_int("quality", 1), 0, 2);
    c.safe = profile.setting_bool("safe", false);
    c.start_solo = [&game] {
      if (game) game->start_solo();
    };
    c.music = [&sfx](const std::string& key) {
      if (sfx) sfx->music(key);
    };
    c.crash = &crash;
    c.safety_msg = game ? game->safety_msg : "";
    c.services = panel_services();
    return std::make_unique<TitleScreen>(c);
  };
  hooks.make_loading = [](const std::string& h, const std::string& s, const std::string& t) -> std::unique_ptr<engine::Node> {
    return make_loading_overlay(h, s, t);
  };
  hooks.set_ui_scale = [ui_root](float s) { ui_root->set_ui_scale(std::clamp(s, 0.8f, 1.4f)); };
  hooks.apply_tuning_flags = [&](const std::vector<std::string>& a) {
    tools::apply_tuning_flags(a, profile, tools::DevTargets{game->debug_ui, game->debug_seed, bot, bot_melee});
  };
  game = tree.root()->make_child<core::game::Game>(gs, std::move(hooks));
  net.game.toast = [&](const std::string& text, engine::Color colour) {
    if (auto* w = dynamic_cast<session::World*>(game->world); w && w->hud) w->hud->toast(text, colour);
  };

  if (gallery) {
    entry->add_child(tools::make_model_gallery(assets, renderer));
  } else {
    game->boot(entry, args);
  }

  // ---- frame loop ----
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  bool running = true, closed = false;
  int exit_code = 0;
  engine::Canvas canvas;
  auto capture = [renderer] { return renderer ? renderer->capture() : engine::Image(); };
  tools::FrameStats frame_stats;
  auto frame_start = Clock::now();
  while (running && !tree.quit_requested()) {
    input.new_frame();
    double dt = step;
    double paced_wait = 0.0;  // seconds this frame slept to keep to the wall clock
    bool ui_took_key = false;
    // Every platform event goes this one way, whether SDL or a scripted run supplies it.
    auto deliver = [&](const SDL_Event& e) {
      if (e.type == SDL_QUIT) {
        tree.notify_all(engine::NOTIFY_CLOSE_REQUEST);
        running = false;
        closed = true;
      } else if (e.type == SDL_APP_WILLENTERBACKGROUND) {
        tree.notify_all(engine::NOTIFY_APP_PAUSED);
      } else if (e.type == SDL_APP_DIDENTERFOREGROUND) {
        tree.notify_all(engine::NOTIFY_APP_RESUMED);
      } else if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
        tree.notify_all(engine::NOTIFY_BACK_REQUEST);
      }
      const bool took = ui_input.feed(*ui_root, e);
      if (took && (e.type == SDL_KEYDOWN || e.type == SDL_CONTROLLERBUTTONDOWN)) ui_took_key = true;
      input.handle_event(e);
    };
    if (!headless) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) deliver(e);
    } else if (options.script) {
      ScriptFrame f{*game, *ui_root, game_clock, tree.frame(), deliver, bot, screen};
      options.script(f);
      if (f.quit) running = false;
      ui_root->set_window_size(screen);
      tree.set_view_size(view_size());
    }
    // Play keys that no widget took; repeats never count as presses.
    if (!ui_took_key)
      for (const char* action : {"pause", "inventory", "map"})
        if (input.pressed(action)) game->handle_action(action);
    if (!headless) {
      const auto now = Clock::now();
      dt = std::min(0.1, std::chrono::duration<double>(now - last).count());
      last = now;
      ui_root->set_window_size(window->size());
      input.set_window_size(window->size());
      tree.set_view_size(view_size());
    } else if (options.paced) {
      // Linked headless processes keep to the wall clock so their links see a real pace.
      last += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(step));
      const auto before_wait = Clock::now();
      std::this_thread::sleep_until(last);
      paced_wait = std::chrono::duration<double>(Clock::now() - before_wait).count();
    }
    // Unattended runs report real frame times (a hung or crawling frame shows here, not in dt).
    if (bot) {
      const auto frame_now = Clock::now();
      // A paced run's own wait is not the frame's work.
      const double elapsed = std::chrono::duration<double>(frame_now - frame_start).count();
      const std::string fl = frame_stats.frame(elapsed - paced_wait, elapsed);
      frame_start = frame_now;
      if (!fl.empty()) engine::log_line("frames", fl.substr(9));
    }
    net.process(dt);
    if (sfx) sfx->update(dt);
    tree.step(dt);
    net.flush();  // the frame's sends leave together
    game_clock = headless ? double(tree.frame()) * step : game_clock + dt;

    if (renderer) {
      renderer->begin_frame();
      engine::render_scene(*renderer, *tree.root());
      canvas.begin(renderer->output_size().x, renderer->output_size().y, ui_root->ui_scale());
      ui_root->draw(canvas);
      canvas.end();
      renderer->draw_canvas(canvas);
      renderer->end_frame(!window->headless());
    } else {
      // Nothing is drawn, but the interface still lays out, runs its own clock and learns where
      // its controls are, so pointer events reach them as on a screen.
      canvas.begin(0, 0, ui_root->ui_scale());
      ui_root->draw(canvas);
      canvas.end();
    }
    if (timers.tick(dt, capture)) {
      exit_code = timers.exit_code();
      running = false;
    }
    if (headless && !options.script && results_hud(*game)) running = false;  // a script goes on by itself
  }
  if (options.report) {
    RunReport& r = *options.report;
    r.frames = tree.frame();
    r.game_time = game_clock;
    if (auto* w = dynamic_cast<const session::World*>(game->world)) r.kills = w->stats.kills;
    if (const Hud* hud = results_hud(*game)) {
      r.results = true;
      r.success = hud->results_success();
      r.kills = hud->results_kills();
    }
  }
  // A run ended by a timed flag ends like a close request: save, mark the exit.
  if (!closed) tree.notify_all(engine::NOTIFY_CLOSE_REQUEST);
  return exit_code;
}

}  // namespace ui::app
