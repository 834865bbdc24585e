// Fixture of the overlay tests: the themed 1280 × 720 interface and profile of the screen tests,
// a small fake session (hero, creatures, props, kills) and an overlay set up on it.
#pragma once
#include <map>
#include <memory>

#include "entities/hero/hero.h"
#include "support/screen_fixture.h"
#include "ui/hud/hud.h"
#include "ui/hud/tutorial.h"

namespace hud_test {

struct FakeWorld : ui::HudWorld {
  std::string level_kind = "mission";
  std::string mission = "brinemere";
  entities::Hero* hero = nullptr;
  int life = 3, kill_count = 0;
  bool far = false;
  int teleports = 0;
  std::map<int, ui::MobHealth> mobs;
  std::map<int, ui::PropKind> props;
  bool enemy = false;
  std::string kind() const override { return level_kind; }
  std::string mission_id() const override { return mission; }
  entities::Hero* local_hero() override { return hero; }
  int lives() const override { return life; }
  int kills() const override { return kill_count; }
  bool far_ally() const override { return far; }
  void teleport_to_ally() override { ++teleports; }
  std::optional<ui::MobHealth> mob(int id) const override {
    auto it = mobs.find(id);
    if (it == mobs.end()) return std::nullopt;
    return it->second;
  }
  std::optional<ui::PropKind> prop(int id) const override {
    auto it = props.find(id);
    if (it == props.end()) return std::nullopt;
    return it->second;
  }
  bool enemy_within(glm::vec3, double) override { return enemy; }
};

class HudFixture : public screen_test::ScreenFixture {
 public:
  ui::Hud* hud = nullptr;
  FakeWorld* world = nullptr;
  std::unique_ptr<entities::Hero> hero;  // a bare hero: its fields are what the overlay reads

  void SetUp() override {
    ScreenFixture::SetUp();
    hero = std::make_unique<entities::Hero>();
    hero->max_hp = 100;
    hero->hp = 100;
  }
  // Builds the overlay; `tune` may change the fake session before setup.
  void make(const std::function<void(FakeWorld&)>& tune = {}, bool with_hero = true) {
    auto w = std::make_unique<FakeWorld>();
    w->hero = with_hero ? hero.get() : nullptr;
    if (tune) tune(*w);
    world = w.get();
    hud = tree.root()->make_child<ui::Hud>(nullptr, services());
    hud->setup(std::move(w));
  }
  void run(double seconds, double dt = 0.02) {
    for (double t = 0; t < seconds - 1e-9; t += dt) frame(dt);
  }
};

}  // namespace hud_test
