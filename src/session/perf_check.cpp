// World's performance care, each frame with a local hero: the diagnostics line on the crash
// guard's trail every 15 s, the autopilot's "[perf]" console line every 5 s, and the one-time
// graphics drop for a device too slow in the first half minute of a level (at most one step a
// 4 s window, never in the first 5 s). The drop is saved as the quality setting; of the level's
// looks it changes at once only the sun's shadows, the render scale, the effect pool's quality
// and (through `quality`) the ambient rate.
#include <cmath>
#include <cstdio>

#include "core/crash/crash_guard.h"
#include "core/profile/profile.h"
#include "engine/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera_light.h"
#include "engine/scene_tree.h"
#include "entities/fx/fx.h"
#include "session/world.h"
#include "world/view/world_env.h"

namespace session {

namespace {

int count_nodes(const engine::Node& n) {
  int c = 1;
  for (const auto& ch : n.children()) c += count_nodes(*ch);
  return c;
}

int mb(int64_t bytes) { return int(bytes / 1048576); }

}  // namespace

void World::_perf_check(double dt) {
  // A frame time of 0, below 0 or not a number is no frame at all.
  if (!(dt > 0.0) || !std::isfinite(dt)) return;
  const engine::RenderStats none{};
  const engine::RenderStats& rs = _ctx.renderer ? _ctx.renderer->stats() : none;
  const int live_fx = fx ? fx->count() : 0;

  // 1. diagnostics on the trail
  _trail_t += dt;
  ++_trail_n;
  if (dt > 0.05) ++_spikes;
  if (_trail_t >= TRAIL_PERIOD) {
    const int avail = _ctx.crash ? _ctx.crash->avail_mb() : -1;
    char mem[24];
    if (avail >= 0) std::snprintf(mem, sizeof mem, "%dMB", avail);
    else std::snprintf(mem, sizeof mem, "?");
    const engine::Node& top = tree() ? *tree()->root() : static_cast<const engine::Node&>(*this);
    char line[320];
    std::snprintf(line, sizeof line, "%s fps=%.0f 끊김=%d 적=%d 효과=%d 노드=%d 비디오=%dMB 남은메모리=%s q=%d",
                  kind == "mission" ? mission_id.c_str() : kind.c_str(), _trail_n / _trail_t, _spikes, int(mobs.size()),
                  live_fx, count_nodes(top), mb(rs.video_memory), mem, quality);
    if (_ctx.crash) _ctx.crash->log_line(line);
    _trail_t = 0.0;
    _trail_n = 0;
    _spikes = 0;
  }

  // 2. the autopilot's console line
  if (_ctx.autopilot) {
    _perf_log_t += dt;
    ++_perf_log_n;
    if (_perf_log_t >= PERF_LOG_PERIOD) {
      engine::log_f("perf", "fps=%.1f mobs=%d fx=%d q=%d vmem=%dMB prims=%d draws=%d", _perf_log_n / _perf_log_t,
                    int(mobs.size()), live_fx, quality, mb(rs.video_memory), int(rs.primitives), rs.draw_calls);
      _perf_log_t = 0.0;
      _perf_log_n = 0;
    }
  }

  // 3. the quality drop
  if (quality <= 0 || _perf_total > PERF_WATCH) return;
  _perf_t += dt;
  ++_perf_frames;
  _perf_total += dt;
  if (_perf_t < PERF_WINDOW) return;
  const double fps = _perf_frames / _perf_t;
  _perf_t = 0.0;
  _perf_frames = 0;
  const core::Json& marks = profile().debug_meta;
  const bool forced = marks.is_object() && marks.contains("perf_drop") && marks["perf_drop"].is_boolean() &&
                      marks["perf_drop"].get<bool>();
  if (!(fps < PERF_MIN_FPS || forced) || !(_perf_total > PERF_GRACE)) return;
  --quality;
  profile().set_setting("quality", quality);
  if (env && env->sun()) env->sun()->shadows = quality >= 1;
  const bool safe = profile().setting_bool("safe", false);
  if (_ctx.renderer) _ctx.renderer->set_render_scale(quality == 0 && !safe ? 0.75f : 1.0f);
  if (fx) fx->quality = quality;
  char line[96];
  std::snprintf(line, sizeof line, "그래픽 자동 낮춤 fps=%.0f -> q=%d", fps, quality);
  if (_ctx.crash) _ctx.crash->log_line(line);
  toast("기기에 맞게 그래픽을 조금 낮췄어요", engine::Color(0.8f, 0.9f, 1.0f));
}

}  // namespace session
