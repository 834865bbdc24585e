// An overlay for session tests that records every call the session makes of it, in the order
// made: screens, messages, the status pushes, the end screens and the arena's banners. The boss
// bar answers with `boss`, the input reader with `input`; a test sets either.
#pragma once
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/color.h"
#include "session/hud_node.h"

namespace test_support {

class RecordingHud : public session::HudNode {
 public:
  struct BossCall {
    int id;
    std::string name;
    bool boss;
    bool operator==(const BossCall&) const = default;
  };
  // An objective's title and whether it differed from the previous one.
  struct Headline {
    std::string text;
    bool changed;
    bool operator==(const Headline&) const = default;
  };
  struct Banner {
    std::string text;
    engine::Color col;
    double dur;
  };
  struct Round {
    int n;
    double intro, t;
  };
  struct End {
    int winner;
    std::string name;
    std::map<int, int> score;
    std::map<int, std::string> names;
  };

  RecordingHud() : HudNode("Hud") {}

  bool screen_open() const override { return !screen.empty(); }
  std::string screen_name() const override { return screen; }
  void open_screen(const std::string& name) override {
    opened.push_back(name);
    screen = name;
  }
  void close_screen() override { screen.clear(); }
  void toast(const std::string& t, const engine::Color& c, bool) override {
    toasts.push_back(t);
    toast_colours.push_back(c);
  }
  entities::HeroInput* hero_input() override { return input; }

  void set_boss(int id, const std::string& name, bool is_boss) override { bosses.push_back({id, name, is_boss}); }
  void clear_boss(int id) override { cleared.push_back(id); }
  int boss_mob() const override { return boss; }
  void set_objective(const std::string& t, const std::string& s, const std::string& p, bool changed) override {
    objectives.push_back({t, changed});
    text = t;
    sub = s;
    prog = p;
  }
  void set_interact(const std::string& t, int prop_id) override {
    interact_text = t;
    interact_prop = prop_id;
  }
  void set_revive(double v) override { revive.push_back(v); }
  void hurt_flash(double frac) override { hurts.push_back(frac); }
  void bump_emeralds() override { ++emerald_bumps; }

  void item_toast(const nlohmann::json& item) override { item_toasts.push_back(item); }
  void show_results(bool success, const session::MissionStats&) override {
    results.push_back(success);
    screen = "results";
  }
  void show_arena_end(int winner, const std::string& wname, const std::map<int, int>& score,
                      const std::map<int, std::string>& names) override {
    ends.push_back({winner, wname, score, names});
    order.push_back("end");
    screen = "arena_end";
  }
  void arena_banner(const std::string& t, const engine::Color& c, double d) override {
    banners.push_back({t, c, d});
    order.push_back("banner " + t);
  }
  void arena_round(int n, double intro, double t) override {
    rounds.push_back({n, intro, t});
    order.push_back("round " + std::to_string(n));
  }

  int boss = 0;
  entities::HeroInput* input = nullptr;
  std::string screen;  // the open screen's name, "" for none
  std::vector<std::string> opened;
  std::vector<std::string> toasts;
  std::vector<engine::Color> toast_colours;
  std::vector<BossCall> bosses;
  std::vector<int> cleared;
  std::vector<Headline> objectives;
  std::string text, sub, prog;  // the last objective's lines
  std::string interact_text;    // the last offered interaction
  int interact_prop = 0;
  std::vector<double> revive, hurts;
  int emerald_bumps = 0;
  std::vector<nlohmann::json> item_toasts;
  std::vector<bool> results;
  std::vector<End> ends;
  std::vector<Banner> banners;
  std::vector<Round> rounds;
  std::vector<std::string> order;  // banners, rounds and end screens as they came
};

}  // namespace test_support
