// MissionScreen: tabs, the picture with its nodes, and the side panels with their starts.
#include "ui/screens/mission_screen.h"

#include <algorithm>
#include <cstdio>

#include "core/data/creatures.h"
#include "core/data/data.h"
#include "core/data/launch_id.h"
#include "core/net/net.h"
#include "core/profile/json_value.h"
#include "core/profile/profile.h"
#include "ui/screen_names.h"
#include "ui/ui_theme.h"

namespace ui {

using Json = nlohmann::json;
using engine::Color;
namespace pj = core::pjson;
namespace Data = core::data;

namespace {

// The arguments go through C varargs, so a std::string has to be passed as c_str(). Text over 511
// bytes is cut off.
std::string fmt(const char* f, auto... v) {
  char buf[512];
  std::snprintf(buf, sizeof buf, f, v...);
  return buf;
}

struct TabRow {
  const char* id;
  const char* text;
  Color fill;
};
// The ids are the values that tab, tab_entries and _set_tab compare against; the static_assert
// further down ties them and their order to MISSION_TABS.
constexpr TabRow TABS[3] = {
    {"story", "모험", {0.3f, 0.5f, 0.25f}},
    {"lowreach", "지하 세계 (확장팩)", {0.25f, 0.32f, 0.55f}},
    {"arena", "결투장", {0.6f, 0.3f, 0.2f}},
};

constexpr Color TEXT_BODY{0.92f, 0.92f, 0.95f};
constexpr float WRAP_W = 360;

}  // namespace

MissionScreen::MissionScreen(ScreenServices services) : ScreenBase(std::move(services), "MissionScreen") {}

// Uses the shared cache when the services bring one. Otherwise the screen makes its own on first
// use and keeps it, so switching tabs does not compute the pictures again.
MapPictures& MissionScreen::pictures() {
  if (_s.pictures) return *_s.pictures;
  if (!_own_pictures) _own_pictures = std::make_unique<MapPictures>();
  return *_own_pictures;
}

// ---- the profile, read safely ----

bool MissionScreen::is_unlocked(const std::string& id) const {
  // Without a profile just the first mission is open, so the screen still has something to start.
  if (!_s.profile) return id == Data::MISSIONS[0].id.view();
  const Json& u = pj::get(_s.profile->data, "unlocked");
  // Compares JSON values, so an entry that is not a string simply fails to match instead of
  // throwing.
  return u.is_array() && std::find(u.begin(), u.end(), Json(id)) != u.end();
}

bool MissionScreen::is_done(const std::string& id) const {
  // The deep run has no end to complete, so it never gets the done look; its progress is the
  // record in deep_best.
  if (!_s.profile || id == DEEP_ID) return false;
  const Json& c = pj::get(_s.profile->data, "completed");
  // The key's presence is what counts, whatever value is stored under it.
  return c.is_object() && c.contains(id);
}

bool MissionScreen::lowreach_open() const { return _s.profile && _s.profile->lowreach_open(); }

int MissionScreen::deep_best() const {
  if (!_s.profile) return 0;
  // Clamped on reading, so an odd stored record cannot offer start floors outside the range.
  return std::clamp(pj::to_int(pj::get(_s.profile->data, "deep_best"), 0), 0, Data::DEEP_FLOOR_MAX);
}

int MissionScreen::hero_power() const { return _s.profile ? _s.profile->hero_power() : 1; }

static_assert(std::string_view(TABS[0].id) == MISSION_TABS[0] && std::string_view(TABS[1].id) == MISSION_TABS[1] &&
                  std::string_view(TABS[2].id) == MISSION_TABS[2],
              "the tabs are the ones --mtab= may name");

// Offers floor 1 and the floor after every fifth one reached. A best of 12 gives kmax 2 and the
// floors 1, 6, 11; a best of 37 gives kmax 7, starts at k = 4 and yields 1, 21, 26, 31, 36. A best
// below 5 leaves floor 1 alone.
std::vector<int> MissionScreen::deep_floors(int best) {
  const int kmax = std::clamp(best, 0, Data::DEEP_FLOOR_MAX) / 5;
  std::vector<int> out = {1};
  // Only the last four can be shown when there are more than five, so huge records stay cheap.
  const int from = kmax > 4 ? kmax - 3 : 1;
  for (int k = from; k <= kmax; ++k) out.push_back(5 * k + 1);
  return out;
}

// Entries keep the order of Data::MISSIONS, which _set_tab relies on when it picks the furthest
// one. The arena and unknown tabs have no nodes and give an empty list.
std::vector<MissionScreen::Entry> MissionScreen::tab_entries(const std::string& t) {
  std::vector<Entry> out;
  if (t != "story" && t != "lowreach") return out;
  for (const auto& m : Data::MISSIONS) {
    const bool expansion = m.pack == "lowreach";
    // Keeps a mission when both sides agree: expansion missions on the lowreach tab, the others on
    // the story tab.
    if (expansion != (t == "lowreach")) continue;
    out.push_back({std::string(m.id.view()), std::string(m.name.view()), !m.boss.empty(), m.map.x, m.map.y});
  }
  // The deep run is not in the mission table, so its node is added by hand, at the middle of the
  // picture's width and 80 percent down.
  if (t == "lowreach") out.push_back({DEEP_ID, DEEP_NAME, false, 0.5, 0.8});
  return out;
}

// ---- building ----

void MissionScreen::setup(ScreenHost* h) {
  hud = h;
  _base("지도 탁자");
  body->set_separation(8);
  const int stored = _s.profile ? pj::to_int(pj::get(_s.profile->data, "difficulty"), 1) : 1;
  // The stored number may be out of range, and diff goes on to the power figures and to the
  // launch.
  diff = Data::clamp_difficulty(stored);
  deep_start = 1;

  _tabs = body->make_child<engine::HBoxContainer>();
  _tabs->set_name("Tabs");
  _tabs->set_separation(8);

  auto* row = body->make_child<engine::HBoxContainer>();
  row->set_separation(14);
  row->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  auto* map_panel = row->add_child(UiTheme::panel({0.25f, 0.18f, 0.1f, 0.95f}, {0.5f, 0.36f, 0.2f}, 4, 8));
  map_panel->set_name("MapPanel");
  map_panel->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _picture = map_panel->make_child<engine::TextureRect>();
  _picture->set_name("Picture");
  _picture->set_expand(true);
  _picture->set_stretch(engine::Stretch::SCALE);  // fills the area exactly, aspect not kept
  _picture->set_mouse_filter(engine::MouseFilter::PASS);
  // Nodes sit at fractions of the picture's size, so they have to be placed again whenever the
  // layout changes it.
  _picture->resized.connect(this, [this] { _place_nodes(); });

  auto* side_panel = row->add_child(UiTheme::panel());
  side_panel->set_name("SidePanel");
  side_panel->set_custom_minimum_size({400, 0});
  auto* side_col = side_panel->make_child<engine::VBoxContainer>();
  side_col->set_separation(8);
  auto* scroll = side_col->make_child<engine::ScrollContainer>();
  scroll->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  _side = scroll->make_child<engine::VBoxContainer>();
  _side->set_name("Side");
  _side->set_separation(10);
  _side->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  // A sibling of the scroll area, not a child, so the start button stays in view while long
  // details scroll.
  _start_box = side_col->make_child<engine::VBoxContainer>();
  _start_box->set_name("StartBox");

  std::string start_tab = "story";
  if (_s.profile) {
    const Json& t = pj::get(_s.profile->debug_meta, "mission_tab");
    if (t.is_string()) start_tab = t.get<std::string>();
  }
  // Has to come last: it fills _tabs, _picture, _side and _start_box, which must all exist by now.
  _set_tab(start_tab);
}

void MissionScreen::_build_tabs() {
  // The whole row is built anew on a tab change, which moves the highlight and also brings the
  // locked suffix up to date.
  _clear(_tabs);
  for (const auto& t : TABS) {
    std::string text = t.text;
    if (std::string_view(t.id) == "lowreach" && !lowreach_open()) text += "  (잠김)";
    auto* b = _tabs->add_child(UiTheme::button(text, 22, tab == t.id ? t.fill : OFF_FILL));
    b->set_name(std::string("Tab_") + t.id);
    b->set_custom_minimum_size({0, 52});
    const std::string id = t.id;
    b->pressed.connect(b, [this, id] {
      _play("click");
      _set_tab(id);
    });
  }
}

void MissionScreen::_set_tab(const std::string& t) {
  tab = t;
  if (t == "story") {
    _picture->set_texture(pictures().story_texture());
    sel = std::string(Data::MISSIONS[0].id.view());
    // No break, so the last unlocked mission in table order wins: with the first three open, the
    // third is selected. If none is open, the first mission set above stays.
    for (const auto& e : tab_entries(t))
      if (is_unlocked(e.id)) sel = e.id;
  } else if (t == "lowreach") {
    _picture->set_texture(pictures().underground_texture());
    // The deep run is the fallback; the loop replaces it with the last expansion mission that is
    // open but not yet completed.
    sel = DEEP_ID;
    for (const auto& e : tab_entries(t))
      if (e.id != DEEP_ID && is_unlocked(e.id) && !is_done(e.id)) sel = e.id;
  } else if (t == "arena") {
    _picture->set_texture(pictures().arena_texture());
    sel.clear();
  } else {
    // A tag that names no tab: nothing lit, no picture, the first mission's details only.
    _picture->set_texture(nullptr);
    sel.clear();
  }
  // These three read tab, and _show_side reads sel as well, so both must be final before this
  // point.
  _build_tabs();
  _build_nodes();
  _show_side();
}

void MissionScreen::_build_nodes() {
  // queue_free removes the buttons later, so they are hidden now to keep them from showing among
  // the new nodes.
  for (auto& [id, n] : _nodes) n.button->hide(), n.button->queue_free();
  // Outside a tree the old children are taken out at once, so they do not pile up under the
  // picture.
  if (!_picture->tree())
    while (_picture->child_count() > 0) _picture->remove_child(_picture->child(0));
  // The map holds plain pointers to buttons the picture owns, so it must be emptied before they
  // are gone.
  _nodes.clear();
  const bool open = lowreach_open();
  for (const auto& e : tab_entries(tab)) {
    Node n;
    n.entry = e;
    const bool deep = e.id == DEEP_ID;
    // The deep run opens together with the expansion and has no entry of its own in the unlocked
    // list.
    n.unlocked = deep ? open : is_unlocked(e.id);
    n.done = is_done(e.id);
    // The order decides: done beats locked, locked beats the deep run's own colour. The icon below
    // follows the same order, so a completed boss mission shows a star instead of its crown.
    n.edge = n.done ? EDGE_DONE : !n.unlocked ? EDGE_LOCKED : deep ? EDGE_DEEP : EDGE_OPEN;
    n.icon = n.done ? "star" : !n.unlocked ? "lock" : deep ? "skull" : e.boss ? "crown" : "star";

    auto b = std::make_unique<engine::Button>();
    b->set_name("Node_" + e.id);
    b->set_focus_mode(engine::FocusMode::NONE);
    b->set_custom_minimum_size({NODE, NODE});
    b->set_size({NODE, NODE});
    const Color hover_fill{0.2f, 0.17f, 0.12f, 0.95f};
    b->add_stylebox_override("normal", UiTheme::box({0.12f, 0.1f, 0.08f, 0.92f}, n.edge, 4, 4));
    b->add_stylebox_override("hover", UiTheme::box(hover_fill, UiTheme::lightened(n.edge, 0.3f), 4, 4));
    b->add_stylebox_override("pressed", UiTheme::box(hover_fill, {1, 1, 0.7f}, 4, 4));
    auto* icon = b->add_child(icon_rect(_s.assets, n.icon, 44));
    icon->set_position({10, 10});
    icon->set_size({44, 44});
    auto* name = b->add_child(UiTheme::label(e.name, 18, n.unlocked ? Color{1, 1, 1} : Color{0.82f, 0.82f, 0.82f},
                                             engine::HAlign::CENTER));
    name->set_name("Name");
    name->add_constant_override("outline_size", 6);
    name->add_color_override("font_outline_color", {0, 0, 0, 0.85f});
    // Centres the wide name under the button: -48 + 160 / 2 = 32, the same half width that
    // _place_nodes subtracts.
    name->set_position({-48, 66});
    name->set_size({160, 24});
    // The name is wider than its button, so it must not catch the mouse over the picture or a
    // neighbouring node.
    name->set_mouse_filter(engine::MouseFilter::IGNORE);
    n.name = name;
    // Copied for the handler, since e belongs to a temporary list that ends with this loop.
    const std::string id = e.id;
    b->pressed.connect(b.get(), [this, id] {
      _play("click");
      sel = id;
      _show_side();
    });
    // The picture takes over ownership here; b is empty afterwards, and n keeps the plain pointer
    // for placing and hiding.
    n.button = _picture->add_child(std::move(b));
    _nodes[e.id] = n;
  }
  // A tab change need not resize the picture, so the signal alone would leave the new nodes
  // unplaced.
  _place_nodes();
}

// Turns fractions into pixels, then shifts by 32 to centre the button and by 40 to lift it
// slightly. The deep run at (0.5, 0.8) on an 800 × 500 picture lands at (368, 360).
void MissionScreen::_place_nodes() {
  const glm::vec2 sz = _picture->size();
  for (auto& [id, n] : _nodes)
    n.button->set_position({float(n.entry.fx) * sz.x - 32, float(n.entry.fy) * sz.y - 40});
}

engine::Label* MissionScreen::_text(const std::string& text, int size, const Color& col, bool wrap) {
  auto* l = _side->add_child(UiTheme::label(text, size, col));
  if (wrap) {
    // A wrapping label needs a width to break its lines at, hence the minimum size that goes with
    // it.
    l->set_autowrap(true);
    l->set_custom_minimum_size({WRAP_W, 0});
  }
  return l;
}

engine::Button* MissionScreen::_choice(engine::Control* parent, const std::string& text, int size, bool chosen,
                                       const Color& on) {
  return parent->add_child(UiTheme::button(text, size, chosen ? on : OFF_FILL));
}

engine::Button* MissionScreen::_start_button(const std::string& text, const Color& col) {
  auto* b = _start_box->add_child(UiTheme::button(text, 34, col));
  b->set_name("Start");
  b->set_custom_minimum_size({0, 74});
  return b;
}

// Builds the side panel from tab, sel, diff and the other choices. Handlers change one of these
// and call this again, so highlights, figures and the start button cannot drift apart.
void MissionScreen::_show_side() {
  _clear(_side);
  _clear(_start_box);
  // The order matters: _set_tab selects the deep run even while the expansion is locked, so the
  // locked notice has to be tested before sel.
  if (tab == "arena") {
    _side_arena();
  } else if (tab == "lowreach" && !lowreach_open()) {
    _text("지하 세계 (확장팩)", 30, {0.7f, 0.8f, 1.0f});
    _text("본편 마지막 미션 '검은봉우리'를 깨면 열려요.\n(부모님 메뉴의 '모든 미션 열기'로도 열 수 있어요)", 20,
          {0.9f, 0.85f, 0.8f}, true);
  } else if (sel == DEEP_ID) {
    _side_deep();
  } else {
    _side_mission();
  }
}

void MissionScreen::_side_mission() {
  const Data::Mission m = Data::mission(sel);
  _text(std::string(m.name.view()), 32, {1, 0.9f, 0.5f});
  _text(std::string(m.sub), 20, {1, 0.8f, 0.4f});
  _text(std::string(m.desc), 20, TEXT_BODY, true);
  // The recommended power depends on the difficulty, which is why picking another one redraws the
  // whole panel.
  _text(fmt("추천 파워: %d   (내 파워: %d)", Data::level_power(m.power, diff), hero_power()), 20, {0.8f, 0.95f, 1.0f});
  if (!m.boss.empty()) _text(fmt("보스: %s", std::string(Data::mob(m.boss).name).c_str()), 20, {1, 0.6f, 0.6f});
  _text("얻을 수 있는 것:", 18, UiTheme::DIM);
  auto* grid = _side->make_child<engine::GridContainer>();
  grid->set_name("Drops");
  grid->set_columns(7);
  for (std::string_view d : Data::mission_drops(m)) {
    // A drop without an item row still gets a place in the grid: a star icon with the raw id as
    // its hint.
    const auto row = Data::item(d);
    auto* icon = grid->add_child(icon_rect(_s.assets, row.empty() ? "star" : std::string(row.icon), 40));
    icon->set_tooltip_text(row.empty() ? std::string(d) : std::string(row.name));
    icon->set_mouse_filter(engine::MouseFilter::PASS);  // the name shows as a hover hint
  }
  _diff_row();
  auto* spacer = _side->make_child<engine::Control>();
  spacer->set_custom_minimum_size({0, 8});
  spacer->set_v_size_flags(engine::SIZE_EXPAND_FILL);

  if (tab != "story" && tab != "lowreach") return;  // a tag that names no tab starts nothing
  // Locked missions can be selected and read; they get a notice where the start button would be.
  if (is_unlocked(sel)) {
    auto* b = _start_button("출발!", {0.25f, 0.55f, 0.25f});
    b->pressed.connect(b, [this] { _start(); });
  } else {
    auto* l = _start_box->add_child(UiTheme::label("이전 미션을 깨면 열려요", 22, {0.8f, 0.6f, 0.6f}));
    l->set_name("Locked");
  }
}

void MissionScreen::_diff_row() {
  _text("난이도", 22, {1, 1, 1});
  auto* row = _side->make_child<engine::FlowContainer>();
  row->set_name("Diffs");
  row->set_separation(6, 6);
  for (int i = 0; i < int(Data::DIFFS.size()); ++i) {
    const auto& d = Data::DIFFS[size_t(i)];
    auto* b = _choice(row, std::string(d.name), 18, i == diff, UiTheme::darkened(Color::hex(d.color), 0.45f));
    b->pressed.connect(b, [this, i] {
      diff = i;
      // Only the profile's data in memory changes here. _launch writes it out for missions, while
      // an arena start does not save.
      if (_s.profile) _s.profile->data["difficulty"] = i;  // saved with the next save
      _play("click");
      _show_side();
    });
  }
}

void MissionScreen::_side_deep() {
  const int best = deep_best();
  _text(DEEP_NAME, 32, {0.6f, 0.78f, 1.0f});
  _text("어디까지 내려갈 수 있을까?", 20, {0.75f, 0.85f, 1.0f});
  _text("층마다 지도가 새로 만들어지고, 내려갈수록 적도 보물도 강해져요. 5층마다 보스가 기다려요!", 20, TEXT_BODY,
        true);
  // The inner fmt result is a temporary that lives until the end of this statement, so its c_str()
  // stays valid while the outer call reads it.
  _text(fmt("최고 기록: %s", best == 0 ? NO_RECORD : fmt("지하 %d층", best).c_str()), 24, {1, 0.9f, 0.5f});
  _text("시작할 층", 22, {1, 1, 1});
  auto* row = _side->make_child<engine::FlowContainer>();
  row->set_name("Floors");
  row->set_separation(6, 6);
  const auto floors = deep_floors(best);
  // A start floor that the list does not offer falls back to 1, so one button is always lit and
  // the launch uses a floor the player can see.
  if (std::find(floors.begin(), floors.end(), deep_start) == floors.end()) deep_start = 1;
  for (int f : floors) {
    auto* b = _choice(row, fmt("%d층", f), 20, f == deep_start, {0.25f, 0.32f, 0.6f});
    b->pressed.connect(b, [this, f] {
      deep_start = f;
      _play("click");
      _show_side();
    });
  }
  // Taken from the chosen floor, so the name and the recommended power change with each press of a
  // floor button.
  const Data::Mission fm = Data::deep_floor_mission(deep_start);
  _text(fmt("지하 %d층: %s   추천 파워 %d (내 파워 %d)", deep_start, std::string(fm.sub).c_str(),
            Data::level_power(fm.power, diff), hero_power()),
        18, {0.8f, 0.95f, 1.0f});
  _diff_row();
  auto* spacer = _side->make_child<engine::Control>();
  spacer->set_custom_minimum_size({0, 8});
  spacer->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  // On the lowreach tab _show_side already turns a locked expansion away; this check keeps the
  // start button out if the panel is built by another way.
  if (!lowreach_open()) return;
  auto* b = _start_button("내려가기!", {0.25f, 0.32f, 0.62f});
  // deep_start is read when the button is pressed, not when it is built.
  b->pressed.connect(b, [this] { _launch(Data::deep_launch_id(deep_start), false); });
}

void MissionScreen::_side_arena() {
  _text("결투장", 34, {1, 0.7f, 0.45f});
  _text("가장 좋은 장비로 1대1 대결!", 20, {1, 0.85f, 0.6f});
  std::vector<std::string> names;
  if (_s.net)
    for (const auto& [peer, p] : _s.net->players) names.push_back(p.name.empty() ? "?" : p.name);
  // One name or none means there is no opponent in the session, so the text offers practice
  // against the champion instead of listing players.
  if (names.size() <= 1) {
    _text("지금은 혼자예요. '결투장 챔피언'과 연습 대결을 해요.\n가족과 겨루려면 처음 화면의 '같이 하기'로 같은 와이파이에서 "
          "방을 만들고 친구가 들어오면 여기서 시작하세요.",
          19, TEXT_BODY, true);
  } else {
    std::string joined;
    // The separator goes before every name but the first, so two players read as "A, B".
    for (size_t i = 0; i < names.size(); ++i) joined += (i ? ", " : "") + names[i];
    _text("참가: " + joined + "\n마지막까지 서 있는 사람이 한 판을 이겨요.", 20, TEXT_BODY, true);
  }
  const Color on{0.6f, 0.35f, 0.15f};
  _text("승리 조건", 22, {1, 1, 1});
  auto* wins = _side->make_child<engine::HBoxContainer>();
  wins->set_name("Wins");
  wins->set_separation(6);
  // The number is the wins needed, not the rounds: 2 wins belong to best of three, 3 to best of
  // five and 4 to best of seven, that is 2 × wins - 1 rounds at most.
  for (auto [text, wins_needed] : {std::pair{"3판 2승", 2}, {"5판 3승", 3}, {"7판 4승", 4}}) {
    const int n = wins_needed;  // a copy: bindings cannot be captured everywhere
    auto* b = _choice(wins, text, 20, arena_need == n, on);
    b->pressed.connect(b, [this, n] {
      arena_need = n;
      _play("click");
      _show_side();
    });
  }
  _text("규칙", 22, {1, 1, 1});
  auto* rules = _side->make_child<engine::HBoxContainer>();
  rules->set_name("Rules");
  rules->set_separation(6);
  for (auto [text, mode] : {std::pair{"공정 대결", "fair"}, {"부모님 강화 적용", "boost"}}) {
    const std::string m = mode;
    auto* b = _choice(rules, text, 20, arena_mode == m, on);
    b->pressed.connect(b, [this, m] {
      arena_mode = m;
      _play("click");
      _show_side();
    });
  }
  // Whatever is not "boost" reads as the fair mode, and the start button below tests it the same
  // way, so text and launch agree.
  _text(arena_mode == "boost" ? "각 기기의 부모님 강화(공격력·체력·속도 배율)가 그대로 적용돼요. 아이 기기만 강하게 해 줄 수 "
                                "있어요. (무적과 한 방은 꺼져요)"
                              : "장비 실력만으로 겨뤄요. 부모님 메뉴의 무적·공격력·체력 배율은 꺼져요.",
        18, UiTheme::DIM, true);
  auto* spacer = _side->make_child<engine::Control>();
  spacer->set_custom_minimum_size({0, 8});
  spacer->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  auto* b = _start_button("결투 시작!", {0.65f, 0.3f, 0.15f});
  // The rules and the wins needed travel inside the launch id; start_arena gets no other argument,
  // and the difficulty plays no part.
  b->pressed.connect(b, [this] { _launch(Data::arena_launch_id(arena_mode == "boost", arena_need), true); });
}

void MissionScreen::_start() {
  // A story or expansion mission: its key, as the parser gives it back.
  _launch(Data::parse_launch_id(sel).text(), false);
}

void MissionScreen::_launch(const std::string& id, bool arena) {
  // The values go into locals first: closing the screen may free it.
  const int d = diff;
  // The callbacks are copied because _s belongs to the screen and may be gone once it is closed.
  auto start_mission = _s.start_mission;
  auto start_arena = _s.start_arena;
  // Sound and saving use members, so both have to happen before the screen closes.
  _play("start");
  if (!arena && _s.profile) _s.profile->save();  // the arena keeps the profile as it is
  // From here on just the locals and the parameters may be used. The id is a reference, but the
  // callers pass a temporary string that lives until this call returns.
  if (hud) hud->close_screen();
  if (arena) {
    // A callback that was not set is skipped: the screen still closes and nothing starts.
    if (start_arena) start_arena(id);
  } else if (start_mission) {
    start_mission(id, d);
  }
}

}  // namespace ui
