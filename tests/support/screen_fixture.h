// Shared fixture of the screen tests: a themed 1280 × 720 interface, a profile in a folder of
// the test's own, the sounds the screens played, and fakes of the overlay and the play session
// that record what the screens asked of them. Helpers find widgets by their text and press them
// through the interface root, as a pointer would.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/profile/profile.h"
#include "engine/draw2d/canvas.h"
#include "engine/files.h"
#include "engine/scene_tree.h"
#include "engine/widgets/widgets.h"
#include "support/temp_dir.h"
#include "ui/screens/screen_base.h"
#include "ui/ui_theme.h"

namespace screen_test {

using Json = nlohmann::json;

struct FakeSession : ui::ScreenSession {
  bool host = true;
  std::string level_kind = "camp";
  std::string place = "캠프";
  bool hero = true;
  double max_hp = 120;
  float zoom = 1.0f, dev_zoom = 1.0f;
  int stats_recomputed = 0, refreshed = 0;
  bool is_host() const override { return host; }
  std::string kind() const override { return level_kind; }
  std::string place_name() const override { return place; }
  bool has_local_hero() const override { return hero; }
  std::optional<double> local_max_hp() override {
    if (!hero) return std::nullopt;
    ++stats_recomputed;
    return max_hp;
  }
  void recompute_local_stats() override { ++stats_recomputed; }
  void refresh_local_hero() override { ++refreshed; }
  void set_base_zoom(float z) override { zoom = z; }
  float device_zoom() const override { return dev_zoom; }
  // No level, nothing explored, no objective, props or heroes: an empty map.
  const world::LevelData* level() const override { return nullptr; }
  std::vector<uint8_t> explored() const override { return {}; }
  glm::vec3 objective_pos() const override { return glm::vec3(0.0f); }
  std::vector<ui::MapProp> map_props() const override { return {}; }
  std::vector<ui::MapHero> map_heroes() const override { return {}; }
  int deep_floor() const override { return floor; }
  int difficulty() const override { return diff; }
  int my_id() const override { return id; }
  std::string mission_id() const override { return launch; }
  int floor = 0, diff = 1, id = 1;
  std::string launch;
};

// Stands in for the overlay: records the calls; opening a screen goes through `open`.
struct FakeHost : ui::ScreenHost {
  FakeSession* sess = nullptr;
  int closes = 0, relayouts = 0;
  std::vector<std::string> opened;
  std::function<void()> on_close;
  void close_screen() override {
    ++closes;
    if (on_close) on_close();
  }
  void open_screen(const std::string& name) override { opened.push_back(name); }
  ui::ScreenSession* session() override { return sess; }
  void relayout() override { ++relayouts; }
};

class ScreenFixture : public ::testing::Test {
 public:
  // The profile outlives the tree: a session in the tree still touches it while it is freed.
  test_support::TempDir dir;
  engine::Rng process{99};
  std::unique_ptr<core::Profile> profile;
  engine::SceneTree tree;
  engine::UiRoot* ui = nullptr;
  std::vector<std::string> sounds;
  FakeSession session;
  FakeHost host;

  void SetUp() override {
    ui = tree.root()->make_child<engine::UiRoot>();
    ui->set_window_size({1280, 720});
    ui->set_theme(theme());
    core::ProfileConfig c;
    c.data_dir = dir.path();
    c.pin_cost = core::PinHashCost::minimum();
    c.seed = 12345;
    c.process_rng = &process;
    profile = std::make_unique<core::Profile>(std::move(c));
    profile->start();
    host.sess = &session;
  }

  static engine::ThemeRef theme() {
    static engine::ThemeRef t = UiTheme::build(
        engine::Font::load(engine::files::root_path("assets/fonts/Galmuri11.ttf")),
        engine::Font::load(engine::files::root_path("assets/fonts/Galmuri11-Bold.ttf")));
    return t;
  }

  ui::ScreenServices services() {
    ui::ScreenServices s;
    s.profile = profile.get();
    s.sound = [this](std::string_view n) { sounds.emplace_back(n); };
    return s;
  }

  // Adds a screen under the interface root; the caller runs its setup.
  template <class T, class... A>
  T* add(A&&... args) {
    return ui->add_child(std::make_unique<T>(std::forward<A>(args)...));
  }

  // One frame as the entry runs it: the tree's step, then the interface drawn (which runs the
  // interface clock's work and records what a pointer would hit).
  void frame(double dt = 0.016) {
    tree.step(dt);
    engine::Canvas c;
    c.begin(ui->window_size().x, ui->window_size().y);
    ui->draw(c);
    c.end();
  }

  void click_at(glm::vec2 p) {
    ui->input(engine::InputEvent::pointer_down(p));
    ui->input(engine::InputEvent::pointer_up(p));
  }
  void click(engine::Control* c) {
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->is_visible_in_tree());
    click_at(c->global_rect().center());
  }
  // Hovers a control (for hover looks and hints).
  void hover(engine::Control* c) { ui->input(engine::InputEvent::pointer_move(c->global_rect().center())); }

  // Every shown control below `from` (depth first, tree order) that is a T and passes `pred`;
  // hidden ones and those on their way out are skipped with all they hold.
  template <class T>
  static std::vector<T*> all(const engine::Node* from, const std::function<bool(const T&)>& pred = {}) {
    std::vector<T*> out;
    std::function<void(const engine::Node*)> walk = [&](const engine::Node* n) {
      for (const auto& ch : n->children()) {
        if (ch->is_queued_for_deletion()) continue;
        if (auto* c = dynamic_cast<const engine::Control*>(ch.get()); c && !c->visible()) continue;
        if (auto* t = dynamic_cast<T*>(ch.get()); t && (!pred || pred(*t))) out.push_back(t);
        walk(ch.get());
      }
    };
    walk(from);
    return out;
  }
  static engine::Button* button(const engine::Node* from, const std::string& text) {
    auto v = all<engine::Button>(from, [&](const engine::Button& b) { return b.text() == text; });
    return v.empty() ? nullptr : v.front();
  }
  // Buttons whose text starts with `prefix`.
  static std::vector<engine::Button*> buttons(const engine::Node* from, const std::string& prefix = "") {
    return all<engine::Button>(from, [&](const engine::Button& b) { return b.text().starts_with(prefix); });
  }
  static engine::Label* label(const engine::Node* from, const std::string& text) {
    auto v = all<engine::Label>(from, [&](const engine::Label& l) { return l.text() == text; });
    return v.empty() ? nullptr : v.front();
  }
  static std::vector<engine::Label*> labels(const engine::Node* from, const std::string& prefix) {
    return all<engine::Label>(from, [&](const engine::Label& l) { return l.text().starts_with(prefix); });
  }

  // The saved tree of the current slot, as on disk.
  Json on_disk() const {
    auto t = engine::files::try_read_json(profile->save_path());
    return t ? *t : Json();
  }
};

}  // namespace screen_test
