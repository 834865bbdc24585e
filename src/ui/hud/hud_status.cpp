// Hud: the frame update (buttons, buffs, status plate values, badge, ally button, boss bar, host
// line, vignette) and the session's status pushes.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/data/formulas.h"
#include "core/data/items.h"
#include "core/data/missions.h"
#include "core/net/net.h"
#include "core/profile/profile.h"
#include "engine/widgets/ui_root.h"
#include "entities/hero/hero.h"
#include "ui/hud/hud.h"
#include "ui/hud/tutorial.h"

namespace ui {

namespace {

// Turns the hero's, world's and profile's current values into what the overlay shows. Hud::process
// runs once a frame: it advances the clock and the messages first, then stops early without a
// world or a local hero, and otherwise updates the hero's values, the boss bar and the host line
// in that order. Results go into _view, _boss, the buttons and the vignette's uniforms. The
// session's pushes set state between frames, such as hurt_v, emerald_bump and _obj_flash, which
// process then lets run down.
struct BuffIcon {
  std::string_view buff, icon;
};
constexpr BuffIcon BUFF_ICONS[] = {
    {"iron_hide", "iron_hide"}, {"death_cap", "death_cap"}, {"swift", "boots_swift"}, {"ghost", "ghost_cloak"},
    {"strength", "potion_strength"}, {"swiftness", "potion_swift"}, {"barrier", "shield"}, {"rampage", "star"},
    {"poison", "brew"}, {"web", "skull"},
};

// A buff without a row gives an empty view, and _update_buffs then shows no icon for it.
std::string_view buff_icon(std::string_view buff) {
  for (const BuffIcon& b : BUFF_ICONS)
    if (b.buff == buff) return b.icon;
  return {};
}

// Reads a number from loosely typed JSON, with def for a missing key, a wrong type or a non-finite
// value. The clamp to 2e9 either way keeps the conversion inside int's range.
int json_int(const nlohmann::json& d, const char* k, int def = 0) {
  if (!d.is_object() || !d.contains(k) || !d[k].is_number()) return def;
  const double v = d[k].get<double>();
  return std::isfinite(v) ? int(std::clamp(v, -2e9, 2e9)) : def;
}

float cd_frac(double cd, double cd_max) {
  // Written as !(x > 0) so that NaN also counts as no cooldown; 3 s left of 12 gives 0.25.
  if (!(cd > 0) || !(cd_max > 0)) return 0;
  return float(std::clamp(cd / cd_max, 0.0, 1.0));
}

// Rounds up, so 2.1 s reads "3" and "1" stays until the cooldown is over.
std::string countdown(double cd) { return cd > 0 ? std::to_string(int(std::ceil(cd))) : ""; }

}  // namespace

void Hud::process(double dt) {
  // A bad step counts as no time: one NaN added to _clock would stay there for good.
  if (!std::isfinite(dt) || dt < 0) dt = 0;
  _clock += dt;
  ++_frames;
  _update_messages(dt);
  // 1. A new visible size lays out again in this very frame; without a session, nothing more.
  if (engine::UiRoot* ui = engine::UiRoot::find(tree()))
    if (ui->visible_size() != _last_vs) _layout();
  if (!_world) return;
  // 3. (The surfaces redraw themselves each frame from what is set below.)
  hurt_v = std::max(0.0f, hurt_v - 2.5f * float(dt));
  emerald_bump = std::max(0.0f, emerald_bump - 3.0f * float(dt));
  if (_obj_flash > 0) {
    _obj_flash = std::max(0.0, _obj_flash - dt);
    const float k = float(_obj_flash);  // 1 s from yellow back to white
    // Blue runs from 0.4 at k = 1, the colour set_objective starts with, up to 1 at k = 0.
    _obj_title->add_color_override("font_color", {1, 1, 1 - 0.6f * k, 1});
  }
  _vig_hurt = hurt_v;
  _vig_mat->set_param("hurt", double(hurt_v));
  _vig_mat->set_param("t", _clock);
  // 4. Without a local hero, nothing more: the boss bar and the host line wait for one too.
  entities::Hero* h = _world->local_hero();
  _view.hero = h != nullptr;
  if (!h) {
    // Cleared here so that the low-health rim does not stay lit from a hero who is gone.
    _view.low = 0;
    _vig_mat->set_param("low", 0.0);
    return;
  }
  _update_hero(*h, dt);
  _vig_mat->set_param("low", double(_view.low));
  _update_boss();
  _update_host(dt);
}

void Hud::_update_hero(entities::Hero& h, double) {
  core::Profile* prof = _services.profile;
  // 5. Vignette's low input and the plate's values.
  const double mhp = std::max(h.max_hp, 1.0);
  _view.downed = h.downed;
  // Rises from 0 at 30% health to 1 at none: 15 of 100 hp gives 1 - 15 / 30 = 0.5. A downed hero
  // counts as 1 whatever the hp.
  _view.low = h.downed ? 1.0f : (h.hp < 0.3 * h.max_hp ? float(std::clamp(1.0 - h.hp / (0.3 * mhp), 0.0, 1.0)) : 0.0f);
  _view.ratio = std::clamp(std::isfinite(h.hp) ? h.hp / mhp : 0.0, 0.0, 1.0);
  _view.beating = false;
  _view.heart = 0;
  if (!h.downed && _view.ratio > 0) {
    // The square root keeps the heart readable at low health: 84 at full, and 84 * (0.35 + 0.65 *
    // 0.5) = 56.7 at a quarter.
    float side = 84.0f * float(0.35 + 0.65 * std::sqrt(_view.ratio));
    if (_view.ratio < 0.3) {
      side *= float(1 + 0.06 * std::abs(std::sin(7 * h.anim_t)));
      _view.beating = true;
    }
    _view.heart = side;
  }
  // Rounded up, so a hero with 0.4 hp left shows 1 and not 0.
  _view.hp = int(std::ceil(std::max(h.hp, 0.0)));
  _view.lives = std::max(_world->lives(), 0);
  if (prof) {
    _view.emeralds = prof->emeralds();
    _view.level = prof->level();
    const int need = core::data::xp_for_level(_view.level);
    _view.xp_frac = need > 0 ? std::clamp(float(json_int(prof->data, "xp")) / float(need), 0.0f, 1.0f) : 0.0f;
    _view.points = prof->points_free();
  }

  // 6. Weapon icons follow the equipped records.
  const std::string_view icons[2] = {h.st.melee.icon, h.st.ranged.icon};
  const char* names[2] = {"attack", "bow"};
  for (int i = 0; i < 2; ++i) {
    // The icon is looked up again just when the name changes; a weapon with no icon name leaves
    // the button as it was.
    if (icons[i].empty() || _weapon_icon[i] == icons[i]) continue;
    _weapon_icon[i] = std::string(icons[i]);
    _btn[names[i]]->icon = _icon(icons[i]);
  }
  // 7-9. Bow, roll, potion.
  const bool inf = prof && prof->par("inf_arrows", false).is_boolean() && prof->par("inf_arrows", false).get<bool>();
  ActionButton* bow = _btn["bow"];
  bow->set_state(0, "", inf ? "∞" : std::to_string(h.arrows));
  bow->disabled = !inf && h.arrows <= 0;
  _btn["roll"]->set_state(cd_frac(h.roll_cd, h.roll_cd_max), "");
  _btn["potion"]->set_state(cd_frac(h.potion_cd, h.potion_cd_max), countdown(h.potion_cd));
  // 10. Artifact slots: the slot rule lives on self_modulate, the screen rule on modulate.
  for (int i = 0; i < 3; ++i) {
    ActionButton* b = _btn["art" + std::to_string(i + 1)];
    const nlohmann::json& art = h.st.arts[size_t(i)];
    const std::string id = art.is_object() && art.contains("id") && art["id"].is_string() ? art["id"].get<std::string>() : "";
    if (id.empty()) {
      // An empty slot stays in place but dimmed to 0.45, with the last artifact's icon and
      // cooldown cleared.
      b->icon = nullptr;
      b->set_state(0, "");
      b->set_self_modulate({1, 1, 1, 0.45f});
    } else {
      b->icon = _icon(core::data::item(id).icon);
      b->set_state(cd_frac(h.art_cd[size_t(i)], h.art_cd_max[size_t(i)]), countdown(h.art_cd[size_t(i)]));
      b->set_self_modulate({1, 1, 1, 1});
    }
  }
  // 11. The current consumable, while any is left.
  ActionButton* cons = _btn["consumable"];
  // Stays 0 when the current consumable is not among those carried, which hides the button below.
  int count = 0;
  for (const auto& [k, n] : h.consumables)
    if (k == h.cur_cons) count = n;
  if (!h.cur_cons.empty() && count > 0) {
    const core::data::Pickup* p = core::data::pickup(h.cur_cons);
    cons->icon = _icon(p ? p->icon : std::string_view("tnt"));
    cons->set_state(0, "", "x" + std::to_string(count));
    cons->show();
  } else {
    cons->hide();
  }
  // 12. Buffs.
  _update_buffs(h);
  // 13. The inventory badge.
  if (prof) _inv_badge->set_visible(json_int(prof->data, "new_items") > 0 || _view.points > 0);
  // 14. The ally button, every 15th frame.
  if (_frames % 15 == 0)
    top_button("ally")->set_visible(!_offline() && _world->far_ally());
}

void Hud::_update_buffs(entities::Hero& h) {
  // Icons of buffs that ended go; the rest keep the order they appeared in.
  for (size_t i = 0; i < _buff_icons.size();) {
    // Entries leave the row and the list together; the index moves on just when nothing was
    // erased, so the entry that slides into the gap is checked too.
    if (h.buffs.count(_buff_icons[i].first) == 0) {
      _buff_row->remove_child(_buff_icons[i].second);
      _buff_icons.erase(_buff_icons.begin() + long(i));
    } else {
      ++i;
    }
  }
  for (const auto& buff : h.buffs) {
    const std::string& name = buff.first;
    const double left = buff.second;
    const std::string_view icon = buff_icon(name);
    if (icon.empty()) continue;
    auto it = std::find_if(_buff_icons.begin(), _buff_icons.end(), [&](const auto& e) { return e.first == name; });
    engine::TextureRect* pic = nullptr;
    if (it == _buff_icons.end()) {
      pic = _buff_row->make_child<engine::TextureRect>(_icon(icon));
      pic->set_expand(true);
      pic->set_custom_minimum_size({40, 40});
      pic->set_mouse_filter(engine::MouseFilter::IGNORE);
      _buff_icons.emplace_back(name, pic);
    } else {
      pic = it->second;
    }
    // In its last 2 s a buff blinks between half and full opacity.
    const float a = left < 2.0 ? float(0.5 + 0.5 * std::abs(std::sin(6 * h.anim_t))) : 1.0f;
    pic->set_modulate({1, 1, 1, a});
  }
}

void Hud::_update_boss() {
  // Id 0 means the bar is not in use.
  if (!_boss.id) return;
  const auto m = _world->mob(_boss.id);
  // A creature that was freed is not found by id and ends the bar just as a dead one does.
  if (!m || m->dead) {
    _boss = {};
    _boss_box->hide();
    return;
  }
  _boss.ratio = std::clamp(m->hp / std::max(m->max_hp, 1.0), 0.0, 1.0);
}

void Hud::_update_host(double dt) {
  _fps_t += dt;
  ++_fps_frames;
  // Averages over at least a second: 60 frames in 1.02 s give 59. The figure then holds until the
  // next window is full.
  if (_fps_t >= 1.0) {
    _fps = int(std::lround(_fps_frames / _fps_t));
    _fps_t = 0;
    _fps_frames = 0;
  }
  std::string line;
  if (_net && _net->hosting()) {
    _ip_t -= dt;
    // The address is asked for again every 4 s, or on the next update while it is still empty.
    if (_ip.empty() || _ip_t <= 0) {
      _ip = _net->local_ip();
      _ip_t = 4.0;
    }
    line = "방 열림 · 내 주소: " + _ip;
  } else {
    // Forgotten when not hosting, so opening a room again fetches a new address at once.
    _ip.clear();
    _ip_t = 0;
  }
  if (_services.profile && _services.profile->setting_bool("show_fps", false)) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "   FPS %d", _fps);
    line += buf;
  }
  if (_host_info->text() != line) _host_info->set_text(line);
}

