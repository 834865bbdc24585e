// CoopPanel: the menu and join views, the room list, the address keypad and joining.
#include "ui/panels/coop_panel.h"

#include "core/net/net.h"
#include "core/profile/profile.h"
#include "ui/panels/coop_rules.h"
#include "ui/title/join_watch.h"
#include "ui/ui_theme.h"

namespace ui {

// Switches between a menu view and a join view inside one body: each _show method clears it and
// builds its own widgets. In the join view a LAN scan raises rooms_updated, which rebuilds the
// room buttons; a room button, the submit key and the join button all end in join_address. That
// checks the text, stops the scan, arms the join watch and starts the join through the services'
// callback. A failure comes back through join_failed, which shows the message and starts the scan
// again.
CoopPanel::CoopPanel(PanelServices services) : TitlePanel(std::move(services), "CoopPanel") {}

CoopPanel::~CoopPanel() {
  // Leaving (closed, or freed with the title): the scan ends unless a room is being played.
  if (_s.net && !_s.net->is_online()) _s.net->stop_scan();
}

void CoopPanel::setup(std::function<void()> cb) {
  _cb = std::move(cb);
  _base("같이 하기");
  _show_menu();
}

// Writes to the label of the view built last, since both views put their own label into _status.
void CoopPanel::_set_status(const std::string& text) {
  if (_status) _status->set_text(text);
}

void CoopPanel::_show_menu() {
  _clear(body);
  _join_view = false;
  // The list and the address field went with the body. Handlers that test these pointers, such as
  // _refresh_rooms, then do nothing.
  _list = nullptr;
  _address = nullptr;
  _rooms.clear();
  // The menu lists no rooms, so entering it ends the scan that the join view started.
  if (_s.net) _s.net->stop_scan();
  auto* centre = body->make_child<engine::CenterContainer>();
  centre->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  centre->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  auto* col = centre->make_child<engine::VBoxContainer>();
  col->set_separation(18);
  auto intro = UiTheme::label(coop::MSG_INTRO, 22, UiTheme::TEXT, engine::HAlign::CENTER);
  col->add_child(std::move(intro));
  auto host = UiTheme::button("방 만들기  (내가 방장)", 28);
  host->set_custom_minimum_size({BIG_W, BIG_H});
  host->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
  host->pressed.connect(this, [this] { _host(); });
  col->add_child(std::move(host));
  auto find = UiTheme::button("방 찾아서 참가하기", 28);
  find->set_custom_minimum_size({BIG_W, BIG_H});
  find->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
  find->pressed.connect(this, [this] {
    _play("click");
    _show_join();
  });
  col->add_child(std::move(find));
  _status = col->add_child(UiTheme::label("", 22, {1.0f, 0.85f, 0.6f}, engine::HAlign::CENTER));
}

void CoopPanel::_host() {
  _play("click");
  // On success the host's camp load replaces the title and this panel.
  const bool ok = _p.start_host && _p.start_host();
  if (!ok) _set_status(coop::MSG_HOST_FAILED);
}

// Builds the whole view before the scan starts, so a room update finds the list and the status
// label in place.
void CoopPanel::_show_join() {
  _clear(body);
  _join_view = true;
  _rooms.clear();
  auto* row = body->make_child<engine::HBoxContainer>();
  row->set_separation(16);
  row->set_v_size_flags(engine::SIZE_EXPAND_FILL);

  auto left = UiTheme::panel();
  left->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  auto* lcol = left->make_child<engine::VBoxContainer>();
  lcol->set_separation(10);
  lcol->add_child(UiTheme::label("찾은 방", 26, UiTheme::GOLD));
  auto* scroll = lcol->make_child<engine::ScrollContainer>();
  scroll->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  _list = scroll->make_child<engine::VBoxContainer>();
  _list->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _list->set_separation(8);
  _status = lcol->add_child(UiTheme::label(coop::MSG_SEARCHING, 22, {1.0f, 0.85f, 0.6f}));
  _status->set_autowrap(true);
  row->add_child(std::move(left));

  auto right = UiTheme::panel();
  right->set_custom_minimum_size({420, 0});
  auto* rcol = right->make_child<engine::VBoxContainer>();
  rcol->set_separation(10);
  rcol->add_child(UiTheme::label("주소 직접 입력", 26, UiTheme::GOLD));
  auto hint = UiTheme::label("방장 화면의 '내 주소'를 입력하세요", 18, UiTheme::DIM);
  hint->set_autowrap(true);
  rcol->add_child(std::move(hint));
  auto field = std::make_unique<engine::LineEdit>();
  field->set_keyboard_hint(engine::KeyboardHint::NUMBER_DECIMAL);
  field->set_placeholder("192.168.0.10");
  field->set_max_length(64);
  field->set_custom_minimum_size({0, 52});
  field->set_focus_mode(engine::FocusMode::ALL);
  const std::string last = _s.profile ? _s.profile->setting_str("last_ip", "") : "";
  // A remembered address comes back whole; otherwise the device's own prefix leaves just the last
  // part to type.
  field->set_text(coop::address_prefill(last, _s.net ? _s.net->local_ip() : ""));
  // The caret goes to the end, so typing carries on after the prefilled text.
  field->set_caret(int(field->text().size()));
  field->text_submitted.connect(this, [this](const std::string& t) { join_address(t); });
  _address = rcol->add_child(std::move(field));
  auto* pad = rcol->make_child<engine::GridContainer>();
  pad->set_columns(3);
  pad->set_separation(8, 8);
  pad->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
  for (const char* k : {"1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "0", "←"}) {
    auto b = UiTheme::button(k, 26);
    b->set_custom_minimum_size({KEY_W, KEY_H});
    // Keys that take no focus leave it where it was, for instance in the address field.
    b->set_focus_mode(engine::FocusMode::NONE);
    b->pressed.connect(this, [this, key = std::string(k)] {
      if (!_address) return;
      std::string t = _address->text();
      if (key == "←") {
        // One character off the end (an address holds only ASCII, but be whole-character safe).
        while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80) t.pop_back();
        // The loop above strips UTF-8 continuation bytes; this takes the character's first byte,
        // or the single byte of an ASCII one. An empty field stays empty.
        if (!t.empty()) t.pop_back();
      } else {
        t += key;
      }
      _address->set_text(t);
      // Measured on the field rather than on t, so the caret fits whatever text the field kept.
      _address->set_caret(int(_address->text().size()));
    });
    pad->add_child(std::move(b));
  }
  auto join = UiTheme::button("참가하기", 26, {0.25f, 0.5f, 0.25f});
  join->pressed.connect(this, [this] {
    if (_address) join_address(_address->text());
  });
  rcol->add_child(std::move(join));
  auto back = UiTheme::button("뒤로", 24);
  back->pressed.connect(this, [this] { _show_menu(); });
  rcol->add_child(std::move(back));
  row->add_child(std::move(right));

  if (_s.net) {
    // The join view can be opened many times on one panel. Without this flag each visit would add
    // another connection, and one update would rebuild the list several times.
    if (!_listening) {
      _listening = true;
      _s.net->rooms_updated.connect(this, [this] { _refresh_rooms(); });
    }
    _s.net->start_scan();
  }
  // Shows the rooms already known, without waiting for the next update.
  _refresh_rooms();
}

void CoopPanel::_refresh_rooms() {
  // The connection stays after a return to the menu, so updates can arrive when there is no list
  // to fill.
  if (!_list || !_join_view) return;
  _clear(_list);
  _rooms.clear();
  bool any = false;
  if (_s.net) {
    for (const auto& [address, room] : _s.net->rooms()) {
      any = true;
      auto b = UiTheme::button(coop::room_label(room), 24);
      b->set_custom_minimum_size({0, ROOM_H});
      b->set_text_align(engine::HAlign::LEFT);
      b->set_disabled(!coop::room_open(room));
      // The address is copied into the handler because the room table may change before the button
      // is pressed.
      b->pressed.connect(this, [this, a = address] { join_address(a); });
      _rooms.push_back(_list->add_child(std::move(b)));
    }
  }
  _set_status(any ? coop::MSG_PICK_ROOM : coop::MSG_SEARCHING);
}

// The checks run from loose to strict: "a.b.c.d" has four parts and gets past the first, then
// fails as not numeric. The first check sees the text untrimmed, as outer spaces do not change the
// number of parts.
void CoopPanel::join_address(const std::string& text) {
  _play("click");
  if (!coop::four_parts(text)) {
    _set_status(coop::MSG_CHECK_ADDRESS);
    return;
  }
  _set_status(coop::MSG_CONNECTING);
  if (_s.net) _s.net->stop_scan();
  // Armed before the numeric check, so that a failure there can already be reported through the
  // watch.
  if (_p.join_watch) _p.join_watch->arm(text);
  const std::string address = coop::trim(text);
  // Only a numeric address goes to the link: a name is never looked up. Anything else fails
  // the way a refused address does.
  if (!coop::numeric_ipv4(address)) {
    // The watch reports the failure when there is one; without it the panel shows the message
    // itself.
    if (_p.join_watch) _p.join_watch->result(false, core::net::MSG_NO_CLIENT);
    else join_failed(core::net::MSG_NO_CLIENT);
    return;
  }
  if (_p.start_join) _p.start_join(address);
}

bool CoopPanel::join_failed(const std::string& message) {
  _set_status(message);
  // The scan starts again in either view, so the room list is ready when the player looks.
  if (_s.net) _s.net->start_scan();
  // True tells the caller that this panel has shown the message.
  return true;
}

void CoopPanel::_on_close() {
  _play("click");
  _finish();
}

}  // namespace ui
