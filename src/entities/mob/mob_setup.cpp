// Creature set-up from its row and the spawn options, the variants, the model and the head bar.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/assets/assets.h"
#include "art/box_model.h"
#include "art/models/model_source.h"
#include "core/data/creatures.h"
#include "engine/image.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/rng.h"
#include "entities/mob/mob.h"
#include "entities/session.h"

namespace entities {

const engine::Color Mob::BAR_ALLY{0.35f, 0.9f, 0.35f};
const engine::Color Mob::BAR_ENCHANTED{0.8f, 0.4f, 1.0f};
const engine::Color Mob::BAR_ENEMY{0.92f, 0.22f, 0.2f};
const engine::Color Mob::BAR_EMPTY{0.15f, 0.12f, 0.12f};
const engine::Color Mob::BAR_BORDER{0.05f, 0.05f, 0.05f};

namespace {

double radius_of(const std::string& k, int size) {
  if (k == "spider") return 0.6;
  if (k == "iron_golem") return 0.8;
  if (k == "emberite_golem") return 1.3;
  if (k == "hollowguard") return 1.1;
  if (k == "slime_king") return 1.4;
  if (k == "blightpot") return 1.8;
  if (k == "heart_of_gloam") return 1.4;
  if (k == "slime") return 0.3 * size + 0.1;
  if (k == "llama" || k == "wolf") return 0.45;
  return 0.35;
}

double model_scale_of(const std::string& model, int size) {
  if (model == "slime") return size <= 1 ? 0.55 : (size == 2 ? 1.1 : 1.9);
  if (model == "tomblord_one") return 1.45;
  if (model == "arch_grimkin") return 1.2;
  if (model == "hexcaller") return 1.1;
  if (model == "emberite_golem") return 1.15;
  if (model == "wispling") return 0.6;
  if (model == "cave_spider") return 0.7;
  return 1.0;
}

// A quad standing in the x-y plane, centred on the origin; the bar shader turns it to the camera.
engine::MeshData bar_quad() {
  engine::Surface s;
  s.positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
  s.normals.assign(4, glm::vec3(0, 0, 1));
  s.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  s.indices = {0, 1, 2, 0, 2, 3};
  engine::MeshData m;
  m.surfaces.push_back(std::move(s));
  return m;
}

const engine::MeshRef& bar_mesh() {
  static const engine::MeshRef mesh = engine::Mesh::make(bar_quad());
  return mesh;
}

}  // namespace

const std::string& head_bar_shader() {
  // The quad's corners are spread along the camera's right and up axes around the node's origin,
  // by the node's x and y scale; "fill" splits the colour from the empty part.
  static const std::string src = R"(
uniform vec4 color; // = 0.92 0.22 0.2 1
uniform vec4 empty; // = 0.15 0.12 0.12 1
uniform vec4 border; // = 0.05 0.05 0.05 1
uniform float fill; // = 1
#ifdef VERTEX
out vec2 v_uv;
void main() {
  vec3 centre = (u_model * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
  float sx = length(u_model[0].xyz);
  float sy = length(u_model[1].xyz);
  vec3 right = vec3(u_view[0][0], u_view[1][0], u_view[2][0]);
  vec3 up = vec3(u_view[0][1], u_view[1][1], u_view[2][1]);
  v_uv = a_uv;
  gl_Position = engine_clip(centre + right * a_position.x * sx + up * a_position.y * sy);
}
#endif
#ifdef FRAGMENT
in vec2 v_uv;
void main() {
  if (u_shadow_pass) discard;
  vec4 c = v_uv.x < clamp(fill, 0.0, 1.0) ? color : empty;
  if (v_uv.x < 0.03 || v_uv.x > 0.97 || v_uv.y < 0.12 || v_uv.y > 0.88) c = border;
  frag_color = vec4(c.rgb, 1.0);
}
#endif
)";
  return src;
}

Mob::Mob() : Ent("Mob") {}
Mob::~Mob() = default;

bool Mob::is_boss() const { return d && d->boss; }
bool Mob::is_powerful() const { return d && d->powerful; }

void Mob::setup(Session* w, int mob_id, const std::string& k, glm::vec3 pos, const MobSpawnOptions& opts,
                bool is_auth) {
  // 1. identity and row; an unknown kind keeps its name and takes the zombie's numbers
  world = w;
  id = mob_id;
  kind = k;
  d = &core::data::mob(k);
  auth = is_auth;
  set_position(pos);
  net_pos = pos;
  engine::Rng& cos = world->cosmetic_rng();
  // 2. facing
  yaw = opts.yaw && std::isfinite(*opts.yaw) ? *opts.yaw : cos.R(0.0, 2.0 * std::numbers::pi);
  net_yaw = yaw;
  // 3. variant options
  enchanted = opts.ench;
  size = opts.size ? *opts.size : (d->size > 0 ? d->size : 1);
  size = std::clamp(size, 1, 4);
  owner_peer = opts.owner;
  // 4. team
  team = (d->ally || owner_peer != 0) ? TEAM_ALLY : TEAM_ENEMY;
  orig_team = team;
  // 5. hit points; a plain slime's share by size replaces the enchanted factor
  const double hpm = std::isfinite(opts.hpm) && opts.hpm > 0 ? opts.hpm : 1.0;
  const double dmm = std::isfinite(opts.dmm) && opts.dmm > 0 ? opts.dmm : 1.0;
  if (kind == "slime") {
    max_hp = d->hp * hpm * (size <= 1 ? 0.18 : (size == 2 ? 0.45 : 1.0));
  } else {
    max_hp = d->hp * hpm * (enchanted ? 3.0 : 1.0);
  }
  hp = max_hp;
  // 6. damage and speed
  dmg = d->dmg * dmm;
  spd = d->spd * (enchanted ? 1.25 : 1.0) * cos.R(0.92, 1.08);
  // 7. a timed ally
  if (team == TEAM_ALLY) life_t = std::isfinite(opts.life) ? opts.life : -1.0;
  // 8. body radius by kind
  radius = radius_of(kind, size);
  // 9. the model
  _model_kind = d->model.empty() ? "zombie" : std::string(d->model);
  _build_model();
  // 10. rising
  spawn_t = opts.rise ? RISE_TIME : 0.0;
  state = spawn_t > 0 ? S_SPAWN : S_IDLE;
  // A client takes the state it was created in, so its first frame does not drop a rise.
  net_state = state;
  // 11. first specials
  special_cd = cos.R(2.0, 5.0);
  special2_cd = cos.R(6.0, 9.0);
}

void Mob::_build_model() {
  // 1. skin and model
  art::Assets* a = world ? world->assets() : nullptr;
  std::unique_ptr<art::BoxModel> m;
  if (a) {
    const std::string skin_key = d->skin.empty() ? _model_kind : std::string(d->skin);
    m = art::BoxModel::create(_model_kind, a->skin(skin_key, {{"ally", team == TEAM_ALLY}}), *a);
  } else {
    // Headless: a plain skin and our own model source, so poses still work.
    _own_source = std::make_unique<art::LocalModelSource>();
    m = art::BoxModel::create(_model_kind, engine::Texture::from_image(engine::Image(64, 64)), *_own_source);
  }
  // 2. scale
  mscale = model_scale_of(_model_kind, size) * (d->scale > 0 ? d->scale : 1.0) * (enchanted ? 1.15 : 1.0);
  // 3. auras
  if (enchanted) {
    m->set_param("aura", 1.0);
    aura_on = true;
  }
  if (kind == "hollowguard") {
    m->set_param("aura_color", engine::Color(0.55f, 0.95f, 1.0f));
    m->set_param("aura", 0.45);
    aura_on = true;
  }
  // 4. under the pivot, scaled; shadows
  m->set_scale(glm::vec3(float(mscale)));
  m->set_cast_shadow(true);
  _set_model(std::move(m), PIVOT_HEIGHT);
  add_blob_shadow(float(radius * 2.4 + 0.4));
  // 5. hover height
  fly_h = d->fly ? 1.4 : (_model_kind == "heart_of_gloam" ? 1.0 : 0.0);
  // 6. the head bar
  if (!is_boss()) _build_bar();
}

void Mob::_build_bar() {
  _bar_mat = engine::Material::from_source(head_bar_shader());
  _bar_mat->cull = engine::CullMode::DISABLED;
  _bar_mat->depth_test = false;
  _bar_mat->depth_write = false;
  _bar_mat->blend = engine::BlendMode::MIX;  // drawn after the scene
  _bar_mat->render_priority = 100;
  const engine::Color col = team == TEAM_ALLY ? BAR_ALLY : (enchanted ? BAR_ENCHANTED : BAR_ENEMY);
  _bar_mat->set_param("color", col);
  _bar_mat->set_param("empty", BAR_EMPTY);
  _bar_mat->set_param("border", BAR_BORDER);
  _bar_mat->set_param("fill", 1.0);
  auto bar = std::make_unique<engine::MeshInstance3D>(bar_mesh(), "HpBar");
  bar->set_material_override(_bar_mat);
  bar->set_cast_shadow(engine::ShadowCasting::OFF);
  bar->set_scale({float(0.9 * std::max(1.0, mscale * 0.8)), float(BAR_THICK), 1.0f});
  bar->set_position({0, float(_bar_height()), 0});
  bar->set_visible(false);
  hp_bar = add_child(std::move(bar));
}

double Mob::_bar_height() const {
  if (kind == "spider" || kind == "cave_spider" || kind == "wolf" || kind == "slime") return 1.2 * mscale + 0.4;
  if (kind == "gaunter") return 3.1;
  if (kind == "iron_golem") return 2.9;
  if (kind == "emberite_golem") return 3.6;
  if (kind == "llama") return 2.3;
  return 2.2 * mscale;
}

double Mob::bar_fill() const {
  const engine::ShaderParam* p = _bar_mat ? _bar_mat->param("fill") : nullptr;
  return p && std::holds_alternative<float>(*p) ? std::get<float>(*p) : 0.0;
}

engine::Color Mob::bar_color() const {
  const engine::ShaderParam* p = _bar_mat ? _bar_mat->param("color") : nullptr;
  if (!p || !std::holds_alternative<glm::vec4>(*p)) return {};
  const glm::vec4 c = std::get<glm::vec4>(*p);
  return {c.r, c.g, c.b, c.a};
}

}  // namespace entities
