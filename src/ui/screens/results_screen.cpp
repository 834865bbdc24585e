// ResultsScreen: outcome, gains, the best floor and the way on.
#include "ui/screens/results_screen.h"

#include <algorithm>
#include <cstdio>

#include "core/data/difficulties.h"
#include "core/data/launch_id.h"
#include "core/data/missions.h"
#include "core/profile/json_value.h"
#include "core/profile/profile.h"
#include "ui/ui_theme.h"

namespace ui {

using engine::Color;
namespace pj = core::pjson;
namespace Data = core::data;

namespace {

// Builds the end-of-level screen in a single pass. setup reads the floor and difficulty from the
// session once, fills a centred panel with the outcome, the gains and, on an underground floor,
// the best record, then stops early for a player who does not decide what comes next. The buttons
// hold copies of the launch values and callbacks, so a press does not ask the session again. The
// small helpers format text and filter out damaged item records.
std::string fmt(const char* f, auto... v) {
  char buf[256];
  std::snprintf(buf, sizeof buf, f, v...);
  return buf;
}

// Checks only the shape: an object with a string id. A record whose id is unknown still passes and
// is later drawn with the star icon.
bool is_item_record(const nlohmann::json& it) { return it.is_object() && pj::get(it, "id").is_string(); }

}  // namespace

ResultsScreen::ResultsScreen(ScreenServices services) : ScreenBase(std::move(services), "ResultsScreen") {}

// Zero and negative values both count as no record; 12 gives "최고 기록: 지하 12층".
std::string ResultsScreen::best_line(int deep_best) {
  // The map table says "아직 없음" for no record; both screens word it the same.
  return deep_best > 0 ? fmt("최고 기록: 지하 %d층", deep_best) : std::string("최고 기록: 아직 없음");
}

void ResultsScreen::setup(ScreenHost* h, bool success, const ResultStats& stats) {
  hud = h;
  _base(success ? "미션 완료!" : "미션 실패...", false);
  const Color title_col = success ? WIN_COLOR : LOSE_COLOR;
  title_lbl->add_font_size_override("font_size", 44);
  title_lbl->add_color_override("font_color", title_col);

  ScreenSession* sess = hud ? hud->session() : nullptr;
  const bool decides = !sess || sess->is_host();  // the host, or a lone player
  // Zero stands for "not an underground floor" and hides both the best line and the floor button
  // below. The clamp keeps a damaged floor number within the range that can be launched.
  const int floor = sess ? std::clamp(sess->deep_floor(), 0, Data::DEEP_FLOOR_MAX) : 0;
  const int diff = sess ? Data::clamp_difficulty(sess->difficulty()) : Data::DEFAULT_DIFFICULTY;

  auto* center = body->make_child<engine::CenterContainer>();
  center->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  auto* panel = center->add_child(UiTheme::panel(UiTheme::BG, success ? WIN_COLOR : LOSE_EDGE, 4, 24));
  panel->set_name("ResultPanel");
  _col = panel->make_child<engine::VBoxContainer>();
  _col->set_separation(12);
  _col->set_custom_minimum_size({520, 0});

  _col->add_child(UiTheme::label(sess ? sess->place_name() : std::string(), 30, {1, 1, 1}, engine::HAlign::CENTER))
      ->set_name("Mission");
  _col->add_child(UiTheme::label(success ? "정말 잘했어요!" : "괜찮아요, 다시 도전해 봐요!", 24, title_col,
                                 engine::HAlign::CENTER));

  auto* grid = _col->make_child<engine::GridContainer>();
  grid->set_name("Stats");
  grid->set_columns(2);
  grid->add_constant_override("h_separation", 40);
  // The first entry spells out std::pair to give the list its element type; the other braces
  // convert to it. Name and value must be added in this order, because the two-column grid fills
  // row by row.
  for (auto [name, v] : {std::pair{"처치한 적", stats.kills},
                         {"얻은 에메랄드", stats.emeralds},
                         {"얻은 경험치", stats.xp},
                         {"올린 레벨", stats.levels}}) {
    grid->add_child(UiTheme::label(name, 22, UiTheme::DIM));
    grid->add_child(UiTheme::label(std::to_string(v), 22, {1, 1, 1}, engine::HAlign::RIGHT));
  }

  // Filtering comes before the heading, so a list holding only damaged records shows no empty item
  // section. The pointers refer into stats.items and are used only during this call.
  std::vector<const nlohmann::json*> items;
  for (const auto& it : stats.items)
    if (is_item_record(it)) items.push_back(&it);
  if (!items.empty()) {
    _col->add_child(UiTheme::label("얻은 아이템", 22, {1, 0.92f, 0.6f}))->set_name("ItemsHeading");
    _items = _col->make_child<engine::GridContainer>();
    _items->set_name("Items");
    _items->set_columns(ITEM_COLUMNS);
    for (const auto* it : items) {
      auto* slot = _items->add_child(item_slot(_s.assets, *it, ITEM_SIZE));
      slot->set_disabled(true);  // shown, never pressed
    }
  }

  if (floor > 0) {
    const int best = _s.profile ? std::max(0, pj::to_int(pj::get(_s.profile->data, "deep_best"), 0)) : 0;
    _col->add_child(UiTheme::label(best_line(best), 22, {1, 0.9f, 0.5f}, engine::HAlign::CENTER))->set_name("Best");
  }

  // Returning here leaves a waiting client without any button, so it cannot start a level or go to
  // the camp on its own.
  if (!decides) {
    _col->add_child(UiTheme::label(WAITING, 22, UiTheme::DIM, engine::HAlign::CENTER))->set_name("Waiting");
    return;
  }
  if (floor > 0) {
    // A win on floor 7 offers 8 and a loss offers 7 again; a win on the deepest floor offers that
    // same floor, since the result is capped at DEEP_FLOOR_MAX.
    const int next = success ? std::min(floor + 1, Data::DEEP_FLOOR_MAX) : floor;
    auto* b = _col->add_child(UiTheme::button(
        success ? fmt("더 깊이! 지하 %d층으로", next) : fmt("지하 %d층 다시 도전", next), 28,
        success ? Color{0.25f, 0.32f, 0.62f} : Color{0.55f, 0.4f, 0.2f}));
    b->set_name("Floor");
    b->set_custom_minimum_size({0, 70});
    auto start = _s.start_mission;
    // The sound plays before the launch because _play needs this screen, while start, next and
    // diff are copies held by the connection. The difficulty carries over unchanged to the next
    // floor.
    b->pressed.connect(b, [this, start, next, diff] {
      _play("start");
      if (start) start(Data::deep_launch_id(next), diff);
    });
  }
  auto* camp = _col->add_child(UiTheme::button("캠프로 돌아가기", 28, {0.25f, 0.5f, 0.25f}));
  camp->set_name("Camp");
  camp->set_custom_minimum_size({0, 70});
  auto go = _s.go_camp;
  camp->pressed.connect(camp, [this, go] {
    _play("click");
    if (go) go();
  });
}

}  // namespace ui
