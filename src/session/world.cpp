// World: construction, the build of a level in its fixed order of steps, and the overlay hooks.
#include "session/world.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <glm/gtc/constants.hpp>

#include "art/assets/assets.h"
#include "art/assets/view_resources.h"
#include "core/audio/sfx.h"
#include "core/crash/crash_guard.h"
#include "core/data/launch_id.h"
#include "core/net/net.h"
#include "core/profile/profile.h"
#include "engine/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/mesh_instance.h"
#include "entities/fx/fx.h"
#include "entities/hero/hero.h"
#include "entities/mob/mob.h"
#include "entities/prop/prop.h"
#include "session/director/arena_director.h"
#include "session/director/mission_director.h"
#include "session/null_hud.h"
#include "session/world_api.h"
#include "world/level_gen.h"
#include "world/view/level_view.h"
#include "world/view/world_env.h"

namespace session {
namespace {
using Clock = std::chrono::steady_clock;
int ms_since(Clock::time_point t) {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count());
}
// A boolean debug mark the game flow set from a command-line flag.
bool mark_on(const core::Json& marks, const char* key) {
  return marks.is_object() && marks.contains(key) && marks[key].is_boolean() && marks[key].get<bool>();
}
}  // namespace

World::World(WorldContext ctx)
    : core::game::SessionNode("World"), _ctx(std::move(ctx)), _api(std::make_unique<WorldApi>(*this)) {
  cosmetic.seed(engine::Rng::global().I());
  _gate.role = [this] {
    CallGate::Role r;
    r.built = ready_done;
    r.is_host = is_host();
    r.my_id = my_id();
    r.is_ready = [this](int peer) {
      if (!_ctx.net) return false;
      auto it = _ctx.net->ready_peers.find(peer);
      return it != _ctx.net->ready_peers.end() && it->second;
    };
    return r;
  };
  _register_calls();
}

World::~World() {
  _unregister_calls();
  // Entities go first: they may still ask the session for things while they are freed.
  heroes.clear();
  mobs.clear();
  projs.clear();
  hazards.clear();
  props.clear();
  pickups.clear();
  local_hero = nullptr;
  if (ents && ents->parent() == this) remove_child(ents);
  if (_ctx.sfx) _ctx.sfx->set_listener({});
  // Outside the arena the parent options apply in full again.
  if (_ctx.profile) _ctx.profile->pvp_mode.clear();
}

