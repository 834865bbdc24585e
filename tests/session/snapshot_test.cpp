// The creature snapshot bytes: one entry against hand-written golden bytes both ways, the yaw,
// health and flag encodings at their edges, random round trips within byte precision, and
// snapshots whose length and count disagree.
#include "session/snapshot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/rng.h"

namespace snap = session::snapshot;
using engine::net::Bytes;

namespace {
// Single precision on purpose: the yaw inputs are floats, so the edge cases wrap the same rounded
// value of π that a caller would pass.
constexpr float PI = std::numbers::pi_v<float>;
}

// Writing and reading are each held against the same literal bytes, so a mistake made alike in
// both directions still fails. Multi-byte fields are little-endian: 10001 is 0x2711 and goes out
// as 11 27 00 00.
TEST(Snapshot, OneCreatureMatchesTheGoldenBytes) {
  // id 10001 at (1.5, 2, -3.25) facing -π/2, stunned, at half health, charmed onto the ally team.
  const snap::Creature c{10001, {1.5f, 2.0f, -3.25f}, -PI / 2, 4, 50.0f, 100.0f,
                         uint8_t(snap::FLAG_STUN | snap::FLAG_CHARMED), true};
  const Bytes golden = {
      0x01, 0x00,                          // one entry
      0x11, 0x27, 0x00, 0x00,              // id 10001
      0x00, 0x00, 0xC0, 0x3F,              // x 1.5
      0x00, 0x00, 0x00, 0x40,              // y 2.0
      0x00, 0x00, 0x50, 0xC0,              // z -3.25
      191,                                 // yaw 3π/2 of 2π, × 255
      4,                                   // S_STUN
      127,                                 // 0.5 × 255
      4 | 16 | 32,                         // stun, charmed, ally
  };
  // The fractions are cut, not rounded: yaw gives 0.75 × 255 = 191.25 and is stored as 191, health
  // gives 127.5 and is stored as 127.
  EXPECT_EQ(snap::write({c}), golden);

  const auto read = snap::read(golden);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].id, 10001u);
  EXPECT_EQ(read[0].pos, glm::vec3(1.5f, 2.0f, -3.25f));
  // 191 / 255 of a full turn is about 4.706, slightly under the exact 3π/2 of 4.712, hence the
  // wide tolerance.
  EXPECT_NEAR(read[0].yaw, 4.71f, 0.01f);
  EXPECT_EQ(read[0].state, 4);
  EXPECT_NEAR(read[0].health, 127.0f / 255.0f, 1e-6f);
  EXPECT_EQ(read[0].flags, 52);
}

TEST(Snapshot, ByteEncodingsAtTheirEdges) {
  struct Yaw {
    float yaw;
    int byte;
  };
  // Angles wrap into one turn before scaling, so 2π gives 0 and 9π gives the same 127 as π. A tiny
  // negative angle wraps to just under a full turn and must stay at 254, and a NaN has to become a
  // defined byte.
  for (const Yaw y : {Yaw{0.0f, 0}, Yaw{2 * PI, 0}, Yaw{-PI / 2, 191}, Yaw{PI, 127}, Yaw{-1e-7f, 254},
                      Yaw{2 * PI - 0.001f, 254}, Yaw{9 * PI, 127}, Yaw{std::numeric_limits<float>::quiet_NaN(), 0}}) {
    SCOPED_TRACE(y.yaw);
    EXPECT_EQ(snap::yaw_byte(y.yaw), y.byte);
  }
  struct Health {
    float hp, max_hp;
    int byte;
  };
  // The ratio is clamped to 0..1, and a zero maximum acts as 0.01 so nothing is divided by zero:
  // 0.004 / 0.01 × 255 = 102. At 0.999 the result is 254, so 255 is kept for full health.
  for (const Health h : {Health{150, 100, 255}, Health{100, 100, 255}, Health{0, 100, 0}, Health{-5, 100, 0},
                         Health{0.004f, 0, 102}, Health{1, 0, 255}, Health{0.999f, 1, 254}}) {
    SCOPED_TRACE(testing::Message() << h.hp << "/" << h.max_hp);
    EXPECT_EQ(snap::health_byte(h.hp, h.max_hp), h.byte);
  }
  // Reserved bits never travel; the ally bit comes from the team alone.
  EXPECT_EQ(snap::flag_byte(0xFF, false), 1 | 2 | 4 | 16 | 64);
  // Bit 32 is set from the team argument even with no status at all, and the same bit arriving in
  // the status is ignored.
  EXPECT_EQ(snap::flag_byte(0, true), 32);
  EXPECT_EQ(snap::flag_byte(32, false), 0);
}

