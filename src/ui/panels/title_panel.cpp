// TitlePanel: the common end of every title panel.
#include "ui/panels/title_panel.h"

namespace ui {

TitlePanel::TitlePanel(PanelServices services, std::string name)
    : ScreenBase(services.screen, std::move(name)), _p(std::move(services)) {}

TitlePanel::~TitlePanel() { _left(); }

void TitlePanel::_left() {
  if (_gone) return;
  _gone = true;
  if (auto fn = std::move(on_left)) fn(this);
}

void TitlePanel::_finish() {
  if (_cb) {
    auto cb = _cb;  // the callback may replace this panel
    cb();
  }
  _remove_self();
  _left();
}

}  // namespace ui
