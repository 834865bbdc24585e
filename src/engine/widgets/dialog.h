// Dialog: a modal message or confirmation. It covers its whole parent with a dim layer that
// takes every pointer event (nothing beneath can be pressed), and shows a centred panel with an
// optional title, a wrapped text and one or two buttons. Confirm or cancel (or the system back
// request through close()) emits its signal once and frees the dialog.
// Theme items: the panel is a PanelContainer of type variation "DialogPanel" (its "panel"
// style), the dim layer the colour "dim" of type "Dialog"; buttons and labels use the window
// theme.
#pragma once
#include <string>

#include "engine/widgets/button.h"
#include "engine/widgets/containers.h"
#include "engine/widgets/label.h"

namespace engine {

class Dialog : public Control {
 public:
  // An empty cancel text makes a message dialog with one button.
  Dialog(std::string text, std::string confirm_text, std::string cancel_text = {}, std::string title = {});

  // The panel's width (520 by default, at most the screen's width less 40); the height follows
  // the text.
  void set_panel_width(float w);
  Label* text_label() const { return _text; }
  Label* title_label() const { return _title; }
  Button* confirm_button() const { return _confirm; }
  Button* cancel_button() const { return _cancel; }
  PanelContainer* panel() const { return _panel; }

  Signal<> confirmed;
  Signal<> cancelled;

  // Closes as if cancelled (the back request); a message dialog counts it as confirmed.
  void close();
  bool is_closed() const { return _closed; }

  std::string_view theme_type() const override { return "Dialog"; }
  bool gui_input(const InputEvent& e) override;
  void layout_children() override;
  void draw(Canvas& canvas) override;

 private:
  void _finish(bool ok);
  Label* _title = nullptr;
  Label* _text = nullptr;
  Button* _confirm = nullptr;
  Button* _cancel = nullptr;
  PanelContainer* _panel = nullptr;
  bool _closed = false;
  float _panel_width = 520;
};

}  // namespace engine
