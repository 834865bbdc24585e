// Placing the overlay's widgets from compute_layout, and the top buttons' actions.
#include <cmath>

#include "core/profile/profile.h"
#include "engine/scene_tree.h"
#include "engine/widgets/ui_root.h"
#include "ui/hud/hud.h"

namespace ui {

// Reads the window's visible size, has compute_layout work out the placement, keeps it in _lay and
// hands it to the widgets and the controls. It dereferences the widgets directly, so _build must
// have run. Without a root, or with an unusable size, it returns early and the previous placement
// stands. It can be repeated at will, as each position is set afresh from the current size and
// hand setting.
void Hud::_layout() {
  engine::UiRoot* ui = engine::UiRoot::find(tree());
  if (!ui) return;
  const glm::vec2 vs = ui->visible_size();
  // A zero-size window (minimised; the root keeps it at a pixel) has nothing to place: wait for
  // a real size.
  if (!(vs.x > 1 && vs.y > 1) || !std::isfinite(vs.x) || !std::isfinite(vs.y)) return;
  _last_vs = vs;
  const bool left = _services.profile && _services.profile->setting_bool("left_hand", false);
  _lay = compute_layout(vs, safe_insets(vs, ui->screen_size(), ui->safe_area()), left);

  for (size_t i = 0; i < BUTTONS.size(); ++i) {
    ActionButton* b = _btn.at(std::string(BUTTONS[i].name));
    // The layout stores centres, widgets want corners: the 150-wide attack button moves back by
    // 75.
    b->set_position(_lay.centre[i] - glm::vec2(BUTTONS[i].size / 2));
    b->set_size({BUTTONS[i].size, BUTTONS[i].size});
  }
  _interact_lbl->set_position(_lay.interact_lbl);
  _interact_lbl->set_size({230, 30});
  _status->set_position(_lay.status);
  _top_btns->set_position(_lay.top_btns);
  _buff_row->set_position(_lay.buff_row);
  engine::Label* obj[3] = {_obj_title, _obj_sub, _obj_prog};
  for (int i = 0; i < 3; ++i) {
    obj[i]->set_position(_lay.obj[size_t(i)]);
    obj[i]->set_size({560, 32});
  }
  _boss_box->set_position(_lay.boss);
  _toasts->set_position(_lay.toasts);
  _toasts->set_size({520, 300});
  _host_info->set_position(_lay.host);
  _controls->joy_zone = _lay.joy_zone;
  // _draw_joystick takes the radius from the controls but the home spot from _lay, so both must
  // come from the same layout pass.
  _controls->joy_radius = _lay.joy_radius;
  if (_screen) _screen->set_anchors_and_offsets_preset(engine::Preset::FULL_RECT);
}

void Hud::_top_pressed(const std::string& name) {
  _sound("click");
  // The names are those given to the buttons in _build. Any other name, or ally without a world,
  // does nothing beyond the click sound.
  if (name == "pause") open_screen("pause");
  else if (name == "inventory") open_screen("inventory");
  else if (name == "map") open_screen("map");
  else if (name == "ally" && _world) _world->teleport_to_ally();
}

}  // namespace ui
