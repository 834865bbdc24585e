// World: the session's build, heroes by peer id and the per-frame camera feed.
#include "session/world.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "art/assets/assets.h"
#include "art/assets/view_resources.h"
#include "core/audio/sfx.h"
#include "core/crash/crash_guard.h"
#include "core/data/launch_id.h"
#include "core/net/net.h"
#include "core/profile/profile.h"
#include "entities/fx/fx.h"
#include "engine/log.h"
#include "engine/render/renderer.h"
#include "world/level_gen.h"
#include "world/view/level_view.h"
#include "world/view/world_env.h"

namespace session {
namespace {
using Clock = std::chrono::steady_clock;
int ms_since(Clock::time_point t) {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count());
}
}  // namespace

World::World(WorldContext ctx) : core::game::SessionNode("World"), _ctx(std::move(ctx)) {}
World::~World() {
  if (_ctx.sfx) _ctx.sfx->set_listener({});
}

void World::_generate(const core::game::LoadRequest& r) {
  world::LevelGen gen;
  gen.genlog = _ctx.genlog;
  if (_ctx.profile) _ctx.profile->pvp_mode.clear();
  pvp = r.kind == "arena";
  const int seed = static_cast<int>(r.seed);
  if (r.kind == "camp") {
    lv = gen.generate_camp(seed);
    return;
  }
  mission = core::data::mission(r.mission);
  if (r.kind == "arena") {
    const core::data::LaunchId id = core::data::parse_launch_id(r.mission);
    if (_ctx.profile) _ctx.profile->pvp_mode = id.boost ? "boost" : "fair";
    arena_need = std::clamp(id.wins, 1, 5);
    lv = gen.generate_arena(seed);
    return;
  }
  deep_floor = mission->deep;
  lv = gen.generate(*mission, seed);
}

void World::build(const core::game::LoadRequest& r) {
  const auto t0 = Clock::now();
  kind = r.kind;
  mission_id = r.mission;
  diff = std::clamp(r.diff, 0, 3);
  seed_value = r.seed;
  quality = _ctx.profile ? std::clamp(_ctx.profile->setting_int("quality", 1), 0, 2) : 1;
  const bool safe = _ctx.profile && _ctx.profile->setting_bool("safe", false);

  _generate(r);
  const int gen_ms = ms_since(t0);

  const auto t1 = Clock::now();
  env = make_child<world::WorldEnv>();
  env->setup(lv.theme.env, quality, safe);
  env->shake_enabled = !_ctx.profile || _ctx.profile->setting_bool("shake", true);
  base_zoom = _ctx.profile ? static_cast<float>(_ctx.profile->setting_float("zoom", 1.0)) : 1.0f;
  env->zoom = base_zoom;
  view = make_child<world::LevelView>();
  if (_ctx.assets) {
    _ctx.assets->set_theme_colors(lv.theme.env);
    _ctx.assets->set_water_colors(lv.theme.water);
    _ctx.assets->set_reveal(true);
    view->build(lv, art::view_resources(*_ctx.assets), quality, safe);
  }
  const int mesh_ms = ms_since(t1);

  const auto t2 = Clock::now();
  fx = make_child<entities::FX>(quality);
  if (_ctx.make_hud) hud = add_child(_ctx.make_hud(*this));
  const int hud_ms = ms_since(t2);

  const auto t3 = Clock::now();
  if (_ctx.net)
    for (const auto& [peer, info] : _ctx.net->players) add_hero(peer);
  music_key = lv.theme.music.empty() ? "adventure" : lv.theme.music;
  if (_ctx.sfx) {
    _ctx.sfx->music(music_key);
    _ctx.sfx->set_listener([this]() -> std::optional<glm::vec3> { return focus_point(); });
  }
  ready_done = true;
  if (_ctx.renderer) _ctx.renderer->set_render_scale(quality == 0 && !safe ? 0.75f : 1.0f);
  env->snap_to(focus_point());
  view->focus = focus_point();
  const int ents_ms = ms_since(t3);

  char line[400];
  std::snprintf(line, sizeof line, "[load] %s %s %dx%d gen=%dms mesh=%dms hud=%dms props=%dms ents=%dms total=%dms q=%d safe=%s",
                kind.c_str(), mission_id.c_str(), lv.w, lv.d, gen_ms, mesh_ms, hud_ms, 0, ents_ms, ms_since(t0), quality,
                safe ? "true" : "false");
  _load_line = line;
  engine::log_line("load", _load_line.substr(7));
  if (_ctx.crash) _ctx.crash->log_line(_load_line);
}

void World::add_hero(int peer) {
  if (std::find(_heroes.begin(), _heroes.end(), peer) != _heroes.end()) return;
  _heroes.push_back(peer);
}

void World::remove_hero(int peer) { std::erase(_heroes, peer); }

void World::warmup_fx(glm::vec3 at) {
  if (fx) fx->warmup(at);
}

void World::open_screen(const std::string& name) {
  if (hud) hud->open_screen(name);
}

void World::close_screen() {
  if (hud) hud->close_screen();
}

void World::process(double dt) {
  (void)dt;
  if (!ready_done) return;
  const glm::vec3 focus = focus_point();
  if (env) env->target = focus;
  if (view) view->focus = focus;
  if (_ctx.renderer) _ctx.renderer->set_global("player_pos", focus);
}

}  // namespace session
