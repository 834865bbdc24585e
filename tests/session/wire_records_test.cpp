// The wire forms of the entities' records: each survives the codec unchanged, and a peer's value
// with missing, mistyped or non-finite fields reads as the record's defaults, never as garbage.
#include "session/wire_records.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/net/codec.h"

using engine::net::StrMap;
using engine::net::Value;
namespace wire = session::wire;

namespace {
// The decoded result is dereferenced unchecked, so a value passed here must be one the codec can
// decode.
Value through_codec(const Value& v) {
  const auto bytes = engine::net::encode_value(v);
  return *engine::net::decode_value(bytes.data(), bytes.size());
}
}  // namespace

// Each record is filled with set values, turned into a Value, encoded, decoded and read back. The
// comparisons are exact, so a number such as 1.6 must return without rounding.
TEST(WireRecords, RecordsSurviveTheCodec) {
  entities::MeleePacket m;
  m.peer = 3;
  m.pos = {1.5f, 2, -4};
  m.yaw = 0.25;
  m.reach = 3.5;
  m.arc = 90;
  m.dmg = 12.5;
  m.kb = 1.6;
  m.fin = true;
  m.fx = {{"fire", 2.0}, {"leech", 0.5}};
  m.one_hit = true;
  m.anim = "spear";
  const auto back = wire::melee_of(through_codec(wire::to_value(m)));
  EXPECT_EQ(back.peer, 3);
  EXPECT_EQ(back.pos, m.pos);
  EXPECT_EQ(back.yaw, m.yaw);
  EXPECT_EQ(back.reach, m.reach);
  EXPECT_EQ(back.arc, m.arc);
  EXPECT_EQ(back.dmg, m.dmg);
  EXPECT_EQ(back.kb, m.kb);
  EXPECT_TRUE(back.fin);
  EXPECT_EQ(back.fx, m.fx);
  EXPECT_TRUE(back.one_hit);
  EXPECT_EQ(back.anim, "spear");

  entities::ShotRecord s;
  s.pos = {1, 2, 3};
  s.dir = {0, 0, -1};
  s.speed = 30;
  s.pierce = 2;
  s.homing = true;
  s.kind = "bolt";
  // The same shot goes in twice and the checks read index 1, so a reader that stopped after the
  // first element would fail.
  const auto shots = wire::shots_of(through_codec(wire::to_value(std::vector<entities::ShotRecord>{s, s})));
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[1].dir, s.dir);
  EXPECT_EQ(shots[1].pierce, 2);
  EXPECT_TRUE(shots[1].homing);
  EXPECT_EQ(shots[1].kind, "bolt");

  entities::ArtifactData a;
  a.type = "heal";
  a.pos = {4, 5, 6};
  a.target = 10007;
  a.r = 4;
  a.n = 3;
  a.power = 7;
  const auto art = wire::artifact_of(through_codec(wire::to_value(a)));
  EXPECT_EQ(art.type, "heal");
  EXPECT_EQ(art.pos, a.pos);
  EXPECT_EQ(art.target, 10007);
  EXPECT_EQ(art.r, 4);
  EXPECT_EQ(art.n, 3);
  EXPECT_EQ(art.power, 7);

  entities::HeroFx fx;
  fx.k = "spin";
  fx.d = 0.5;
  fx.fin = true;
  fx.a = 360;
  fx.r = 3.1;
  fx.c = engine::Color(1, 0.5f, 0.25f);
  // The name given beside the record chooses which of its fields are written.
  const auto swing = wire::hero_fx_of(through_codec(wire::to_value("swing", fx)));
  EXPECT_EQ(swing.k, "spin");
  EXPECT_EQ(swing.d, 0.5);
  EXPECT_TRUE(swing.fin);
  EXPECT_EQ(swing.a, 360);
  EXPECT_EQ(swing.c, fx.c);
  // From here the Value goes straight to the reader, without the codec. fx keeps its swing fields
  // and gains an id, which "artifact" must carry.
  fx.id = "lightning";
  EXPECT_EQ(wire::hero_fx_of(wire::to_value("artifact", fx)).id, "lightning");
  EXPECT_EQ(wire::to_value("roll", fx), Value(StrMap{}));  // a roll carries nothing
}

TEST(WireRecords, BadFieldsReadAsDefaults) {
  const double nan = std::nan("");
  // Each top-level field fails in its own way: text for a number, a NaN inside a vector, a bare
  // NaN, a vector for a number, an integer for a bool, a number for text.
  const Value bad = StrMap{{"peer", "2"},           {"pos", engine::net::Vec3{NAN, 0, 0}}, {"yaw", nan},
                           {"reach", engine::net::Vec2{1, 2}}, {"fin", 1},          {"fx", StrMap{{"fire", nan}, {"ok", 1}}},
                           {"anim", 5}};
  // An untouched record supplies most expected values, so changing a default in the struct needs
  // no edit here.
  const entities::MeleePacket d;
  const auto m = wire::melee_of(bad);
  EXPECT_EQ(m.peer, 0);
  EXPECT_EQ(m.pos, glm::vec3(0.0f));
  EXPECT_EQ(m.yaw, d.yaw);
  EXPECT_EQ(m.reach, d.reach);
  EXPECT_EQ(m.fin, d.fin);
  // Effects are judged entry by entry: the NaN "fire" is dropped, while "ok" stays and its integer
  // 1 reads as 1.0.
  EXPECT_EQ(m.fx, (entities::HitFx{{"ok", 1.0}}));
  EXPECT_EQ(m.anim, d.anim);
  // Not a record at all, or a list holding no records.
  EXPECT_EQ(wire::melee_of(Value(7)).peer, 0);
  // Elements that are not records are skipped, not turned into default shots.
  EXPECT_TRUE(wire::shots_of(Value(engine::net::List{1, "x"})).empty());
  // A NaN in the first channel does not discard the others: 99.0 is cut to 4.0 and 0.5 passes
  // unchanged.
  const auto fx = wire::hero_fx_of(StrMap{{"c", engine::net::List{nan, 99.0, 0.5}}});
  EXPECT_EQ(fx.c.g, 4.0f);  // brightness is bounded
  EXPECT_EQ(fx.c.b, 0.5f);
}
