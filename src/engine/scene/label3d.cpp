// Camera-facing text; see label3d.h.
#include "engine/scene/label3d.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {

// Turns a unit quad to the camera at the node's position and scale; the mask's red channel holds
// the letters and its green channel the outline, composed letters over outline.
constexpr const char* LABEL_SHADER = R"(
uniform sampler2D text_mask;
uniform vec4 modulate; // = 1 1 1 1
uniform vec4 outline_color; // = 0 0 0 1
uniform vec2 extent; // = 1 1

#ifdef VERTEX
out vec2 v_uv;
void main() {
  vec3 centre = (u_model * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
  float scale = length(u_model[0].xyz);
  vec3 right = vec3(u_view[0][0], u_view[1][0], u_view[2][0]);
  vec3 up = vec3(u_view[0][1], u_view[1][1], u_view[2][1]);
  vec3 world = centre + (right * a_position.x * extent.x + up * a_position.y * extent.y) * scale;
  v_uv = a_uv;
  gl_Position = engine_clip(world);
}
#endif

#ifdef FRAGMENT
in vec2 v_uv;
void main() {
  if (u_shadow_pass) discard;
  vec4 m = texture(text_mask, v_uv);
  float la = step(0.5, m.r) * clamp(modulate.a, 0.0, 1.0);
  float oa = step(0.5, m.g) * clamp(outline_color.a, 0.0, 1.0);
  float a = la + oa * (1.0 - la);
  if (a <= 0.0) discard;
  vec3 rgb = (modulate.rgb * la + outline_color.rgb * oa * (1.0 - la)) / a;
  frag_color = vec4(rgb, a);
}
#endif
)";

// A unit quad around the origin that fits any label, since the shader stretches it by extent. The
// v coordinate is 0 at the top edge because row 0 of the mask is the top of the text.
MeshData label_quad() {
  Surface s;
  s.positions = {{-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {-0.5f, -0.5f, 0.0f}};
  s.normals.assign(4, {0.0f, 0.0f, 1.0f});
  s.uvs = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
  s.indices = {0, 1, 2, 0, 2, 3};
  MeshData m;
  m.surfaces.push_back(std::move(s));
  return m;
}

}  // namespace

const char* Label3D::shader_source() { return LABEL_SHADER; }

// The quad and material are made once and kept for the label's life; _rebuild() only refills the
// mask and shows or hides the quad. The material has to exist before set_on_top(), which writes to
// it.
Label3D::Label3D(std::string name) : MeshInstance3D(std::move(name)) {
  _quad = Mesh::make(label_quad());
  _material = Material::from_source(LABEL_SHADER);
  _material->blend = BlendMode::MIX;
  _material->depth_write = false;
  _material->cull = CullMode::DISABLED;
  // After every other blended thing, so the text lies over glows and decals too.
  _material->render_priority = 100;
  _material->set_param("modulate", _modulate);
  _material->set_param("outline_color", _outline_color);
  set_material_override(_material);
  set_cast_shadow(ShadowCasting::OFF);
  set_on_top(true);
}

void Label3D::set_font(FontRef f) {
  if (f == _font) return;
  _font = std::move(f);
  _rebuild();
}

void Label3D::set_text(std::string_view t) {
  // A rebuild redraws the whole mask and causes a new upload, so setting the same text again costs
  // only this compare.
  if (t == _text) return;
  _text.assign(t);
  _rebuild();
}

void Label3D::set_font_size(int px) {
  // Clamped before the compare: 600 and then 700 both become 512, and the second call rebuilds
  // nothing.
  px = std::clamp(px, 1, 512);
  if (px == _size) return;
  _size = px;
  _rebuild();
}

void Label3D::set_outline_size(int px) {
  px = std::clamp(px, 0, 64);
  if (px == _outline) return;
  _outline = px;
  _rebuild();
}

// Changes three settings with at most one rebuild, where the separate setters could need three.
// The limits must match those in set_font_size() and set_outline_size().
void Label3D::set_content(std::string_view t, int size_px, int outline_px) {
  size_px = std::clamp(size_px, 1, 512);
  outline_px = std::clamp(outline_px, 0, 64);
  if (t == _text && size_px == _size && outline_px == _outline) return;
  _text.assign(t);
  _size = size_px;
  _outline = outline_px;
  _rebuild();
}

