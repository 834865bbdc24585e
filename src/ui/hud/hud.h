// Hud: the play overlay of a session (layer 10, under the loading cover at 50). It keeps running
// while the game is paused, so its screens, its Controls and the tutorial work during a pause.
// It owns the session's one Controls (input off while a screen is open), the action buttons, the
// status plate, top buttons, buff icons, objective lines, boss bar, messages, the vignette, and
// hosts every in-play screen, pausing an offline game while one is open.
// One file per concern: hud.cpp (building), hud_layout_apply.cpp (placing), hud_status.cpp (the
// frame update), hud_draw.cpp (plate, boss bar, joystick), hud_screens.cpp, hud_messages.cpp.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/widgets/control.h"
#include "engine/widgets/widgets.h"
#include "session/hud_node.h"
#include "ui/controls/action_button.h"
#include "ui/controls/controls.h"
#include "ui/hud/hud_layout.h"
#include "ui/hud/hud_world.h"
#include "ui/screens/results_screen.h"
#include "ui/screens/screen_host.h"

namespace core::net {
class Net;
}
namespace engine {
class Input;
}

namespace ui {

inline constexpr int HUD_LAYER = 10;

class Tutorial;

// What the status plate shows this frame (filled by the frame update, drawn from here).
struct StatusView {
  bool hero = false;
  bool downed = false;
  double ratio = 0;      // hp / max hp, 0..1
  float heart = 0;       // side of the live heart; 0: only the dark heart
  bool beating = false;
  int hp = 0;            // rounded up
  int lives = 0, emeralds = 0, level = 1, points = 0;
  float xp_frac = 0;
  float low = 0;         // vignette input
};

// The creature on the boss bar, by id.
struct BossBar {
  int id = 0;
  std::string name;
  bool boss = false;
  double ratio = 0;
};

class Hud : public session::HudNode, public ScreenHost {
 public:
  static constexpr int MAX_TOASTS = 4;
  static constexpr float STATUS_W = 560, STATUS_H = 150;
  static bool is_screen_name(const std::string& name);

  // `services` and `session` are what the screens reach; without them the screens go without.
  // `input` may be null (tests): the controls then answer touches only. bot / bot_melee are the
  // entry's autopilot switches, handed to the controls.
  explicit Hud(core::net::Net* net, ScreenServices services = {}, std::unique_ptr<ScreenSession> session = nullptr,
               engine::Input* input = nullptr, bool bot = false, bool bot_melee = false);
  ~Hud() override;

  // Remembers the session, lays out and, in the first story mission with the profile's tutorial
  // flag on, starts the tutorial. Without a session the overlay only hosts screens and messages.
  void setup(std::unique_ptr<HudWorld> world);
  HudWorld* world() const { return _world.get(); }
  const ScreenServices& services() const { return _services; }

  Controls* controls() const { return _controls; }
  entities::HeroInput* hero_input() override { return &_controls->reader(); }

  // ---- screens (hud_screens.cpp) ----
  bool screen_open() const override { return _screen != nullptr; }
  std::string screen_name() const override { return _screen_name; }
  void open_screen(const std::string& name) override;
  void close_screen() override;
  void show_results(bool success, const session::MissionStats& stats) override;
  // The same from the results screen's own numbers (the session's stats are turned into them).
  void show_results(bool success, const ResultStats& stats);
  void show_arena_end(int winner, const std::string& wname, const std::map<int, int>& score,
                      const std::map<int, std::string>& names) override;
  engine::Control* screen() const { return _screen; }
  // The outcome and kills of the last results screen opened (headless runs report them).
  bool results_success() const { return _results_success; }
  int results_kills() const { return _results_kills; }

  // ---- messages (hud_messages.cpp), on the overlay's own clock ----
  void toast(const std::string& text, const engine::Color& colour = {1, 1, 1, 1}, bool big = false) override;
  void item_toast(const nlohmann::json& item) override;
  void arena_banner(const std::string& text, const engine::Color& col, double dur) override;
  void arena_round(int n, double intro, double t) override;
  // Messages in the column (plain and item messages).
  size_t toast_count() const { return _msgs.size(); }
  engine::Label* banner() const { return _banner.node; }

  // ---- status pushes (hud_status.cpp) ----
  void set_boss(int mob_id, const std::string& name, bool is_boss) override;
  void clear_boss(int mob_id) override;
  int boss_mob() const override { return _boss.id; }
  void set_objective(const std::string& text, const std::string& sub, const std::string& prog, bool changed) override;
  void set_interact(const std::string& text, int prop_id) override;
  void set_revive(double v) override;
  void hurt_flash(double frac) override;
  void bump_emeralds() override;

  float revive_val = -1;
  float emerald_bump = 0;
  float hurt_v = 0;

