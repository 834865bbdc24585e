// Modal message and confirmation dialogs.
#include "engine/widgets/dialog.h"

#include <algorithm>

#include "engine/draw2d/canvas.h"

namespace engine {

// Builds a full-screen layer with a centred panel holding an optional title, wrapped text and one
// or two buttons. Both buttons and close() end in _finish(), which hides the dialog, queues it for
// freeing and emits one result. An empty title or cancel text leaves that child out, and its
// pointer then serves as the test for its presence.
Dialog::Dialog(std::string text, std::string confirm_text, std::string cancel_text, std::string title) {
  set_anchors_and_offsets_preset(Preset::FULL_RECT);
  set_mouse_filter(MouseFilter::STOP);
  auto* centre = make_child<CenterContainer>();
  centre->set_anchors_and_offsets_preset(Preset::FULL_RECT);
  _panel = centre->make_child<PanelContainer>();
  _panel->set_theme_type_variation("DialogPanel");
  auto* col = _panel->make_child<VBoxContainer>();
  col->set_separation(16);
  if (!title.empty()) {
    _title = col->make_child<Label>(std::move(title));
    _title->set_align(HAlign::CENTER);
  }
  _text = col->make_child<Label>(std::move(text));
  _text->set_align(HAlign::CENTER);
  _text->set_autowrap(true);
  auto* row = col->make_child<HBoxContainer>();
  row->set_alignment(BoxAlign::CENTER);
  row->set_separation(16);
  _confirm = row->make_child<Button>(std::move(confirm_text));
  _confirm->set_custom_minimum_size({140, 0});
  _confirm->pressed.connect(this, [this] { _finish(true); });
  if (!cancel_text.empty()) {
    _cancel = row->make_child<Button>(std::move(cancel_text));
    _cancel->set_custom_minimum_size({140, 0});
    _cancel->pressed.connect(this, [this] { _finish(false); });
  }
  set_panel_width(520);
}

void Dialog::set_panel_width(float w) { _panel_width = w; }

void Dialog::layout_children() {
  // Never wider than the screen allows; the text wraps inside the panel's margins.
  const float w = std::max(120.0f, std::min(_panel_width, size().x - 40));
  // On a screen 400 wide, a panel width of 520 becomes 360.
  _panel->set_custom_minimum_size({w, 0});
  const glm::vec2 margins = _panel->theme_stylebox("panel")->minimum_size();
  _text->set_custom_minimum_size({std::max(1.0f, w - margins.x), 0});
  // Comes last because it measures the panel and text, whose minimums may then be cached for the
  // whole pass.
  Control::layout_children();
}

void Dialog::_finish(bool ok) {
  // A second press or close() must not emit another result.
  if (_closed) return;
  _closed = true;
  hide();
  queue_free();
  // The emit comes last, as a handler may free the dialog.
  if (ok) {
    emit_detached(confirmed);
  } else {
    emit_detached(cancelled);
  }
}

// Without a cancel button, closing counts as confirming.
void Dialog::close() { _finish(_cancel == nullptr); }

bool Dialog::gui_input(const InputEvent& e) {
  // Everything over the dim layer stops here; presses outside the panel do nothing.
  return e.is_pointer() || e.type == InputType::WHEEL;
}

void Dialog::draw(Canvas& canvas) { canvas.rect({{0, 0}, size()}, theme_color("dim", {0, 0, 0, 0.6f})); }

}  // namespace engine
