// Themes: named colours, constants, fonts, font sizes, style boxes and icons, looked up by the
// widget's type name ("Button", "Label"...) and an item name ("font_color", "normal"...).
// A control takes an item from its own overrides, else from the nearest theme set on it or an
// ancestor, else from the window's theme (UiRoot), else from the engine's plain default.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/color.h"
#include "engine/draw2d/texture.h"
#include "engine/text/font.h"
#include "engine/widgets/style_box.h"

namespace engine {

class Theme {
 public:
  void set_color(std::string_view type, std::string_view name, const Color& c) { _colors[std::string(type)][std::string(name)] = c; }
  void set_constant(std::string_view type, std::string_view name, float v) { _constants[std::string(type)][std::string(name)] = v; }
  void set_font(std::string_view type, std::string_view name, FontRef f) { _fonts[std::string(type)][std::string(name)] = std::move(f); }
  void set_font_size(std::string_view type, std::string_view name, int s) { _font_sizes[std::string(type)][std::string(name)] = s; }
  void set_stylebox(std::string_view type, std::string_view name, StyleBoxRef s) { _styles[std::string(type)][std::string(name)] = std::move(s); }
  void set_icon(std::string_view type, std::string_view name, TextureRef t) { _icons[std::string(type)][std::string(name)] = std::move(t); }

  // Used where no type gives a font or size.
  void set_default_font(FontRef f) { _default_font = std::move(f); }
  void set_default_font_size(int s) { _default_font_size = s; }
  const FontRef& default_font() const { return _default_font; }
  int default_font_size() const { return _default_font_size; }

  std::optional<Color> color(std::string_view type, std::string_view name) const { return _get(_colors, type, name); }
  std::optional<float> constant(std::string_view type, std::string_view name) const { return _get(_constants, type, name); }
  std::optional<FontRef> font(std::string_view type, std::string_view name) const { return _get(_fonts, type, name); }
  std::optional<int> font_size(std::string_view type, std::string_view name) const { return _get(_font_sizes, type, name); }
  std::optional<StyleBoxRef> stylebox(std::string_view type, std::string_view name) const { return _get(_styles, type, name); }
  std::optional<TextureRef> icon(std::string_view type, std::string_view name) const { return _get(_icons, type, name); }

  // The engine's plain look, used when nothing else answers (grey buttons, no font: the UiRoot's
  // built-in face draws boxes until a real font is set). Built once and never changed.
  static const Theme& fallback();

 private:
  template <class T>
  using Table = std::map<std::string, std::map<std::string, T, std::less<>>, std::less<>>;
  template <class T>
  static std::optional<T> _get(const Table<T>& t, std::string_view type, std::string_view name) {
    auto a = t.find(type);
    if (a == t.end()) return std::nullopt;
    auto b = a->second.find(name);
    if (b == a->second.end()) return std::nullopt;
    return b->second;
  }

  Table<Color> _colors;
  Table<float> _constants;
  Table<FontRef> _fonts;
  Table<int> _font_sizes;
  Table<StyleBoxRef> _styles;
  Table<TextureRef> _icons;
  FontRef _default_font;
  int _default_font_size = 0;
};

using ThemeRef = std::shared_ptr<Theme>;

}  // namespace engine
