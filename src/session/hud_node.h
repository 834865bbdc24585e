// What the play session needs of its overlay (the interface builds the real one): the open
// screen, messages, the status pushes (boss bar, objective, interaction prompt, revive ring, hurt
// flash, emerald bump), the end screens and the arena's banners, and its input reader.
// The session creates it through WorldContext::make_hud. Everything is kept by id: the overlay
// looks creatures and props up again each frame, so a freed one is never touched.
// Every operation is the overlay's to answer; a session built without an overlay keeps a
// NullHud (null_hud.h) of its own.
#pragma once
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/color.h"
#include "engine/node.h"
#include "entities/hero_input.h"

namespace session {

struct MissionStats;

class HudNode : public engine::Node {
 public:
  using Node::Node;
  virtual bool screen_open() const = 0;
  virtual std::string screen_name() const = 0;
  virtual void open_screen(const std::string& name) = 0;
  virtual void close_screen() = 0;
  virtual void toast(const std::string& text, const engine::Color& colour, bool big = false) = 0;
  // The overlay's input reader (its Controls), which the session hands to the local hero; null
  // until the overlay has one.
  virtual entities::HeroInput* hero_input() = 0;

  // ---- status pushes ----
  // A boss or a powerful creature appeared (or a late joiner is told of the bar): its id, its
  // display name and whether its record is a boss. A living boss keeps the bar from lesser ones.
  virtual void set_boss(int mob_id, const std::string& name, bool is_boss) = 0;
  // That creature died: the bar hides when it shows it.
  virtual void clear_boss(int mob_id) = 0;
  // The creature on the bar, 0 for none (a boss fight is on).
  virtual int boss_mob() const = 0;
  // changed: the title differs from the previous one (a flash and, outside the camp, a sound).
  virtual void set_objective(const std::string& text, const std::string& sub, const std::string& prog,
                             bool changed) = 0;
  // Every frame: the offered interaction (empty: none) and the prop's id (0: none).
  virtual void set_interact(const std::string& text, int prop_id) = 0;
  // Revive progress 0..1 while the local hero revives an ally, -1 otherwise.
  virtual void set_revive(double v) = 0;
  // The local hero was hurt by this fraction of its maximum hit points.
  virtual void hurt_flash(double frac) = 0;
  virtual void bump_emeralds() = 0;

  // ---- messages and end screens ----
  // A new item (uid, id, power, rarity).
  virtual void item_toast(const nlohmann::json& item) = 0;
  virtual void show_results(bool success, const MissionStats& stats) = 0;
  virtual void show_arena_end(int winner, const std::string& wname, const std::map<int, int>& score,
                              const std::map<int, std::string>& names) = 0;
  virtual void arena_banner(const std::string& text, const engine::Color& col, double dur) = 0;
  virtual void arena_round(int n, double intro, double t) = 0;
};

}  // namespace session
