// CoopPanel ("같이 하기"): co-op at home. The menu view opens a room as host or leads to the
// join view, which lists the rooms the LAN scan finds and takes a typed IPv4 address on its own
// keypad. A join is watched by the title's JoinWatch (8 s time-out, "last_ip" on success), so it
// ends even when this panel closed meanwhile; failures come back here while the panel is open
// (status line of the view that is shown; the scan starts again only in the join view). Closing
// calls cb without saving; leaving stops the scan unless the link is online.
#pragma once
#include <string>
#include <vector>

#include "ui/panels/title_panel.h"

namespace ui {

class CoopPanel : public TitlePanel {
 public:
  static constexpr float BIG_W = 520, BIG_H = 84, KEY_W = 120, KEY_H = 56, ROOM_H = 74;

  explicit CoopPanel(PanelServices services);
  ~CoopPanel() override;
  void setup(std::function<void()> cb = {}) override;
  bool join_failed(const std::string& message) override;

  bool join_view_shown() const { return _join_view; }
  engine::Label* status() const { return _status; }
  engine::LineEdit* address_field() const { return _address; }
  const std::vector<engine::Button*>& room_buttons() const { return _rooms; }

  // Joins the address as "참가하기" does: the four-part check, then the watch and start_join.
  void join_address(const std::string& text);

 protected:
  void _on_close() override;

 private:
  void _show_menu();
  void _show_join();
  void _refresh_rooms();
  void _set_status(const std::string& text);
  void _host();

  bool _join_view = false;
  bool _listening = false;
  engine::Label* _status = nullptr;
  engine::LineEdit* _address = nullptr;
  engine::VBoxContainer* _list = nullptr;
  std::vector<engine::Button*> _rooms;
};

}  // namespace ui
