// Tutorial: showing the hints and testing what passes each.
#include "ui/hud/tutorial.h"

#include <glm/geometric.hpp>

#include "core/profile/profile.h"
#include "engine/widgets/ui_root.h"
#include "entities/hero/hero.h"
#include "ui/hud/hud.h"
#include "ui/ui_theme.h"

namespace ui {

// Walks the player through STEPS, one hint at a time. setup builds the panel and shows step 0;
// process then places the panel, runs the step's time and asks _passed whether to go on to
// _show(step + 1), until done is set. It needs the Hud's world and local hero, and waits while
// either is absent. Pause mode ALWAYS lets it notice an open screen and hide its panel even when
// that screen pauses the tree.
Tutorial::Tutorial() : engine::Node("Tutorial") { set_pause_mode(engine::PauseMode::ALWAYS); }

void Tutorial::setup(Hud* hud) {
  _hud = hud;
  auto p = UiTheme::panel({0.1f, 0.09f, 0.05f, 0.92f}, {1, 0.85f, 0.35f, 1}, 4, 14);
  p->set_name("Hint");
  p->set_mouse_filter(engine::MouseFilter::IGNORE);
  _lbl = p->add_child(UiTheme::label("", 26, {1, 1, 0.9f, 1}, engine::HAlign::CENTER));
  _lbl->set_mouse_filter(engine::MouseFilter::IGNORE);
  _panel = hud->root()->add_child(std::move(p));
  _panel->hide();
  _show(0);
}

void Tutorial::_show(int i) {
  step = i;
  // Past the last hint, done stops process before it can index STEPS out of range.
  if (i >= int(STEPS.size())) {
    _panel->hide();
    done = true;
    return;
  }
  _lbl->set_text(std::string(STEPS[size_t(i)].text));
  _panel->show();
  shown_t = 0;
  if (_hud->services().sound) _hud->services().sound("objective");
}

void Tutorial::process(double dt) {
  if (done || !_hud || !_hud->world()) return;
  entities::Hero* h = _hud->world()->local_hero();
  if (!h) return;
  if (_hud->screen_open()) {
    _panel->hide();  // and its time stands still
    return;
  }
  bool visible = true;
  // After the first 0.1 s the attack hint shows just while an enemy is near.
  if (step == 1 && shown_t >= 0.1) visible = _hud->world()->enemy_within(h->position(), ENEMY_NEAR);
  _panel->set_visible(visible);
  if (engine::UiRoot* ui = engine::UiRoot::find(tree())) {
    const glm::vec2 vs = ui->visible_size();
    const glm::vec2 sz = _panel->combined_minimum_size();
    _panel->set_position({(vs.x - sz.x) / 2, 0.24f * vs.y});
  }
  shown_t += dt;
  const std::string_view b = STEPS[size_t(step)].button;
  if (!b.empty())
    if (ActionButton* btn = _hud->btn(b); btn && btn->pulse <= 0.05f) btn->pulse = 1;
  if (_passed(dt)) {
    // The last hint has passed: the flag is saved before _show(7) ends the tutorial.
    if (step == 6) {
      if (core::Profile* p = _hud->services().profile) {
        p->data["tutorial"] = false;
        p->save();
      }
    }
    _show(step + 1);
  }
}

bool Tutorial::_passed(double) {
  entities::Hero& h = *_hud->world()->local_hero();
  switch (step) {
    case 0: {
      const glm::vec3 p = h.position();
      // A zero last_pos means no sample yet; without this test the distance from the origin to the
      // start point would count as walking.
      if (last_pos != glm::vec3(0.0f)) moved += glm::length(p - last_pos);
      last_pos = p;
      return moved > 6;
    }
    case 1: return _hud->world()->kills() >= 1;
    case 2: return _hud->controls()->held("bow") || shown_t > 7;
    case 3: return h.roll_t >= 0 || shown_t > 7;
    case 4: return h.potion_cd > 0 || shown_t > 6;
    case 5: return h.art_cd[0] > 0 || shown_t > 7;
    case 6: return shown_t > 6;
    default: return false;
  }
}

}  // namespace ui
