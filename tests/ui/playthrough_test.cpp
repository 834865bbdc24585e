// The whole road in one run: the autopilot plays the smallest story mission on the headless
// fixed-step boot path, through the director's rooms and final fight to the reward chest, and the
// results screen opens with success within a bound of game time. Nothing waits on the clock.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "core/data/missions.h"
#include "engine/log.h"
#include "support/temp_dir.h"
#include "ui/app/app.h"

namespace {

struct Lines {
  std::vector<std::string> all;
  Lines() {
    engine::set_log_sink([](std::string_view l, void* u) { static_cast<Lines*>(u)->all.emplace_back(l); }, this);
  }
  ~Lines() { engine::set_log_sink(nullptr, nullptr); }
};

// The story mission with the fewest rooms on its main path (the first of equals).
std::string smallest_mission() {
  const core::data::Mission* best = &core::data::MISSIONS[0];
  for (const core::data::Mission& m : core::data::MISSIONS)
    if (m.rooms < best->rooms) best = &m;
  return std::string(best->id.view());
}

}  // namespace

TEST(Playthrough, AutopilotPlaysTheSmallestMissionToItsResults) {
  constexpr double BOUND = 600.0;  // game seconds; the mission takes about two minutes
  test_support::ScopedDataDir dir;
  Lines lines;
  ui::app::RunOptions o;
  o.headless = true;
  ui::app::RunReport report;
  o.report = &report;
  const std::string mission = smallest_mission();
  ASSERT_EQ(ui::app::run({"--quick-mission=" + mission, "--bot", "--god", "--seed=7", "--quit-after=600"}, o), 0);
  EXPECT_TRUE(report.results) << mission << " ended after " << report.game_time << " s without its results";
  EXPECT_TRUE(report.success);
  EXPECT_LT(report.game_time, BOUND);
  EXPECT_GT(report.kills, 0);

  // The hero walked the level: its "[bot] pos=" lines, every 3 s, cover ground.
  std::vector<glm::vec3> at;
  int moving = 0;
  std::string results;
  for (const std::string& l : lines.all) {
    glm::vec3 p;
    float moved = 0;
    if (l.rfind("[bot] results ", 0) == 0) results = l;
    if (l.rfind("[bot] pos=", 0) != 0) continue;
    ASSERT_EQ(std::sscanf(l.c_str(), "[bot] pos=(%f, %f, %f)", &p.x, &p.y, &p.z), 3) << l;
    const std::size_t m = l.find(" moved=");
    ASSERT_NE(m, std::string::npos) << l;
    moved = std::stof(l.substr(m + 7));
    at.push_back(p);
    if (moved > 1.0f) ++moving;
  }
  ASSERT_GE(at.size(), 10u);
  EXPECT_GE(at.size(), std::size_t(report.game_time / 3.0));  // one line per 3 s
  EXPECT_GT(moving, int(at.size()) / 2) << "the hero stood still in most lines";
  float furthest = 0;
  for (const glm::vec3& p : at) furthest = std::max(furthest, glm::distance(p, at.front()));
  EXPECT_GT(furthest, 30.0f);
  // The autopilot's own line as the results opened, with the same outcome.
  ASSERT_FALSE(results.empty());
  int kills = -1;
  float time = -1;
  ASSERT_EQ(std::sscanf(results.c_str(), "[bot] results success=true time=%f kills=%d", &time, &kills), 2) << results;
  EXPECT_EQ(kills, report.kills);
  EXPECT_NEAR(time, report.game_time, 1.0);
}