void World::_generate(const core::game::LoadRequest& r) {
  world::LevelGen gen;
  gen.genlog = _ctx.genlog;
  gen.workers = _ctx.workers;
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
  // 1. launch values, the session generator, the quality
  const auto t0 = Clock::now();
  kind = r.kind;
  mission_id = r.mission;
  diff = std::clamp(r.diff, 0, 3);
  seed_value = r.seed;
  rng.seed(uint64_t(r.seed ^ RNG_MIX));
  quality = _ctx.profile ? std::clamp(_ctx.profile->setting_int("quality", 1), 0, 2) : 1;
  const bool safe = _ctx.profile && _ctx.profile->setting_bool("safe", false);

  // 2-3. arena mode and the level model
  _generate(r);
  if (_ctx.shape_level) _ctx.shape_level(*this);
  const int gen_ms = ms_since(t0);

  // 4. camera and environment
  const auto t1 = Clock::now();
  env = make_child<world::WorldEnv>();
  env->setup(lv.theme.env, quality, safe);
  // The shake setting is asked at every shake, so switching it acts at once.
  if (_ctx.profile) env->shake_setting = [p = _ctx.profile] { return p->setting_bool("shake", true); };
  base_zoom = (_ctx.profile ? static_cast<float>(_ctx.profile->setting_float("zoom", 1.0)) : 1.0f) * device_zoom();
  env->zoom = base_zoom;
  // 5-6. theme colours, reveal, the level view
  view = make_child<world::LevelView>();
  if (_ctx.assets) {
    _ctx.assets->set_theme_colors(lv.theme.env);
    _ctx.assets->set_water_colors(lv.theme.water);
    _ctx.assets->set_reveal(true);
    view->build(lv, art::view_resources(*_ctx.assets), quality, safe, _ctx.workers);
  }
  const int mesh_ms = ms_since(t1);

  // 7. the entity container
  const auto t2 = Clock::now();
  ents = make_child<engine::Node3D>("Ents");
  // 8. the effect pool, with this device's cosmetic draws and the entities' positions by id
  fx = make_child<entities::FX>(quality);
  if (_ctx.assets) fx->set_assets(_ctx.assets);
  fx->set_rng(&cosmetic);
  fx->set_home_lookup([this](int id) -> std::optional<glm::vec3> {
    if (const entities::Hero* h = heroes.get(id)) return h->position();
    if (const entities::Mob* m = mobs.get(id)) return m->position();
    for (const IdTable<engine::Node3D>* t : {&projs, &hazards, &props})
      if (const engine::Node3D* n = t->get(id)) return n->position();
    return std::nullopt;
  });
  if (_ctx.profile) fx->set_numbers_enabled([p = _ctx.profile] { return p->setting_bool("dmg_numbers", true); });
  // 9. the overlay and its input reader; without an overlay the session keeps a null one
  std::unique_ptr<HudNode> overlay = _ctx.make_hud ? _ctx.make_hud(*this) : nullptr;
  _real_hud = overlay != nullptr;
  hud = add_child(overlay ? std::move(overlay) : std::make_unique<NullHud>());
  controls = hud->hero_input();
  // 10. checkpoint and lives
  checkpoint = lv.spawn;
  if (is_host()) lives = _ctx.profile ? _ctx.profile->par_int("lives", 5) : 5;
  // 11. creature scaling
  _update_scaling();
  // 12. developer diagnostics before the props
  _genlog_rooms(false);
  const int hud_ms = ms_since(t2);

  // 13. props
  const auto t3 = Clock::now();
  _plan_props();
  const int props_ms = ms_since(t3);

  // 14. developer diagnostics after the props
  const auto t4 = Clock::now();
  _genlog_rooms(true);
  // 15. a hero for every registered player
  if (_ctx.net) {
    for (const auto& [peer, info] : _ctx.net->players) add_hero(peer);
  } else {
    add_hero(my_id());
  }
  // 16. the directors (host only)
  if (is_host()) _create_directors();
  // 17-18. the target ring and the explored mask
  _make_target_ring();
  explored.assign(std::size_t(std::max(lv.w, 0)) * std::size_t(std::max(lv.d, 0)), 0);
  // 19. music
  music_key = lv.theme.music.empty() ? "adventure" : lv.theme.music;
  if (_ctx.sfx) {
    _ctx.sfx->music(music_key);
    _ctx.sfx->set_listener([this]() -> std::optional<glm::vec3> { return focus_point(); });
  }
  // 20. from here on the session updates and takes calls
  ready_done = true;
  // 21. developer placements
  _developer_placements();
  // 22. the camp objective (host)
  if (kind == "camp") _camp_objective();
  // 23. render scale
  if (_ctx.renderer) _ctx.renderer->set_render_scale(quality == 0 && !safe ? 0.75f : 1.0f);
  // 24. the camera starts on the hero (or the spawn)
  env->snap_to(focus_point());
  view->focus = focus_point();
  // 25. developer effect-test creatures
  _fx_test_creatures();
  const int ents_ms = ms_since(t4);

  // 26. the load line
  char line[400];
  std::snprintf(line, sizeof line,
                "[load] %s %s %dx%d gen=%dms mesh=%dms hud=%dms props=%dms ents=%dms total=%dms q=%d safe=%s",
                kind.c_str(), mission_id.c_str(), lv.w, lv.d, gen_ms, mesh_ms, hud_ms, props_ms, ents_ms, ms_since(t0),
                quality, safe ? "true" : "false");
  _load_line = line;
  engine::log_line("load", _load_line.substr(7));
  if (_ctx.crash) _ctx.crash->log_line(_load_line);
}

void World::_genlog_rooms(bool after_props) {
  if (!_ctx.genlog || kind != "mission" || lv.rooms.empty()) return;
  const std::vector<uint8_t> reach = lv.reach_from(lv.rooms[0].cell);
  for (const world::Room& room : lv.rooms) {
    const bool reached = lv.in_grid(room.cell.x, room.cell.y) && reach[std::size_t(lv.ci(room.cell.x, room.cell.y))] != 0;
    if (!after_props) {
      engine::log_f("gen", "before props room %d kind=%s cell=(%d, %d) h=%.2f reach=%d", room.id, room.kind.c_str(),
                    room.cell.x, room.cell.y, double(lv.floor_at(room.cell.x, room.cell.y)), reached ? 1 : 0);
    } else if (!reached) {
      engine::log_f("gen", "AFTER props unreachable room %d kind=%s", room.id, room.kind.c_str());
    }
  }
}


void World::_create_directors() {
  // The arena's match, with the wins the launch id asked for.
  if (kind == "arena") {
    auto* a = make_child<ArenaDirector>();
    a->setup(*this, arena_need);
    arena = a;
  }
  // The mission director in every level but the arena; idle in the camp.
  if (kind != "arena") {
    auto* d = make_child<Director>();
    d->setup(*this);
    director = d;
  }
}

void World::_make_target_ring() {
  target_ring = ents->make_child<engine::MeshInstance3D>("TargetRing");
  target_ring->set_rotation({-glm::half_pi<float>(), 0.0f, 0.0f});  // the quad faces +z; lay it flat
  target_ring->set_cast_shadow(engine::ShadowCasting::OFF);
  target_ring->set_visible(false);
  if (_ctx.assets) {
    target_ring->set_mesh(_ctx.assets->quad_mesh);
    target_ring->set_material_override(_ctx.assets->make_hex_material(engine::Color(1.0f, 0.35f, 0.3f, 0.85f), 0.05));
  }
}

