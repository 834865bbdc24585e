// Shared fixture of the title panel tests: the screens' fixture (a themed 1280 × 720 interface,
// a profile of the test's own, the sounds played, finders that press widgets as a pointer would)
// plus the panels' own services: a run-wide PIN lock, recorded flow calls and typed text.
#pragma once
#include <string>
#include <vector>

#include "support/screen_fixture.h"
#include "ui/panels/panel_services.h"
#include "ui/panels/pin_lockout.h"
#include "ui/panels/title_panel.h"

namespace panel_test {

class PanelFixture : public screen_test::ScreenFixture {
 public:
  ui::PinLockout lock;
  std::vector<std::string> joins;
  std::vector<float> scales;
  int hosts = 0, titles = 0, callbacks = 0;
  bool host_ok = true;

  // The fixture's profile goes before its tree; the nodes (titles hold the profile's signal) go
  // first, as the game frees its nodes before its services.
  void TearDown() override {
    while (!tree.root()->children().empty()) tree.root()->remove_child(tree.root()->children().back().get());
  }

  ui::PanelServices panel_services() {
    ui::PanelServices p;
    p.screen = services();
    p.pin_lock = &lock;
    p.start_host = [this] {
      ++hosts;
      return host_ok;
    };
    p.start_join = [this](const std::string& a) { joins.push_back(a); };
    p.show_title = [this] { ++titles; };
    p.set_ui_scale = [this](float s) {
      scales.push_back(s);
      ui->set_ui_scale(s);
    };
    return p;
  }

  // Adds a panel under the interface root and runs its setup with a counting callback.
  template <class T>
  T* open(ui::PanelServices s) {
    T* p = ui->add_child(std::make_unique<T>(std::move(s)));
    p->setup([this] { ++callbacks; });
    frame();
    return p;
  }
  template <class T>
  T* open() {
    return open<T>(panel_services());
  }

  // Types text into the focused field as the platform's text input would.
  void type(const std::string& text) {
    engine::InputEvent e;
    e.type = engine::InputType::TEXT;
    e.text = text;
    ui->input(e);
  }
  void compose(const std::string& text) {
    engine::InputEvent e;
    e.type = engine::InputType::TEXT_EDITING;
    e.text = text;
    ui->input(e);
  }
  // Presses every key in turn through the pointer.
  void press_all(const engine::Node* from, const std::vector<std::string>& texts) {
    for (const auto& t : texts) {
      click(button(from, t));
      frame();
    }
  }
};

}  // namespace panel_test
