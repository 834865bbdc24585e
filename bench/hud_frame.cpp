// One frame of the play overlay (its update and its drawing into the canvas) with six buffs, the
// boss bar and four messages on show: it runs every frame of play (goal: under 0.3 ms CPU).
// Also counts the action button redraws: a steady state must not redraw them.
#include <benchmark/benchmark.h>

#include <map>

#include "art/assets/assets.h"
#include "engine/draw2d/canvas.h"
#include "engine/scene_tree.h"
#include "engine/widgets/ui_root.h"
#include "entities/hero/hero.h"
#include "ui/hud/hud.h"

namespace {

struct BenchWorld : ui::HudWorld {
  entities::Hero* hero = nullptr;
  std::string kind() const override { return "mission"; }
  std::string mission_id() const override { return "gloomtangle"; }
  entities::Hero* local_hero() override { return hero; }
  int lives() const override { return 3; }
  int kills() const override { return 0; }
  bool far_ally() const override { return false; }
  void teleport_to_ally() override {}
  std::optional<ui::MobHealth> mob(int id) const override {
    if (id != 7) return std::nullopt;
    return ui::MobHealth{400, 1000, false};
  }
  std::optional<ui::PropKind> prop(int) const override { return std::nullopt; }
  bool enemy_within(glm::vec3, double) override { return true; }
};

void BM_HudFrame(benchmark::State& state) {
  art::Assets assets;
  assets.start();
  engine::SceneTree tree;
  auto* ui = tree.root()->make_child<engine::UiRoot>();
  ui->set_window_size({1280, 720});
  entities::Hero hero;
  hero.max_hp = 100;
  hero.hp = 20;
  hero.arrows = 9;
  hero.potion_cd = 3;
  hero.buffs = {{"swift", 5}, {"barrier", 1}, {"strength", 4}, {"swiftness", 9}, {"iron_hide", 1.5}, {"poison", 3}};
  ui::ScreenServices s;
  s.assets = &assets;
  auto* hud = tree.root()->make_child<ui::Hud>(nullptr, s);
  auto w = std::make_unique<BenchWorld>();
  w->hero = &hero;
  hud->setup(std::move(w));
  hud->set_boss(7, "대왕 거미", true);
  hud->set_objective("보물 상자를 찾아요", "숲 속 어딘가에", "0 / 3", false);
  for (int i = 0; i < 4; ++i) hud->toast("메시지");
  engine::Canvas canvas;
  auto one = [&] {
    tree.step(0.0);  // no time passes: the messages and buffs stay on show
    canvas.begin(1280, 720);
    ui->draw(canvas);
    canvas.end();
  };
  one();
  one();
  const int before = hud->btn("roll")->redraws + hud->btn("attack")->redraws;
  for (auto _ : state) one();
  state.counters["steady_redraws"] = double(hud->btn("roll")->redraws + hud->btn("attack")->redraws - before);
  state.counters["messages"] = double(hud->toast_count());
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
