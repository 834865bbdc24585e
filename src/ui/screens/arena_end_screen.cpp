// ArenaEndScreen: the title, the crowned winner, the wins by contestant and the way on.
#include "ui/screens/arena_end_screen.h"

#include <cstdio>

#include "ui/ui_theme.h"

namespace ui {

using engine::Color;

// Shows a finished match in one pass: a title, a card with the winner, a row of wins per
// contestant and an ending. Two facts steer the layout: whether the local player won picks colours
// and words, and whether this device decides picks buttons or a waiting line. Row names are looked
// up through ArenaNames, while the winner's name is handed in directly.
std::string ArenaNames::of(int id) const {
  if (auto it = by_id.find(id); it != by_id.end()) return it->second;
  if (auto it = by_text.find(std::to_string(id)); it != by_text.end()) return it->second;
  return "?";
}

ArenaEndScreen::ArenaEndScreen(ScreenServices services) : ScreenBase(std::move(services), "ArenaEndScreen") {}

void ArenaEndScreen::setup(ScreenHost* h, int winner, const std::string& name, const std::map<int, int>& score,
                           const ArenaNames& names) {
  hud = h;
  ScreenSession* sess = hud ? hud->session() : nullptr;
  // Without a session the local id is 1, so a lone player is matched against the key 1 in both the
  // winner and the score.
  const int me = sess ? sess->my_id() : 1;
  const bool decides = !sess || sess->is_host();  // the host, or a lone player
  const bool mine = winner == me;
  const std::string shown = name.empty() ? std::string("?") : name;

  _base(mine ? std::string("우승!") : shown + " 우승!", false);
  title_lbl->add_font_size_override("font_size", 44);
  title_lbl->add_color_override("font_color", mine ? MINE_COLOR : OTHER_COLOR);

  auto* center = body->make_child<engine::CenterContainer>();
  center->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  auto* panel = center->add_child(UiTheme::panel(UiTheme::BG, mine ? MINE_COLOR : UiTheme::EDGE, 4, 24));
  panel->set_name("ArenaPanel");
  auto* col = panel->make_child<engine::VBoxContainer>();
  col->set_separation(12);
  col->set_custom_minimum_size({480, 0});

  auto* crown_row = col->make_child<engine::CenterContainer>();
  crown_row->add_child(icon_rect(_s.assets, "crown", 96))->set_name("Crown");
  col->add_child(UiTheme::label(shown, 34, {1, 1, 1}, engine::HAlign::CENTER))->set_name("Winner");
  col->add_child(UiTheme::label(mine ? "멋진 대결이었어요!" : "다음엔 꼭 이겨 봐요!", 24,
                                mine ? MINE_COLOR : OTHER_COLOR, engine::HAlign::CENTER));

  // Rows by id as a number, highest first: the clients, then the host's 1, then the champion.
  _rows = col->make_child<engine::VBoxContainer>();
  _rows->set_name("Rows");
  _rows->set_separation(6);
  // The map is sorted by key, so walking it backwards gives the order without a sort: keys -1, 1
  // and 7 come out as 7, 1, -1.
  for (auto it = score.rbegin(); it != score.rend(); ++it) {
    const auto [id, wins] = *it;
    auto* row = _rows->make_child<engine::HBoxContainer>();
    row->set_alignment(engine::BoxAlign::CENTER);
    row->set_separation(24);
    row->add_child(UiTheme::label(names.of(id) + (id == me ? ME_MARK : ""), 24, UiTheme::TEXT));
    char w[32];
    std::snprintf(w, sizeof w, "%d승", wins);
    row->add_child(UiTheme::label(w, 24, id == winner ? MINE_COLOR : UiTheme::DIM));
  }

  // A device that does not decide leaves here, so what every device should see has to be added
  // above this point.
  if (!decides) {
    col->add_child(UiTheme::label(WAITING, 22, UiTheme::DIM, engine::HAlign::CENTER))->set_name("Waiting");
    return;
  }
  // Read now and captured as a string, so the press does not need the session. Without a session
  // it is empty.
  const std::string launch = sess ? sess->mission_id() : std::string();
  auto* again = col->add_child(UiTheme::button(REMATCH, 28, {0.55f, 0.3f, 0.2f}));
  again->set_name("Rematch");
  again->set_custom_minimum_size({0, 70});
  auto start = _s.start_arena;
  again->pressed.connect(again, [this, start, launch] {
    // The sound needs this screen, so it plays before the start. The callback is a captured copy
    // and does not reach through the screen's services.
    _play("start");
    if (start) start(launch);
  });
  auto* camp = col->add_child(UiTheme::button(CAMP, 24, {0.25f, 0.5f, 0.25f}));
  camp->set_name("Camp");
  camp->set_custom_minimum_size({0, 60});
  auto go = _s.go_camp;
  camp->pressed.connect(camp, [this, go] {
    _play("click");
    if (go) go();
  });
}

}  // namespace ui
