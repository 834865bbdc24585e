// The panels' small rules: the co-op address check and prefill, room buttons from the network,
// and the value labels of the settings and parent panels.
#include <gtest/gtest.h>

#include "ui/panels/coop_rules.h"
#include "ui/panels/parent_options.h"
#include "ui/panels/settings_rows.h"

using namespace ui;

// An address passes two gates: four_parts counts the pieces between dots and accepts letters or
// empty pieces, while numeric_ipv4 wants real numbers in each.
TEST(CoopRules, OnlyFourDotSeparatedPartsStartAJoinAndOnlyNumbersReachTheLink) {
  struct Case {
    const char* text;
    bool four, numeric;
  };
  for (const Case& c : {Case{"192.168.0.10", true, true}, Case{"1.2.3", false, false}, Case{"1.2.3.", true, false},
                        Case{"a.b.c.d", true, false}, Case{"", false, false}, Case{"1.2.3.4.5", false, false},
                        Case{"localhost", false, false}, Case{"10.0.0.1 ", true, false}}) {
    EXPECT_EQ(coop::four_parts(c.text), c.four) << c.text;
    EXPECT_EQ(coop::numeric_ipv4(c.text), c.numeric) << c.text;
  }
  EXPECT_EQ(coop::trim("  10.0.0.1 "), "10.0.0.1");
}

TEST(CoopRules, TheAddressFieldStartsWithTheLastJoinElseTheOwnPrefix) {
  EXPECT_EQ(coop::address_prefill("192.168.77.2", "10.0.0.5"), "192.168.77.2");
  EXPECT_EQ(coop::address_prefill("", "192.168.0.23"), "192.168.0.");
  EXPECT_EQ(coop::address_prefill("", "127.0.0.1"), "127.0.0.");
  EXPECT_EQ(coop::address_prefill("", ""), "");
  EXPECT_EQ(coop::address_prefill("", "fe80::1"), "");
}

TEST(CoopRules, RoomsFromTheNetworkAreShownAndOnlyOpenOnesJoinable) {
  core::net::LanDiscovery::Room r{"라별", 1, 3, 0};
  EXPECT_EQ(coop::room_label(r), "라별 의 방   (1/3명)");
  EXPECT_TRUE(coop::room_open(r));
  // A room is open only while n is below max, so full, overfull, zero and negative capacities all
  // count as closed.
  for (auto [n, max] : {std::pair{3, 3}, {4, 3}, {0, 0}, {1, -2}}) {
    r.n = n, r.max = max;
    EXPECT_FALSE(coop::room_open(r)) << n << "/" << max;
  }
}

TEST(PanelLabels, ValuesReadAsTheMenusShowThem) {
  EXPECT_EQ(percent_label(0.6), "60%");
  EXPECT_EQ(percent_label(1.4), "140%");
  // 0.05 * 3 is not exactly 0.15 in binary, and the label must not show that noise.
  EXPECT_EQ(percent_label(0.05 * 3), "15%");
  EXPECT_EQ(step_label("lives", 10), "10개");
  EXPECT_EQ(step_label("enemy_mult", 0.6), "60%");
  EXPECT_EQ(step_label("enemy_mult", 1.3), "130%");
  EXPECT_EQ(step_label("dmg_mult", 10.0), "x10.0");
  EXPECT_EQ(step_label("speed_mult", 1.15), "x1.15");
  EXPECT_EQ(step_label("potion_cd_mult", 0.35), "x0.35");
  // Stored values are matched with a small tolerance: 5.0005 still marks index 1, while 7 lies
  // between two steps and gives -1, no mark.
  EXPECT_EQ(step_mark({3, 5, 10, 20}, 5.0005), 1);
  EXPECT_EQ(step_mark({3, 5, 10, 20}, 7), -1);
}

TEST(PanelLabels, EveryParentRowHasItsLabelsInTableOrder) {
  const auto& rows = parent_rows();
  // ASSERT rather than EXPECT, because the lines below index up to rows[10].
  ASSERT_EQ(rows.size(), 15u);
  EXPECT_EQ(rows[0].key, "god");
  EXPECT_TRUE(rows[0].is_switch());
  EXPECT_EQ(rows[9].key, "enemy_mult");
  EXPECT_EQ(rows[9].column, 2);
  std::vector<std::string> lives;
  for (double v : rows[10].values) lives.push_back(step_label(rows[10].key, v));
  EXPECT_EQ(lives, (std::vector<std::string>{"3개", "5개", "10개", "20개"}));
}
