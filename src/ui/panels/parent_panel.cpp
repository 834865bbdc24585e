// ParentPanel: the PIN pad, the option columns, gifts, management and the local toast.
#include "ui/panels/parent_panel.h"

#include <algorithm>
#include <cstdio>

#include "core/crash/crash_guard.h"
#include "core/data/data.h"
#include "core/profile/profile.h"
#include "engine/widgets/ui_root.h"
#include "ui/ui_theme.h"

namespace ui {
namespace {

// Puts the parent options behind a PIN and writes each choice to the profile at once. setup shows
// the pad, _pin_key feeds PinEntry, and its outcome opens the options; changing the PIN uses the
// same pad in another mode. Both views live in the body, so each _show method clears it and drops
// the other view's pointers. Those pointers tell ui_process what to update: _cols for the options,
// _display for the pad. Toasts and dialogs are children of the panel itself, so clearing the body
// leaves them.
constexpr engine::Color ON{0.25f, 0.45f, 0.25f}, OFF{0.22f, 0.21f, 0.26f};
// step_buttons returns a reference, so an unknown key needs an empty list that outlives the call.
const std::vector<engine::Button*> NO_BUTTONS;

// The value buttons are 66 wide: their looks keep only a little room at the sides.
std::shared_ptr<engine::StyleBox> narrow_box(std::shared_ptr<engine::StyleBox> b) {
  b->margin[engine::SIDE_LEFT] = b->margin[engine::SIDE_RIGHT] = 4;
  return b;
}
void narrow(engine::Button& b) {
  for (const char* state : {"normal", "hover", "pressed", "disabled"}) {
    // A copy, because the theme's box may be shared and new margins in it would then reach other
    // buttons.
    auto copy = std::make_shared<engine::StyleBox>(*b.theme_stylebox(state));
    b.add_stylebox_override(state, narrow_box(copy));
  }
}

}  // namespace

// Without a profile both hooks answer false, so no PIN is accepted. The wrong-PIN count comes from
// outside and outlives this panel, so closing and opening the menu does not reset it.
ParentPanel::ParentPanel(PanelServices services) : TitlePanel(std::move(services), "ParentPanel") {
  core::Profile* prof = _s.profile;
  _pin = std::make_unique<PinEntry>(
      PinEntry::Hooks{[prof](std::string_view p) { return prof && prof->check_pin(p); },
                      [prof](std::string_view p) { return prof && prof->set_pin(p); }},
      _p.pin_lock, [this] { return _now(); });
}

// Uses the interface root's time while the panel is attached to one, else the time that ui_process
// has added up.
double ParentPanel::_now() const {
  const engine::UiRoot* root = ui();
  return root ? root->time() : _clock;
}

void ParentPanel::setup(std::function<void()> cb) {
  _cb = std::move(cb);
  _base("부모님 메뉴");
  _show_pad(PinEntry::Mode::LOGIN);
}

void ParentPanel::_show_pad(PinEntry::Mode m) {
  // Comes first because the labels below are made from its prompt and display.
  _pin->start(m);
  _clear(body);
  // ui_process measures _cols on each call, so it must not keep pointing at the cleared grid.
  _cols = nullptr;
  _steps.clear();
  _checks.clear();
  auto* centre = body->make_child<engine::CenterContainer>();
  centre->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  centre->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  _view = centre;
  auto* col = centre->make_child<engine::VBoxContainer>();
  col->set_separation(14);
  _prompt = col->add_child(UiTheme::label(_pin->prompt(), 24, UiTheme::TEXT, engine::HAlign::CENTER));
  _display = col->add_child(UiTheme::label(_pin->display(), 48, {1, 1, 1, 1}, engine::HAlign::CENTER));
  auto* grid = col->make_child<engine::GridContainer>();
  grid->set_columns(3);
  grid->set_separation(8, 8);
  grid->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
  _keys.clear();
  for (const char* k : {"1", "2", "3", "4", "5", "6", "7", "8", "9", PinEntry::KEY_ERASE, "0", PinEntry::KEY_OK}) {
    auto b = UiTheme::button(k, 28);
    b->set_custom_minimum_size({110, 74});
    b->pressed.connect(this, [this, key = std::string(k)] { _pin_key(key); });
    _keys.push_back(grid->add_child(std::move(b)));
  }
  // The new buttons start enabled. With the flag reset to match, _redraw_pad sees a difference and
  // disables them if a lock is already running when the pad opens.
  _keys_locked = false;
  _redraw_pad();
}

// Runs after a key and on each ui_process call while the pad is shown, so a lock that ends by time
// frees the keys without any input.
void ParentPanel::_redraw_pad() {
  if (!_display) return;
  _display->set_text(_pin->display());
  _display->add_color_override("font_color", _pin->red() ? WRONG_COLOR : engine::Color{1, 1, 1, 1});
  _prompt->set_text(_pin->prompt());
  const bool locked = _pin->locked();
  // The buttons are touched only when the lock state flips, not on every call.
  if (locked != _keys_locked) {
    _keys_locked = locked;
    for (engine::Button* b : _keys) b->set_disabled(locked);
  }
}

void ParentPanel::_pin_key(const std::string& k) {
  _play("click");
  switch (_pin->key(k)) {
    case PinEntry::Outcome::OPENED:
      // The pad is gone after this, so these cases return instead of redrawing it.
      _show_options();
      return;
    case PinEntry::Outcome::CHANGED:
      _show_options();
      _toast_local("비밀번호를 바꿨어요");
      return;
    case PinEntry::Outcome::CHANGE_FAILED:
      // A failed change also leads back to the options, and the toast tells the two results apart.
      _show_options();
      _toast_local("비밀번호를 바꾸지 못했어요");
      return;
    default:
      _redraw_pad();
  }
}

void ParentPanel::_show_options() {
  _clear(body);
  _cols = nullptr;
  // A null _display also stops ui_process from redrawing a pad that no longer exists.
  _display = nullptr;
  _prompt = nullptr;
  _keys.clear();
  _steps.clear();
  _checks.clear();
  auto* scroll = body->make_child<engine::ScrollContainer>();
  scroll->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  scroll->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  _view = scroll;
  // Two columns side by side where they fit, else one above the other (see ui_process).
  auto* cols = scroll->make_child<engine::GridContainer>();
  cols->set_columns(2);
  cols->set_separation(COLUMN_GAP, 18);
  cols->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _cols = cols;
  engine::VBoxContainer* col[2];
  for (int c = 0; c < 2; ++c) {
    col[c] = cols->make_child<engine::VBoxContainer>();
    col[c]->set_separation(8);
    col[c]->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    col[c]->add_child(UiTheme::label(std::string(PARENT_HEADINGS[size_t(c)]), 26, UiTheme::GOLD));
  }
  for (const ParentRow& row : parent_rows()) {
    // Column 1 goes left, and any other number goes right.
    engine::Control* into = col[row.column == 1 ? 0 : 1];
    if (row.is_switch()) _add_check(into, row);
    else _add_steps(into, row);
  }
  auto note = UiTheme::label(PARENT_NOTE, 16, UiTheme::DIM);
  note->set_autowrap(true);
  col[1]->add_child(std::move(note));
  _add_gifts(col[1]);
}

// The row must have at least one value, since front() is read; _show_options sends rows without
// values to _add_check.
void ParentPanel::_add_steps(engine::Control* col, const ParentRow& row) {
  auto* line = col->make_child<engine::HBoxContainer>();
  line->set_separation(2);
  auto text = UiTheme::label(std::string(row.text), 20);
  text->set_custom_minimum_size({200, 0});
  line->add_child(std::move(text));
  // A stored value of the wrong type marks no button. An option that an arena match switches off
  // answers its first value, so that one is marked.
  const core::Json cur = _s.profile ? _s.profile->par(row.key, row.values.front()) : core::Json();
  // With -1 no index matches and all buttons stay unmarked, as for a stored 2.5 when the row
  // offers 2.0 and 3.0.
  const int mark = cur.is_number() ? step_mark(row.values, cur.get<double>()) : -1;
  std::vector<engine::Button*>& buttons = _steps[std::string(row.key)];
  for (int i = 0; i < int(row.values.size()); ++i) {
    auto b = UiTheme::button(step_label(row.key, row.values[size_t(i)]), 18, i == mark ? ON : OFF);
    narrow(*b);
    b->set_custom_minimum_size({66, 44});
    b->pressed.connect(this, [this, i, key = std::string(row.key), v = row.values[size_t(i)]] {
      if (_s.profile) {
        // Lives are stored as a whole number, the other rows as decimals.
        if (key == "lives") _s.profile->set_par(key, int(v));
        else _s.profile->set_par(key, v);
      }
      _play("click");
      // Looked up again on each press, because the reference used while building is a local of
      // _add_steps.
      auto& bs = _steps[key];
      // Every button of the row is recoloured, which clears the old mark. The new look replaces
      // the narrowed one, so its margins are narrowed again.
      for (int j = 0; j < int(bs.size()); ++j) bs[size_t(j)]->add_stylebox_override("normal", narrow_box(UiTheme::button_box(j == i ? ON : OFF)));
    });
    buttons.push_back(line->add_child(std::move(b)));
  }
}

void ParentPanel::_add_check(engine::Control* col, const ParentRow& row) {
  auto box = UiTheme::checkbox(std::string(row.text), 20);
  const core::Json cur = _s.profile ? _s.profile->par(row.key) : core::Json();
  // Only a stored true ticks the box; a missing value or another type leaves it clear. This comes
  // before toggled is connected, so showing the state neither writes it back nor clicks.
  box->set_pressed(cur.is_boolean() && cur.get<bool>());
  box->toggled.connect(this, [this, key = std::string(row.key)](bool on) {
    if (_s.profile) _s.profile->set_par(key, on);
    _play("click");
  });
  _checks[std::string(row.key)] = col->add_child(std::move(box));
}

// A switch's key, or any key while the pad is shown, gives the empty list.
const std::vector<engine::Button*>& ParentPanel::step_buttons(std::string_view key) const {
  auto it = _steps.find(key);
  return it == _steps.end() ? NO_BUTTONS : it->second;
}

// The pointer is good only until the view changes, as the box belongs to the body.
engine::CheckBox* ParentPanel::switch_box(std::string_view key) const {
  auto it = _checks.find(key);
  return it == _checks.end() ? nullptr : it->second;
}

void ParentPanel::_add_gifts(engine::Control* col) {
  col->add_child(UiTheme::label("선물 주기", 26, UiTheme::GOLD));
  // The items are taken by value, so each action can be moved into its button's handler.
  auto add_row = [this](engine::Control* into, std::vector<std::pair<const char*, std::function<void()>>> items) {
    auto* line = into->make_child<engine::HBoxContainer>();
    line->set_separation(8);
    for (auto& [text, act] : items) {
      auto b = UiTheme::button(text, 20);
      b->pressed.connect(this, std::move(act));
      line->add_child(std::move(b));
    }
  };
  add_row(col, {{"에메랄드 +500",
                 [this] {
                   if (_s.profile) {
                     _s.profile->add_emeralds(500);
                     // Gifts are saved here, whereas the option rows leave that to _on_close.
                     _s.profile->save();
                   }
                   _play("emerald");
                   _toast_local("에메랄드 500개를 선물했어요!");
                 }},
                {"레벨 +5", [this] {
                   if (_s.profile) {
                     _s.profile->data["level"] = _s.profile->level() + 5;
                     _s.profile->save();
                   }
                   _play("levelup");
                   _toast_local("레벨을 5 올렸어요! (마법 부여 포인트 +5)");
                 }}});
  add_row(col, {{"고유 장비 상자", [this] { _gift_unique(); }},
                {"모든 미션 열기", [this] {
                   if (_s.profile) {
                     for (const auto& m : core::data::MISSIONS) _s.profile->unlock_mission(m.id);
                     _s.profile->save();
                   }
                   _toast_local("모든 미션을 열었어요!");
                 }}});
  col->add_child(UiTheme::label("관리", 26, UiTheme::GOLD));
  // Opens the pad for a new PIN; its outcome in _pin_key brings the options back.
  add_row(col, {{"비밀번호 바꾸기", [this] { _show_pad(PinEntry::Mode::NEWPIN); }},
                {"처음부터 다시", [this] { _confirm_reset(); }},
                {"꺼짐 기록 보기", [this] {
                   _play("click");
                   _show_crash_log();
                 }}});
}

// The strongest completed mission decides: one of power 5 gives 7, and with none completed the
// result is 1.
int ParentPanel::gift_power(const core::Profile& profile) {
  int power = 1;
  // The profile is const and cannot gain a missing key, so contains is asked first. A null value
  // then stands in and fails the object test below.
  const core::Json& done = profile.data.contains("completed") ? profile.data["completed"] : core::Json();
  if (done.is_object())
    for (const auto& [id, v] : done.items()) power = std::max(power, core::data::mission(id).power + 2);
  return power;
}

void ParentPanel::_gift_unique() {
  if (!_s.profile) return;
  std::vector<std::string_view> ids;
  for (const auto& row : core::data::ITEMS)
    if (row.unique) ids.push_back(row.id);
  // With no unique item there would be nothing to index.
  if (ids.empty()) return;
  // The result is used as an index directly, so it has to be below the count passed in.
  const std::string_view id = ids[_s.profile->process_rng().pick(uint32_t(ids.size()))];
  core::Json it = _s.profile->make_item(id, gift_power(*_s.profile), 2);
  _s.profile->add_item(it);
  _s.profile->save();
  _play("item");
  char buf[256];
  // The name is copied into a string because %s needs terminated text; the temporary lives until
  // the call returns. A text too long for the buffer is cut.
  std::snprintf(buf, sizeof buf, "[고유] %s 을(를) 선물했어요! 인벤토리를 확인하세요.",
                std::string(core::data::item(id).name).c_str());
  _toast_local(buf);
}

void ParentPanel::_confirm_reset() {
  _play("click");
  auto d = std::make_unique<engine::Dialog>(
      "정말 처음부터 다시 할까요?\n레벨, 아이템, 에메랄드가 모두 사라져요.\n(부모님 설정과 비밀번호는 그대로예요)", "처음부터",
      "취소");
  d->set_anchors_and_offsets_preset(engine::Preset::FULL_RECT);
  // Nothing is erased until this runs. Both answers null _dialog, so it is set only while the
  // question is open.
  d->confirmed.connect(this, [this] {
    _dialog = nullptr;
    if (_s.profile) _s.profile->reset_all();
    _toast_local("새로 시작했어요");
  });
  d->cancelled.connect(this, [this] { _dialog = nullptr; });
  _dialog = add_child(std::move(d));
}

// Without a crash guard the dialog still opens, with the default text and nothing after the device
// heading.
void ParentPanel::_show_crash_log() {
  std::string text = "갑자기 꺼진 기록이 없어요.";
  std::string device;
  if (_p.crash) {
    const std::string last = _p.crash->last_report();
    if (!last.empty()) text = last;
    device = _p.crash->device_line();
  }
  text += "\n\n기기: " + device;
  auto d = std::make_unique<engine::Dialog>(text, "닫기", "", "꺼짐 기록");
  d->set_anchors_and_offsets_preset(engine::Preset::FULL_RECT);
  // Leaves 20 at each side of a narrow window: a panel 800 wide gives 760, and from 1140 up the
  // width stays 1100.
  d->set_panel_width(std::min(1100.0f, size().x - 40.0f));
  d->confirmed.connect(this, [this] { _dialog = nullptr; });
  d->cancelled.connect(this, [this] { _dialog = nullptr; });
  _dialog = add_child(std::move(d));
}

void ParentPanel::_toast_local(const std::string& text) {
  // A new toast lies over an older one: the older one simply goes.
  if (_toast) _toast->queue_free();
  auto t = UiTheme::label(text, 22, TOAST_COLOR, engine::HAlign::CENTER);
  // Taps go through the toast to the buttons beneath it.
  t->set_mouse_filter(engine::MouseFilter::IGNORE);
  // Anchored to the middle of the bottom edge: 600 wide, reaching from 70 to 30 above it.
  t->set_anchor(engine::SIDE_LEFT, 0.5f);
  t->set_anchor(engine::SIDE_RIGHT, 0.5f);
  t->set_anchor(engine::SIDE_TOP, 1.0f);
  t->set_anchor(engine::SIDE_BOTTOM, 1.0f);
  t->set_offset(engine::SIDE_LEFT, -300);
  t->set_offset(engine::SIDE_RIGHT, 300);
  t->set_offset(engine::SIDE_TOP, -70);
  t->set_offset(engine::SIDE_BOTTOM, -30);
  _toast = add_child(std::move(t));
  // A new text gets its full time, however old the last one was.
  _toast_age = 0;
}

void ParentPanel::ui_process(double dt) {
  _clock += dt;
  if (_cols) {
    // Side by side only when both columns fit the body's width (less the scroll bar).
    float need = COLUMN_GAP + 16;
    // Sums the minimum widths of both columns; children that are not controls take no room.
    for (const auto& ch : _cols->children())
      if (auto* c = dynamic_cast<engine::Control*>(ch.get())) need += c->combined_minimum_size().x;
    // Decided again on each call, so the columns regroup when the window changes size. An exact
    // fit still stays side by side.
    _cols->set_columns(size().x - 2 * MARGIN >= need ? 2 : 1);
  }
  if (_display) _redraw_pad();  // the lock ends on the interface clock
  if (!_toast) return;
  _toast_age += dt;
  // During the hold the fraction is negative and the clamp gives 1; halfway through the fade it
  // gives 0.5, and at the end 0.
  const double a = std::clamp(1.0 - (_toast_age - TOAST_HOLD) / TOAST_FADE, 0.0, 1.0);
  _toast->set_modulate({1, 1, 1, float(a)});
  if (_toast_age >= TOAST_HOLD + TOAST_FADE) {
    _toast->queue_free();
    // Nulled along with the free, so that the next toast does not free this one again.
    _toast = nullptr;
  }
}

void ParentPanel::_on_close() {
  _play("click");
  // The option handlers only set values in the profile and do not call save themselves, so this
  // call covers them.
  if (_s.profile) _s.profile->save();
  _finish();
}

}  // namespace ui
