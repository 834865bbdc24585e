// Player records and discovery packets: what peers send is checked, and nothing shifts a field.
#include <gtest/gtest.h>

#include "core/net/discovery_packets.h"
#include "core/net/player_info.h"
#include "net_device.h"

using namespace core::net;
using engine::net::StrMap;
using engine::net::Value;


namespace {
LookRules test_rules() {
  LookRules r;
  r.skin_count = 8;
  // A tiny fixed item table: each slot accepts exactly one id, so an item in the wrong slot and an
  // unknown item both fail here without the real item data.
  r.fits = [](const std::string& id, const std::string& slot) {
    return (slot == "melee" && id == "sword") || (slot == "ranged" && id == "bow") || (slot == "armor" && id == "leather");
  };
  return r;
}
}  // namespace

TEST(NetPlayerInfo, RecordsRoundTrip) {
  // Reading back applies the rules, so these items must fit their slots and the skin must stay
  // below 8, or the fields would come back altered and the comparison would fail.
  PlayerInfo p{"라별이", 2, {"라별이", 5, "sword", "bow", "leather", -1}};
  EXPECT_EQ(player_from_value(to_value(p), test_rules()), p);
  HeroLook with_slot{"a", 1, "", "", "", 2};
  EXPECT_EQ(look_from_value(to_value(with_slot), test_rules()), with_slot);
}

TEST(NetPlayerInfo, WhatAPeerSendsIsCheckedNotTrusted) {
  struct Case {
    const char* what;
    Value sent;
    PlayerInfo expect;
  };
  // Every field but the name is bad: skin 99 is clamped to 7, the bow is no melee item, the armor
  // is a number, and slot -4 becomes 0.
  StrMap wild_look{{"name", "x"}, {"skin", 99}, {"melee", "bow"}, {"ranged", "no_such_item"}, {"armor", 5}, {"slot", -4}};
  // Defaults differ by level: a missing or non-integer player slot reads as 0, but a look without
  // a slot reads as -1. Control characters go before the name is cut, so "abc" plus seven
  // syllables makes ten characters.
  const Case cases[] = {
      {"not a record", Value(7), {}},
      {"empty record", StrMap{}, {}},
      {"skin above the presets, items in the wrong slot or unknown",
       StrMap{{"name", "b"}, {"slot", 9}, {"look", wild_look}},
       {"b", 2, {"x", 7, "", "", "", 0}}},
      {"negative skin, text slot", StrMap{{"slot", "1"}, {"look", StrMap{{"skin", -3}}}}, {"", 0, {"", 0, "", "", "", -1}}},
      {"float skin", StrMap{{"look", StrMap{{"skin", 2.7}}}}, {"", 0, {"", 2, "", "", "", -1}}},
      {"long name with control characters",
       StrMap{{"name", "a\nb\x01" "c가나다라마바사아자차카타파하abc"}},
       {"abc가나다라마바사", 0, {}}},  // the character panel's 10
  };
  for (const Case& c : cases) EXPECT_EQ(player_from_value(c.sent, test_rules()), c.expect) << c.what;
}

TEST(NetPlayerInfo, StandardRulesUseTheItemTable) {
  LookRules r = LookRules::standard();
  // The sword is a known item but no ranged one, so knowing the id is not enough.
  HeroLook look = look_from_value(StrMap{{"melee", "sword"}, {"ranged", "sword"}, {"armor", "nonsense"}}, r);
  EXPECT_EQ(look.melee, "sword");
  EXPECT_EQ(look.ranged, "");
  EXPECT_EQ(look.armor, "");
}

TEST(NetDiscoveryPackets, ProbeAndAnnouncementTexts) {
  EXPECT_EQ(probe_packet(), "QVRT1?");
  EXPECT_TRUE(is_probe("QVRT1?"));
  EXPECT_FALSE(is_probe("QVRT1?x"));
  EXPECT_EQ(announcement_packet("라별이", 2, 3), "QVRT1|라별이|2|3");
  // A bar in the name is written as a full-width bar and comes back as one name.
  std::string p = announcement_packet("a|9|9", 1, 3);
  EXPECT_EQ(p, "QVRT1|a｜9｜9|1|3");
  auto a = parse_announcement(p);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->name, "a｜9｜9");
  EXPECT_EQ(a->n, 1);
  EXPECT_EQ(a->max, 3);
}

TEST(NetDiscoveryPackets, AnnouncementsAreParsedDefensively) {
  struct Case {
    const char* packet;
    bool ok;
    const char* name;
    int n, max;
  };
  // The last two fields are the counts and everything before them is the name. Counts are held to
  // 0..99, yet one too large to parse gives 0, not 99. Too few fields, another prefix or a name
  // that is not valid UTF-8 refuses the whole packet.
  const Case cases[] = {
      {"QVRT1|방|1|3", true, "방", 1, 3},
      {"QVRT1|방|3|3", true, "방", 3, 3},
      {"QVRT1||0|3", true, "", 0, 3},
      {"QVRT1|old|name|2|3", true, "old｜name", 2, 3},  // an unescaped bar from another build
      {"QVRT1|x|two|3", true, "x", 0, 3},               // numbers that do not parse count as 0
      {"QVRT1|x|2abc|3", true, "x", 2, 3},
      {"QVRT1|x|-5|99999999999999999999", true, "x", 0, 0},
      {"QVRT1|x|1000|3", true, "x", 99, 3},
      {"QVRT1|x|1", false, "", 0, 0},
      {"QVRT1|", false, "", 0, 0},
      {"QVRT1?", false, "", 0, 0},
      {"QVRT2|x|1|3", false, "", 0, 0},
      {"", false, "", 0, 0},
      {"QVRT1|\xFF\xFE|1|3", false, "", 0, 0},
  };
  for (const Case& c : cases) {
    auto a = parse_announcement(c.packet);
    // Stops at the first mismatch, so a packet wrongly refused is never dereferenced below.
    ASSERT_EQ(bool(a), c.ok) << c.packet;
    if (!a) continue;
    EXPECT_EQ(a->name, c.name) << c.packet;
    EXPECT_EQ(a->n, c.n) << c.packet;
    EXPECT_EQ(a->max, c.max) << c.packet;
  }
}

TEST(NetDiscoveryPackets, LocalAddressesAreRanked) {
  EXPECT_EQ(rank_lan_ips({"10.0.0.5", "192.168.1.7"}), (std::vector<std::string>{"192.168.1.7", "10.0.0.5"}));
  // Loopback, link-local, 0.x and IPv6 addresses are dropped; private ranges come before the
  // public address, whatever the input order.
  EXPECT_EQ(rank_lan_ips({"127.0.0.1", "169.254.3.3", "0.1.2.3", "fe80::1", "8.8.4.4", "172.16.0.2", "10.1.1.1"}),
            (std::vector<std::string>{"10.1.1.1", "172.16.0.2", "8.8.4.4"}));
  EXPECT_TRUE(rank_lan_ips({"127.0.0.1"}).empty());
}
