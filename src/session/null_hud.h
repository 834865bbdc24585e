// NullHud: the overlay of a session built without one (headless servers and tests): it shows
// nothing, has no screen and no input reader, and no boss is ever on its bar.
#pragma once
#include "session/hud_node.h"

namespace session {

class NullHud final : public HudNode {
 public:
  NullHud() : HudNode("Hud") {}
  bool screen_open() const override { return false; }
  std::string screen_name() const override { return ""; }
  void open_screen(const std::string&) override {}
  void close_screen() override {}
  void toast(const std::string&, const engine::Color&, bool) override {}
  entities::HeroInput* hero_input() override { return nullptr; }
  void set_boss(int, const std::string&, bool) override {}
  void clear_boss(int) override {}
  int boss_mob() const override { return 0; }
  void set_objective(const std::string&, const std::string&, const std::string&, bool) override {}
  void set_interact(const std::string&, int) override {}
  void set_revive(double) override {}
  void hurt_flash(double) override {}
  void bump_emeralds() override {}
  void item_toast(const nlohmann::json&) override {}
  void show_results(bool, const MissionStats&) override {}
  void show_arena_end(int, const std::string&, const std::map<int, int>&, const std::map<int, std::string>&) override {}
  void arena_banner(const std::string&, const engine::Color&, double) override {}
  void arena_round(int, double, double) override {}
};

}  // namespace session
