/*
 * Checks the value codec, the call packets built on it, the argument check, the tolerant reads of
 * a Value, the UTF-8 helpers and the drop log, all without a network. Values go through
 * encode_value and decode_value and must come back equal, while hand-written byte strings pin the
 * format and name the reason for each refusal. The call tests do the same one level up, adding cut
 * and mutated packets and a memory bound measured in a forked child. The drop log tests catch
 * output through the log sink, which points at a local object and so is taken down before that
 * object goes.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/net/call.h"
#include "engine/net/codec.h"
#include "engine/net/drop_log.h"
#include "engine/log.h"
#include "engine/net/utf8.h"
#include "engine/rng.h"
#include "support/hostile_packets.h"

using namespace engine::net;

namespace {

// Nests maps with text keys inside one with integer keys, next to a vector, bytes, a double, a
// bool and nil. The round trip and the mutation test both use it, so one packet reaches many
// branches of the decoder. The fractions are exact in binary.
Value sample_record() {
  StrMap look{{"name", "라별이"}, {"skin", 3}, {"melee", "sword"}, {"ranged", ""}, {"armor", "leather"}};
  IntMap players{{1, StrMap{{"name", "라별이"}, {"slot", 0}, {"look", look}}},
                 {2, StrMap{{"name", "친구"}, {"slot", 1}}}};
  return List{players, Vec3{1.5f, -2.f, 0.25f}, Bytes{0, 1, 255}, 3.25, false, Value()};
}

// Takes ints so that bytes above 127 and character literals can stand in one list; each is cut to
// its low 8 bits.
Bytes bytes_of(std::initializer_list<int> v) {
  Bytes b;
  for (int x : v) b.push_back(uint8_t(x));
  return b;
}

}  // namespace

TEST(NetCodec, EveryKindOfValueSurvivesTheRoundTrip) {
  // The two integer limits need the longest varints, and 300 bytes or an empty container test
  // lengths above one byte and at zero.
  const Value cases[] = {
      Value(),
      true,
      false,
      0,
      -1,
      Value(std::numeric_limits<long long>::max()),
      Value(std::numeric_limits<long long>::min()),
      0.1,
      -1e300,
      "",
      "보라뫼 던전",
      Vec2{0.5f, -7.f},
      Vec3{1e-3f, 2.f, -3.f},
      Bytes{},
      Bytes(300, 0xAB),
      List{},
      IntMap{{-5, "neg"}, {7, List{1, 2}}},
      StrMap{},
      sample_record(),
  };
  for (const Value& v : cases) {
    Bytes enc = encode_value(v);
    std::string err;
    auto dec = decode_value(enc.data(), enc.size(), &err);
    ASSERT_TRUE(dec) << err << " for a " << type_name(v.type());
    EXPECT_EQ(*dec, v) << type_name(v.type());
  }
}

TEST(NetCodec, EncodingIsStable) {
  // The format is what peers of different builds agree on: pin it down byte by byte.
  Value v = StrMap{{"a", 1}, {"b", List{true, "x", -2}}};
  // Integers are zigzag varints: 1 is written as 2, and -2 as 3. Map keys carry a length but no
  // tag, so "a" is 1, 'a', followed directly by its tagged value.
  EXPECT_EQ(encode_value(v), bytes_of({0x0B, 2, 1, 'a', 0x03, 2, 1, 'b', 0x09, 3, 0x02, 0x05, 1, 'x', 0x03, 3}));
  // A call is 0xC1, the name's length and letters, the argument count, then tagged values: 7
  // becomes 0x03, 14.
  EXPECT_EQ(encode_call("rpc_loaded", {7}),
            bytes_of({0xC1, 10, 'r', 'p', 'c', '_', 'l', 'o', 'a', 'd', 'e', 'd', 1, 0x03, 14}));
}

TEST(NetCodec, MalformedInputIsRefusedWithAReason) {
  struct Case {
    const char* what;
    Bytes data;
    const char* reason;
  };
  Bytes deep;
  // Each pair opens a list of one item, so this is 17 lists inside each other around a nil; every
  // count is honest and only the depth is wrong.
  for (int i = 0; i < 17; ++i) deep.insert(deep.end(), {0x09, 1});
  deep.push_back(0x00);
  // The varint of nine 0xFF bytes already fills 63 bits, so a tenth byte may add only one more;
  // 0x02 would be bit 64. The list's count bytes decode to 1,000,000,000 with no data behind them,
  // so the count must be refused against the bytes left, before anything is reserved. Doubles and
  // floats are little-endian: 0xF8, 0x7F at the end makes a NaN, and 0, 0, 0x80, 0x7F is infinity.
  const Case cases[] = {
      {"empty", {}, "unexpected end"},
      {"unknown tag", bytes_of({0x42}), "unknown tag"},
      {"cut integer", bytes_of({0x03, 0x80}), "unexpected end"},
      {"varint of eleven bytes", bytes_of({0x03, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}),
       "varint too long"},
      {"varint overflowing 64 bits", bytes_of({0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02}),
       "varint too long"},
      {"text longer than the data", bytes_of({0x05, 10, 'a'}), "exceeds the data"},
      {"overlong UTF-8", bytes_of({0x05, 2, 0xC0, 0x80}), "not UTF-8"},
      {"UTF-8 surrogate", bytes_of({0x05, 3, 0xED, 0xA0, 0x80}), "not UTF-8"},
      {"list of a billion", bytes_of({0x09, 0x80, 0x94, 0xEB, 0xDC, 0x03}), "exceeds the data"},
      {"nested too deep", deep, "nested too deep"},
      {"repeated int key", bytes_of({0x0A, 2, 2, 0x00, 2, 0x00}), "repeated map key"},
      {"repeated text key", bytes_of({0x0B, 2, 1, 'k', 0x00, 1, 'k', 0x00}), "repeated map key"},
      {"NaN double", bytes_of({0x04, 0, 0, 0, 0, 0, 0, 0xF8, 0x7F}), "not finite"},
      {"infinite vector", bytes_of({0x07, 0, 0, 0x80, 0x7F, 0, 0, 0, 0, 0, 0, 0, 0}), "not finite"},
      {"cut vector", bytes_of({0x06, 0, 0, 0}), "unexpected end"},
      {"trailing bytes", bytes_of({0x00, 0x00}), "trailing bytes"},
  };
  for (const Case& c : cases) {
    std::string err;
    auto v = decode_value(c.data.data(), c.data.size(), &err);
    EXPECT_FALSE(v) << c.what;
    EXPECT_NE(err.find(c.reason), std::string::npos) << c.what << ": " << err;
  }
}

TEST(NetCodec, LimitsBoundTheWholeInput) {
  // 2000 nil items of one byte each: the count matches the data, so only max_items can refuse it.
  // The same bytes pass under the default limits below.
  Bytes many{0x09};
  put_varint(many, 2000);
  many.insert(many.end(), 2000, 0x00);
  DecodeLimits small;
  small.max_items = 1000;
  std::string err;
  EXPECT_FALSE(decode_value(many.data(), many.size(), &err, small));
  EXPECT_NE(err.find("too many values"), std::string::npos);
  EXPECT_TRUE(decode_value(many.data(), many.size()));

  Bytes text{0x05};
  put_varint(text, 40);
  text.insert(text.end(), 40, 'a');
  // One less than the text's 40 bytes, which are all there, so the refusal comes from the limit
  // and not from a short packet.
  small.max_text = 39;
  EXPECT_FALSE(decode_value(text.data(), text.size(), &err, small));
}

namespace {

// The process's address space in bytes (VmSize), 0 when it cannot be read.
std::size_t address_space() {
  std::ifstream status("/proc/self/status");
  std::string key;
  // Reads the first word of each line and skips the rest up to the newline, until the VmSize line
  // gives its number in kB.
  while (status >> key) {
    std::size_t kb = 0;
    if (key == "VmSize:" && status >> kb) return kb * 1024;
    status.ignore(1 << 10, '\n');
  }
  return 0;
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool SHADOW_MEMORY = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
// The test of __has_feature sits in its own nested #if because a compiler without that macro could
// not parse the call, even behind a defined() on the same line.
constexpr bool SHADOW_MEMORY = true;
#else
constexpr bool SHADOW_MEMORY = false;
#endif
#else
constexpr bool SHADOW_MEMORY = false;
#endif

}  // namespace

// Under an address-space limit, as every phone has one, a packet must not make its receiver
// reserve more than a small multiple of its size: 16 nested lists each claiming every byte
// after them once asked for about 920 MB and ended the room with std::bad_alloc.
TEST(NetCall, WhatAPacketMakesTheReceiverAllocateStaysProportionalToItsSize) {
  if (SHADOW_MEMORY) GTEST_SKIP() << "a sanitizer's shadow memory does not fit an address-space limit";
  const Bytes packet = test_support::nested_lists_packet("rq_interact");
  ASSERT_EQ(packet.size(), Link::MAX_PACKET);
  // Taken before the fork: the child starts with a copy of this address space, so its limit is
  // this figure plus 128 MiB of headroom.
  const std::size_t used = address_space();
  ASSERT_GT(used, 0u);
  // Empties the stdio buffers first, so the child does not inherit pending output that could be
  // printed twice.
  std::fflush(nullptr);
  // The limit is set in a child because it would otherwise bind the rest of the test run. The
  // child leaves through _exit, with 0 for a refusal with the expected reason and 3 for anything
  // else, so it runs none of the parent's cleanup.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Room for the decoder's work on a 1 MiB input many times over, not for a gigabyte.
    rlimit limit{used + (128u << 20), used + (128u << 20)};
    ::setrlimit(RLIMIT_AS, &limit);
    std::string err;
    auto call = decode_call(packet.data(), packet.size(), &err);
    ::_exit(!call && err.find("too many values") != std::string::npos ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the decoder died of signal " << WTERMSIG(status) << " (out of memory?)";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the packet was not refused for its many values";
}

TEST(NetCall, PacketsCarryNameAndArguments) {
  List args{"mission", "ruins", 123456, 2, 7};
  Bytes p = encode_call("rpc_load", args);
  auto call = decode_call(p.data(), p.size());
  ASSERT_TRUE(call);
  EXPECT_EQ(call->name, "rpc_load");
  EXPECT_EQ(call->args, args);

  struct Bad {
    const char* what;
    Bytes data;
  };
  // The length is stored in one byte, so MAX_NAME + 1 has to fit there for this case to mean what
  // it says. The closing 0 is the argument count, which leaves the name as the only fault.
  Bytes long_name{0xC1, uint8_t(MAX_NAME + 1)};
  long_name.insert(long_name.end(), MAX_NAME + 1, 'a');
  long_name.push_back(0);
  Bytes many_args{0xC1, 1, 'a', uint8_t(MAX_ARGS + 1)};
  many_args.insert(many_args.end(), MAX_ARGS + 1, 0x00);
  Bytes trailing = encode_call("ok", {});
  trailing.push_back(0);
  const Bad bad[] = {
      {"not a call", bytes_of({0xC0, 1, 'a', 0})},
      {"empty name", bytes_of({0xC1, 0, 0})},
      {"name with a capital", bytes_of({0xC1, 1, 'A', 0})},
      {"name with a slash", bytes_of({0xC1, 3, 'a', '/', 'b', 0})},
      {"name too long", long_name},
      {"name cut short", bytes_of({0xC1, 5, 'a', 'b'})},
      {"too many arguments", many_args},
      {"trailing bytes", trailing},
  };
  for (const Bad& b : bad) {
    std::string err;
    EXPECT_FALSE(decode_call(b.data.data(), b.data.size(), &err)) << b.what;
    EXPECT_FALSE(err.empty()) << b.what;
  }
}

TEST(NetCall, EveryCutAndEveryFlippedByteIsHandled) {
  Bytes p = encode_call("rpc_players", {sample_record()});
  // Every proper prefix must fail, since the counts and lengths at the front promise more than is
  // left.
  for (std::size_t n = 0; n < p.size(); ++n) EXPECT_FALSE(decode_call(p.data(), n)) << "cut at " << n;
  // Mutations either decode to something that re-encodes to itself, or are refused.
  engine::Rng rng(77);
  // The fixed seed repeats the same mutations on each run. A round overwrites one to three bytes,
  // possibly the same one twice.
  for (int round = 0; round < 4000; ++round) {
    Bytes m = p;
    int flips = 1 + int(rng.pick(3));
    for (int k = 0; k < flips; ++k) m[rng.pick(uint32_t(m.size()))] = uint8_t(rng.I());
    auto call = decode_call(m.data(), m.size());
    if (!call) continue;
    // Compares decoded arguments and not bytes, as a mutated packet need not be spelled the way
    // the encoder would write it.
    Bytes again = encode_call(call->name, call->args);
    auto twice = decode_call(again.data(), again.size());
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->args, call->args);
  }
}

TEST(NetCall, ArgumentsAreCheckedAgainstTheDeclaration) {
  // Five types with 4 required: four or five arguments pass, three or six do not. An int is
  // accepted as a Number, but text is not converted, a Vec2 is no Vec3 and 1 is no Bool.
  CallSpec spec{"ev_mob_hurt", {Arg::Int, Arg::Number, Arg::Vec3, Arg::Bool, Arg::Any}, 4};
  struct Case {
    List args;
    bool ok;
  };
  const Case cases[] = {
      {{10001, 5, Vec3{}, true}, true},
      {{10001, 5.5, Vec3{}, false, "extra"}, true},
      {{10001, 5, Vec3{}}, false},
      {{10001, 5, Vec3{}, true, 1, 2}, false},
      {{"10001", 5, Vec3{}, true}, false},
      {{10001, "5", Vec3{}, true}, false},
      {{10001, 5, Vec2{}, true}, false},
      {{10001, 5, Vec3{}, 1}, false},
  };
  // check_args returns the complaint, so an empty result means the arguments are accepted.
  for (const Case& c : cases) EXPECT_EQ(CallTable::check_args(spec, c.args).empty(), c.ok);
  CallSpec maps{"m", {Arg::Map, Arg::StrMap, Arg::IntMap, Arg::List, Arg::Bytes, Arg::Str}};
  EXPECT_TRUE(CallTable::check_args(maps, {IntMap{}, StrMap{}, IntMap{}, List{}, Bytes{}, ""}).empty());
  EXPECT_FALSE(CallTable::check_args(maps, {List{}, StrMap{}, IntMap{}, List{}, Bytes{}, ""}).empty());
}

TEST(NetValue, ReadsFallBackInsteadOfFailing) {
  Value rec = StrMap{{"n", 3}, {"f", 2.9}, {"s", "x"}};
  EXPECT_EQ(rec["n"].as_int(), 3);
  EXPECT_EQ(rec["f"].as_int(), 2);
  EXPECT_DOUBLE_EQ(rec["n"].as_float(), 3.0);
  EXPECT_EQ(rec["s"].as_int(-1), -1);
  EXPECT_TRUE(rec["missing"].is_nil());
  // A double beyond the integer range stops at the limit; a plain cast would be undefined
  // behaviour.
  EXPECT_EQ(Value(1e300).as_int(), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(Value("t").as_str(), "t");
  // A value of the wrong kind reads as an empty list or nil, so lookups can be chained without
  // checking each level.
  EXPECT_TRUE(Value(5).list().empty());
  EXPECT_TRUE(Value(5)["k"].is_nil());
}

TEST(NetUtf8, ValidatesAndCutsByCharacter) {
  EXPECT_TRUE(valid_utf8("보라뫼 abc"));
  // These bytes spell 0x110000, the first number past the range. The overlong case below spells
  // '/' in three bytes.
  EXPECT_FALSE(valid_utf8("\xF4\x90\x80\x80"));  // above U+10FFFF
  EXPECT_FALSE(valid_utf8("\xE0\x80\xAF"));      // overlong
  EXPECT_FALSE(valid_utf8("ab\xE3\x81"));        // cut in the middle
  // The limit counts characters: three Hangul syllables are nine bytes, and a cut by bytes could
  // split one.
  EXPECT_EQ(utf8_cut("라별이와친구", 3), "라별이");
  EXPECT_EQ(utf8_cut("ab", 5), "ab");
  EXPECT_EQ(utf8_length("라별a"), 3u);
}

TEST(NetDropLog, AFloodOfDroppedPacketsIsCountedNotPrinted) {
  struct Capture {
    int lines = 0;
  } cap;
  engine::set_log_sink([](std::string_view, void* u) { ++static_cast<Capture*>(u)->lines; }, &cap);
  DropLog log;
  for (int i = 0; i < 500; ++i) log.drop("dropped junk");
  engine::set_log_sink(nullptr, nullptr);
  EXPECT_EQ(cap.lines, DropLog::BURST);
  // Whatever exceeds the burst is counted: with the burst of 20 that the next test's figures
  // imply, 500 drops give 20 lines and 480 suppressed.
  EXPECT_EQ(log.suppressed(), 500 - DropLog::BURST);
  EXPECT_EQ(Value(std::size_t(3)).as_int(), 3);
}

TEST(NetDropLog, TheCountOfAFloodIsWrittenOnceItsSecondIsOverEvenWhenNothingMoreComes) {
  struct Capture {
    std::vector<std::string> lines;
  } cap;
  engine::set_log_sink([](std::string_view l, void* u) { static_cast<Capture*>(u)->lines.emplace_back(l); }, &cap);
  using namespace std::chrono_literals;
  // All times are passed in relative to this one, so the test crosses seconds without sleeping.
  const DropLog::Clock::time_point t0 = DropLog::Clock::now();
  {
    // The block ends the log's life while the sink is still in place, because its destructor
    // writes the last count through it.
    DropLog log("host", "requests");
    for (int i = 0; i < 50; ++i) log.drop("dropped junk", t0);
    log.tick(t0 + 500ms);  // the second is not over: nothing yet
    EXPECT_EQ(cap.lines.size(), std::size_t(DropLog::BURST));
    log.tick(t0 + 1100ms);  // the flood stopped: its count comes without another drop
    ASSERT_EQ(cap.lines.size(), std::size_t(DropLog::BURST) + 1);
    EXPECT_EQ(cap.lines.back(), "[host] 30 more requests not shown");
    log.tick(t0 + 1200ms);
    EXPECT_EQ(cap.lines.size(), std::size_t(DropLog::BURST) + 1) << "a count is written once";
    log.drop("dropped again", t0 + 1300ms);  // a new second
    EXPECT_EQ(cap.lines.back(), "[host] dropped again");
    for (int i = 0; i < 30; ++i) log.drop("dropped junk", t0 + 1400ms);
  }
  // The log's owner went before the second was over: the count is not lost.
  engine::set_log_sink(nullptr, nullptr);
  // The new second had 1 + 30 drops; the burst let 20 through, which leaves 11.
  EXPECT_EQ(cap.lines.back(), "[host] 11 more requests not shown");
}