void Label3D::set_pixel_size(float units) {
  // NaN, infinite and negative sizes become 0, which collapses the quad instead of sending such
  // values to the shader and the cull margin.
  if (!std::isfinite(units) || units < 0.0f) units = 0.0f;
  _pixel_size = units;
  _apply_extent();
}

void Label3D::set_modulate(const Color& c) {
  _modulate = c;
  _material->set_param("modulate", c);
}

void Label3D::set_outline_modulate(const Color& c) {
  _outline_color = c;
  _material->set_param("outline_color", c);
}

void Label3D::set_on_top(bool on) {
  _on_top = on;
  _material->depth_test = !on;
}

// Has to run after each change of mask size or pixel size. A 200 x 40 mask at 0.01 units per pixel
// gives an extent of 2 x 0.4 and a cull margin of 2 * 2 + 1 = 5.
void Label3D::_apply_extent() {
  const glm::vec2 extent(float(_mask_w) * _pixel_size, float(_mask_h) * _pixel_size);
  _material->set_param("extent", ShaderParam(extent));
  // The quad is stretched in the shader, beyond the unit bounds the culling sees.
  set_extra_cull_margin(std::max(extent.x, extent.y) * 2.0f + 1.0f);
}

void Label3D::_rebuild() {
  // Zeroed first, so the early returns below leave a zero extent along with no mesh. An earlier
  // mask texture stays in place for reuse.
  _mask_w = _mask_h = 0;
  if (!_font || _text.empty()) {
    set_mesh(nullptr);
    _apply_extent();
    return;
  }
  GlyphCache& cache = _font->cache(_size);
  const int pad = _outline;
  const long long width = (long long)_font->line_width(_text, _size) + 2 * pad;
  const long long height = (long long)cache.height() + 2 * pad;
  if (width > Texture::MAX_SIZE || height > Texture::MAX_SIZE) {
    // A text this long could never be uploaded; asking for its image could exhaust memory.
    engine::log_f("render", "label \"%s\" of %zu characters would need a %lld x %lld image, past the %d limit; it shows nothing",
                  name().c_str(), utf8::length(_text), width, height, Texture::MAX_SIZE);
    set_mesh(nullptr);
    _apply_extent();
    return;
  }
  Image img(std::max(1, int(width)), std::max(1, int(height)));
  // Each glyph is copied out of the atlas as soon as it is fetched: fetching the next one may
  // start the atlas afresh.
  const auto stamp = [&](int layer) {
    int pen = pad;
    size_t i = 0;
    char32_t cp;
    while (utf8::next(_text, i, cp)) {
      // The mask is one line high, so line breaks are dropped and the text runs on.
      if (cp == '\n' || cp == '\r') continue;
      const Glyph g = cache.glyph(cp, layer == 1 ? _outline : 0);
      const Image& atlas = cache.atlas()->image();
      for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
          // Cuts coverage at half, so each mask channel is either 0 or 255, on a clear side of the
          // shader's step(0.5).
          if (atlas.get(g.x + x, g.y + y).a < 128) continue;
          const int px = pen + g.left + x, py = pad + cache.ascent() - g.top + y;
          if (!img.in_bounds(px, py)) continue;
          // Starts from the pixel already there so the second pass keeps the first one's channel.
          // Where a letter covers its outline both r and g end at 255, and the shader puts the
          // letter on top.
          Rgba8 c = img.get(px, py);
          (layer == 0 ? c.r : c.g) = 255;
          c.a = 255;
          img.set(px, py, c);
        }
      pen += g.advance;
    }
  };
  if (_outline > 0) stamp(1);
  stamp(0);
  _mask_w = img.width();
  _mask_h = img.height();
  // The texture is made on the first drawn text and only refilled later, so the material's
  // text_mask parameter needs setting once.
  if (!_mask) {
    _mask = Texture::from_image(std::move(img));
    _mask->set_srgb(false);
    _material->set_param("text_mask", ShaderParam(_mask));
  } else {
    _mask->set_image(std::move(img));
  }
  // An earlier empty or oversized text may have removed the mesh, so it is put back each time.
  set_mesh(_quad);
  _apply_extent();
}

}  // namespace engine