TEST(Snapshot, RandomRoundTripsStayWithinBytePrecision) {
  // The fixed seed gives the same list on each run, so a failure can be repeated.
  engine::Rng rng(99);
  std::vector<snap::Creature> list;
  for (int i = 0; i < 60; ++i) {
    snap::Creature c;
    c.id = rng.I();
    c.pos = {float(rng.R(-500, 500)), float(rng.R(-50, 50)), float(rng.R(-500, 500))};
    c.yaw = float(rng.R(-20, 20));
    c.state = uint8_t(rng.N(0, 9));
    // A maximum of at least 1 and health no higher than it keep the ratio clear of the clamping
    // and of the zero-maximum rule, which have their own test.
    c.max_hp = float(rng.R(1, 5000));
    c.hp = float(rng.R(0, c.max_hp));
    c.status = uint8_t(rng.I());
    c.ally = rng.F() < 0.5;
    list.push_back(c);
  }
  const Bytes b = snap::write(list);
  // Two bytes of count, then 20 per entry: 4 for the id, 12 for the position, and one each for
  // yaw, state, health and flags.
  ASSERT_EQ(b.size(), 2u + 20u * 60u);
  const auto read = snap::read(b);
  ASSERT_EQ(read.size(), list.size());
  const double step = 2 * std::numbers::pi / 255;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const snap::Creature& c = list[i];
    const snap::Entry& e = read[i];
    EXPECT_EQ(e.id, c.id);
    EXPECT_EQ(e.pos, c.pos);  // positions travel as they are
    // fmod keeps the sign of its first operand, so a negative remainder needs one more turn to
    // match the wrapped yaw.
    double want = std::fmod(double(c.yaw), 2 * std::numbers::pi);
    if (want < 0) want += 2 * std::numbers::pi;
    EXPECT_GE(want - e.yaw, -1e-5);
    // Truncation makes the error one-sided: the decoded yaw lies at or below the true one by less
    // than one step of 2π / 255, about 0.025. Health below follows the same pattern with steps of
    // 1 / 255.
    EXPECT_LT(want - e.yaw, step + 1e-5);
    EXPECT_EQ(e.state, c.state);
    EXPECT_LE(e.health, c.hp / c.max_hp + 1e-6);
    EXPECT_GT(e.health, c.hp / c.max_hp - 1.0 / 255 - 1e-6);
    EXPECT_EQ(e.flags, snap::flag_byte(c.status, c.ally));
  }
}

TEST(Snapshot, LengthAndCountThatDisagreeNeverReadPastTheEnd) {
  const snap::Creature a{1, {1, 2, 3}, 0, 1, 5, 10, 0, false};
  const snap::Creature b{2, {4, 5, 6}, 0, 1, 5, 10, 0, false};
  const Bytes two = snap::write({a, b});
  // Takes the bytes by value, so the shared two-entry snapshot stays intact for the other cases.
  // The count is little-endian: 500 becomes F4 01.
  auto with_count = [](Bytes bytes, int n) {
    bytes[0] = uint8_t(n);
    bytes[1] = uint8_t(n >> 8);
    return bytes;
  };
  struct Case {
    const char* what;
    Bytes bytes;
    std::size_t entries;
  };
  Bytes nan_pos = two;
  nan_pos[2 + 4 + 3] = 0x7F;  // x of the first entry: 0x7FC00000, a NaN
  nan_pos[2 + 4 + 2] = 0xC0;
  nan_pos[2 + 4 + 1] = 0x00;
  nan_pos[2 + 4 + 0] = 0x00;
  const Case cases[] = {
      {"empty", {}, 0},
      {"one byte", {0x01}, 0},
      {"empty snapshot", {0, 0}, 0},
      {"count says more", with_count(two, 500), 2},
      {"count says fewer", with_count(two, 1), 1},
      {"cut inside the second entry", Bytes(two.begin(), two.end() - 7), 1},
      {"count 65535 and no entries", {0xFF, 0xFF, 1, 2, 3}, 0},
      {"a position that is not finite", nan_pos, 1},
  };
  // The reader returns the smaller of the stated count and the whole entries present. Cutting 7 of
  // 42 bytes leaves 33 after the count, enough for one entry of 20; the partial one is dropped.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(snap::read(c.bytes).size(), c.entries);
  }
  // A bad position costs only its own entry: reading goes on at the next one, so the creature with
  // id 2 survives.
  EXPECT_EQ(snap::read(nan_pos)[0].id, 2u);
}