  // ---- layout (hud_layout_apply.cpp) ----
  void _layout();
  void relayout() override { _layout(); }
  void _top_pressed(const std::string& name);
  const HudLayout& layout() const { return _lay; }

  // ---- ScreenHost ----
  ScreenSession* session() override { return _session.get(); }

  // ---- widgets, for the tutorial and tests ----
  engine::Control* root() const { return _root; }
  ActionButton* btn(std::string_view name) const;
  engine::Control* vignette() const { return _vignette; }
  engine::Control* joy_vis() const { return _joy_vis; }
  engine::Control* status_plate() const { return _status; }
  engine::Control* top_row() const { return _top_btns; }
  engine::Button* top_button(std::string_view name) const;
  engine::Control* inv_badge() const { return _inv_badge; }
  engine::Control* buff_row() const { return _buff_row; }
  const std::vector<std::pair<std::string, engine::TextureRect*>>& buff_icons() const { return _buff_icons; }
  engine::Label* obj_title() const { return _obj_title; }
  engine::Label* obj_sub() const { return _obj_sub; }
  engine::Label* obj_prog() const { return _obj_prog; }
  engine::Control* boss_box() const { return _boss_box; }
  engine::Control* toast_column() const { return _toasts; }
  engine::Label* interact_lbl() const { return _interact_lbl; }
  engine::Label* host_info() const { return _host_info; }
  Tutorial* tutorial() const { return _tutorial; }
  const StatusView& status() const { return _view; }
  const BossBar& boss_bar() const { return _boss; }
  float vignette_hurt() const { return _vig_hurt; }
  const std::string& interact_icon() const { return _interact_icon; }
  float vignette_low() const { return _view.low; }
  long long frames() const { return _frames; }

  void process(double dt) override;
  void on_enter_tree() override;

 private:
  struct Msg {
    engine::Control* node;
    double age, hold;
  };
  struct Banner {
    engine::Label* node = nullptr;
    double age = 0, hold = 0.1;
  };
  struct PendingBanner {
    double at;  // overlay clock
    std::string text;
    engine::Color col;
    double dur;
    bool click;
  };

  bool _offline() const;
  // The screen of a name in the table; null for any other name.
  std::unique_ptr<engine::Control> _make_screen(const std::string& name);
  void _show_screen(std::unique_ptr<engine::Control> screen, const std::string& name);
  void _game_widgets(bool on);
  void _build();
  engine::TextureRef _icon(std::string_view name) const;
  engine::FontRef _bold() const;
  void _sound(std::string_view name) const;
  // frame update steps
  void _update_hero(entities::Hero& h, double dt);
  void _update_buffs(entities::Hero& h);
  void _update_boss();
  void _update_host(double dt);
  void _update_messages(double dt);
  // drawing
  void _draw_status(engine::Canvas& cv) const;
  void _draw_boss(engine::Canvas& cv) const;
  void _draw_joystick(engine::Canvas& cv) const;

  core::net::Net* _net;
  ScreenServices _services;
  std::unique_ptr<ScreenSession> _session;
  std::unique_ptr<HudWorld> _world;
  Controls* _controls = nullptr;

  engine::Control* _root = nullptr;
  engine::ShaderRect* _vignette = nullptr;
  engine::MaterialRef _vig_mat;
  engine::DrawSurface* _joy_vis = nullptr;
  std::map<std::string, ActionButton*, std::less<>> _btn;
  engine::DrawSurface* _status = nullptr;
  engine::HBoxContainer* _top_btns = nullptr;
  std::vector<std::pair<std::string, engine::Button*>> _top;
  engine::Control* _inv_badge = nullptr;
  engine::HBoxContainer* _buff_row = nullptr;
  std::vector<std::pair<std::string, engine::TextureRect*>> _buff_icons;
  engine::Label *_obj_title = nullptr, *_obj_sub = nullptr, *_obj_prog = nullptr;
  engine::DrawSurface* _boss_box = nullptr;
  engine::VBoxContainer* _toasts = nullptr;
  engine::Label* _interact_lbl = nullptr;
  engine::Label* _host_info = nullptr;
  Tutorial* _tutorial = nullptr;

  engine::Control* _screen = nullptr;
  std::string _screen_name;
  bool _results_success = false;
  int _results_kills = 0;
  std::vector<Msg> _msgs;
  Banner _banner;
  std::vector<PendingBanner> _pending;

  HudLayout _lay;
  glm::vec2 _last_vs{-1.0f};
  StatusView _view;
  BossBar _boss;
  float _vig_hurt = 0;
  double _obj_flash = 0;
  std::string _weapon_icon[2];
  std::string _interact_icon = "hand";
  double _clock = 0;      // the overlay's own time, running while paused
  long long _frames = 0;
  double _ip_t = 0;       // seconds until the address is asked again
  std::string _ip;
  double _fps_t = 0;
  int _fps_frames = 0, _fps = 0;
};

}  // namespace ui
