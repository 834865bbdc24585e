// TitlePanel: the base of the title's panels, a screen on ScreenBase that fills its host and is
// built by setup(cb). The panel calls cb once it is done (see each panel for when) and then
// removes itself; the host hears of the leaving through on_left, also when the panel goes with
// its host. The pause screen hosts the settings and parent panels the same way.
#pragma once
#include <functional>
#include <string>

#include "ui/panels/panel_services.h"
#include "ui/screens/screen_base.h"

namespace ui {

class TitlePanel : public ScreenBase {
 public:
  TitlePanel(PanelServices services, std::string name);
  ~TitlePanel() override;

  virtual void setup(std::function<void()> cb = {}) = 0;

  // A join failure while this panel is open: true when the panel showed it (the co-op panel).
  virtual bool join_failed(const std::string& message) = 0;

  // Told once, when the panel leaves its host.
  std::function<void(TitlePanel*)> on_left;

 protected:
  // Calls cb when given, then removes the panel at the end of the frame.
  void _finish();
  void _left();

  PanelServices _p;
  std::function<void()> _cb;
  bool _gone = false;
};

}  // namespace ui