// Developer placements from the run's debug marks, each only with a local hero. The boss test
// opens the director's final room (host only: the director lives there).
void World::_developer_placements() {
  if (!local_hero || !_ctx.profile) return;
  const core::Json& marks = _ctx.profile->debug_meta;
  if (kind == "camp" && mark_on(marks, "near_table")) {
    const entities::Prop* table = nullptr;
    props.each([&](int, engine::Node3D* n) {
      const auto* p = static_cast<const entities::Prop*>(n);
      if (!table && p->type == "map_table") table = p;
    });
    if (table) {
      const glm::vec3 t = table->position();
      local_hero->set_position(lv.nearest_walkable(t + glm::vec3(1.2f, 0.0f, 1.0f)));
      const glm::vec3 h = local_hero->position();
      engine::log_f("dbg", "table at (%.2f, %.2f, %.2f) hero at (%.2f, %.2f, %.2f) prompt \"%s\" radius %.2f",
                    double(t.x), double(t.y), double(t.z), double(h.x), double(h.y), double(h.z),
                    table->interact_text().c_str(), table->radius);
    }
  }
  if (kind == "mission" && marks.is_object() && marks.contains("room_view") && marks["room_view"].is_number_integer()) {
    const int64_t room = marks["room_view"].get<int64_t>();
    if (room >= 0 && room < int64_t(lv.rooms.size())) {
      local_hero->set_position(lv.rooms[std::size_t(room)].center);
      env->snap_to(local_hero->position());
    } else {
      engine::log_f("flags", "--room=%lld: this level has rooms 0..%zu; the hero starts at the level's start",
                    static_cast<long long>(room), lv.rooms.empty() ? size_t{0} : lv.rooms.size() - 1);
    }
  }
  Director* d = kind == "mission" && mark_on(marks, "boss_test") ? mission_director(*this) : nullptr;
  if (d && d->final_room >= 0 && d->final_room < int(lv.rooms.size())) {
    const world::Room& fr = lv.rooms[std::size_t(d->final_room)];
    d->final_ready = true;
    const glm::ivec2 c = fr.doorways.empty() ? fr.cell : fr.doorways.front();
    local_hero->set_position(lv.nearest_walkable({c.x + 0.5f, lv.floor_at(c.x, c.y), c.y + 0.5f}));
    env->snap_to(local_hero->position());
  }
}

void World::_camp_objective() {
  glm::vec3 at = lv.spawn;
  for (const world::CampProp& p : lv.props)
    if (p.type == "map_table") {
      at = p.pos;
      break;
    }
  set_objective("캠프", "지도 탁자에서 다음 모험을 골라요", "", at);
}

// Developer effect test: three zombies beside the hero, very tough and stunned for good, to try
// hits, effects and numbers on.
void World::_fx_test_creatures() {
  if (!is_host() || !local_hero || !_ctx.profile) return;
  if (!mark_on(_ctx.profile->debug_meta, "fx_test")) return;
  const glm::vec3 at = local_hero->position();
  for (int k = 0; k < 3; ++k) {
    entities::MobSpawnOptions o;
    o.rise = false;
    o.hpm = FX_TEST_HEALTH;
    const glm::vec3 p = lv.nearest_walkable(at + glm::vec3(2.2f + 0.9f * float(k), 0.0f, -1.0f + float(k)));
    if (entities::Mob* m = spawn_mob("zombie", p, o)) m->set_status("stun", 0, FX_TEST_STUN);
  }
}

std::optional<glm::vec3> World::local_hero_position() const {
  if (!local_hero) return std::nullopt;
  return local_hero->position();
}

glm::vec3 World::focus_point() const { return local_hero ? local_hero->position() : lv.spawn; }

void World::warmup_fx(glm::vec3 at) {
  if (fx) fx->warmup(at);
}

void World::open_screen(const std::string& name) {
  if (hud) hud->open_screen(name);
}

void World::close_screen() {
  if (hud) hud->close_screen();
}

void World::toast(const std::string& text, const engine::Color& col) {
  if (hud) hud->toast(text, col);
}

void World::cam_shake(float a) {
  if (env) env->add_shake(a);
}

float World::device_zoom() const { return _ctx.device_zoom ? _ctx.device_zoom() : 1.0f; }

entities::Session& World::api() { return *_api; }

core::Profile& World::profile() {
  if (_ctx.profile) return *_ctx.profile;
  if (!_own_profile) {
    core::ProfileConfig c;
    c.seed = 0;
    c.write_file = [](const std::string&, const std::string&) { return false; };  // never saved
    _own_profile = std::make_unique<core::Profile>(c);
  }
  return *_own_profile;
}

bool World::is_host() const { return !_ctx.net || _ctx.net->is_host(); }
int World::my_id() const { return _ctx.net ? _ctx.net->unique_id() : 1; }
bool World::is_online() const { return _ctx.net && _ctx.net->is_online(); }

}  // namespace session