// ---- pushes from the session ----

void Hud::set_boss(int mob_id, const std::string& name, bool is_boss) {
  if (mob_id <= 0) return;
  // A lesser creature cannot take the bar from a living boss, but another boss can.
  if (_boss.id && _boss.boss && !is_boss && _world) {
    const auto m = _world->mob(_boss.id);
    if (m && !m->dead) return;  // a living boss keeps its bar
  }
  // The bar starts full and is corrected below if the creature can already be found.
  _boss = {mob_id, name, is_boss, 1.0};
  if (_world)
    if (const auto m = _world->mob(mob_id)) _boss.ratio = std::clamp(m->hp / std::max(m->max_hp, 1.0), 0.0, 1.0);
  _boss_box->show();
}

void Hud::clear_boss(int mob_id) {
  // A late call for a creature that no longer has the bar leaves the current one alone.
  if (!_boss.id || _boss.id != mob_id) return;
  _boss = {};
  _boss_box->hide();
}

void Hud::set_objective(const std::string& text, const std::string& sub, const std::string& prog, bool changed) {
  _obj_title->set_text(text);
  _obj_sub->set_text(sub);
  _obj_prog->set_text(prog);
  // The texts are replaced in any case; the flash and the sound need a changed, non-empty
  // objective.
  if (!changed || text.empty()) return;
  _obj_flash = 1.0;
  _obj_title->add_color_override("font_color", {1, 1, 0.4f, 1});
  if (!_world || _world->kind() != "camp") _sound("objective");
}

