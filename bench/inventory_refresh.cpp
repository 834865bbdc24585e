// How long one refresh of the inventory takes with 300 items: every equip, enchant and salvage
// rebuilds the screen from the profile, so this must stay well under a frame (goal: 5 ms CPU).
// Icons come from the asset registry's cache, as in play.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "art/assets/assets.h"
#include "core/profile/profile.h"
#include "engine/files.h"
#include "engine/scene_tree.h"
#include "engine/widgets/ui_root.h"
#include "ui/screens/inventory_screen.h"

namespace {

void BM_InventoryRefresh300(benchmark::State& state) {
  std::string dir = engine::files::data_dir() + "/inventory_bench";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  core::ProfileConfig c;
  c.data_dir = dir;
  c.pin_cost = core::PinHashCost::minimum();
  core::Profile p(c);
  p.start();
  p.data["level"] = 30;
  const char* ids[] = {"sword", "axe", "bow", "crossbow", "hunters_armor", "scale_mail", "totem_regen", "iron_hide"};
  for (int i = 0; i < 300; ++i) p.add_item(p.make_item(ids[i % 8], 1 + i % 12, i % 3));
  art::Assets assets;  // icons only; no start needed
  engine::SceneTree tree;
  auto* ui = tree.root()->make_child<engine::UiRoot>();
  ui->set_window_size({1280, 720});
  ui::ScreenServices s;
  s.profile = &p;
  s.assets = &assets;
  auto* inv = ui->add_child(std::make_unique<ui::InventoryScreen>(s));
  inv->setup(nullptr);
  tree.step(0.016);
  ui->layout();
  for (auto _ : state) {
    inv->_refresh();
    ui->layout();
    tree.step(0.0);  // frees the widgets the refresh replaced
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_InventoryRefresh300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