void Hud::set_interact(const std::string& text, int prop_id) {
  const bool on = !text.empty();
  _btn["interact"]->set_visible(on);
  if (_interact_lbl->text() != text) _interact_lbl->set_text(text);
  // The text is kept while a screen is open, and _game_widgets shows the label again from it on
  // closing.
  _interact_lbl->set_visible(on && !_screen);
  // Without a prop to look up, the button keeps its last icon.
  if (!prop_id || !_world) return;
  const auto p = _world->prop(prop_id);
  if (!p) return;
  std::string_view icon = "hand";
  if (p->type == "chest") icon = "chest";
  else if (p->type == "cage") icon = "villager";
  else if (p->type == "map_table") icon = "map";
  else if (p->type == "npc") icon = (p->sub == "blacksmith" || p->sub == "trader") ? "emerald" : "heart";
  if (_interact_icon != icon) {
    _interact_icon = std::string(icon);
    _btn["interact"]->icon = _icon(icon);
  }
}

void Hud::set_revive(double v) {
  // NaN counts as no ring; anything else is held to 0..1 (or -1 below 0).
  if (!std::isfinite(v) && !(v > 0)) revive_val = -1;
  else revive_val = v < 0 ? -1.0f : float(std::min(v, 1.0));
}

void Hud::hurt_flash(double frac) {
  if (std::isnan(frac) || frac < 0) frac = 0;
  // A hit for a tenth of health gives 0.4 + 0.3 = 0.7; from a fifth upwards the flash is full.
  hurt_v = float(std::clamp(0.4 + 3 * std::min(frac, 1.0), 0.0, 1.0));
}

void Hud::bump_emeralds() { emerald_bump = 1; }

}  // namespace ui
