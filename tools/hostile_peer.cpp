// hostile_peer: a misbehaving co-op client for robustness runs. It joins a hosted game over the
// real link, registers and reports its level loaded like a real device, then for a bounded time
// sends every session call in broken forms, one kind of fault after another:
//   bytes     random bytes, and call headers with garbage after them
//   unknown   calls no device knows
//   host      host events and host-only session calls, sent by a client
//   types     every call with each argument of a wrong type
//   arity     every call with an argument missing and one too many
//   forged    requests and hero messages naming another peer
//   range     requests with values no gear can produce: not finite, huge, negative, long texts
//   flood     thousands of refused requests at once (self-revivals while down, interactions
//             with props out of reach), which the host's lines must show only in bursts
//   aim       a shot and a beam whose direction is too long for a float: no motionless arrow
//             or zero-length beam may come back
//   state     hero states the host refuses (maximum health not above 0): it must not pass them on
//   artifacts dozens of artifact requests of three kinds at once: the host acts on at most
//             what the artifacts' cooldowns allow
//   nested    one packet of the largest size holding lists nested as deep as allowed, each
//             claiming every byte after it as its count
//   channel   calls declared reliable, sent on the unreliable channel
//   repeat    the loading report, the registration and the look, each repeated many times
//             unchanged; the host must answer the first and stay quiet after it
// Before it registers it also floods the host with loading reports, as a peer that only
// connected (the host's lines must show them only in bursts too).
// After the bursts, and after the host was seen still talking:
//   unacked   seconds of repeated loading reports and registrations without taking anything
//             from the link (so nothing the host sends is acknowledged)
//   idle      a fresh connection that never registers; the host must drop it within seconds
// Each kind is sent in a burst of its own, a little over a second apart, so that the host's
// rate-limited diagnostics show every kind. Meanwhile it checks what the host sends back: every
// number finite, creature snapshots whole and of a sane size, lives within bounds.
//
//   hostile_peer [--addr=127.0.0.1] [--seconds=20] [--seed=1]
//
// Prints "[hostile] ..." lines (with the bytes the host sent back for the repeats) and ends 0 when
// it got in, was sent the level, every reply was sane, unchanged repeats were answered at most
// once or twice and the idle connection was let go in time; 1 otherwise; 2 on a wrong argument.
// Run it only inside a network namespace.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/net/call.h"
#include "engine/net/link.h"
#include "session/call_gate.h"
#include "session/calls.h"
#include "session/snapshot.h"
#include "support/hostile_packets.h"
#include "support/session_call_examples.h"

namespace {

using engine::net::Arg;
using engine::net::Bytes;
using engine::net::CallSpec;
using engine::net::Link;
using engine::net::List;
using engine::net::StrMap;
using engine::net::Type;
using engine::net::Value;
using engine::net::Vec3;
using Clock = std::chrono::steady_clock;

constexpr uint16_t PORT = 24680;
constexpr double BURST_GAP = 1.3;  // the host's diagnostics show a few lines a second
constexpr int MAX_LIVES = 99;
constexpr std::size_t MAX_CREATURES = 2000;
constexpr double MAX_HP = 1e6;

const char* const KINDS[] = {"bytes", "unknown", "host",  "types",     "arity",  "forged",  "range",
                             "flood", "aim",     "state", "artifacts", "nested", "channel", "repeat"};
constexpr int FLOOD = 2000;             // refused requests in one flood
constexpr int ARTIFACT_REQUESTS = 40;   // of each kind in one burst
constexpr int MAX_ARTIFACT_REPLIES = 3; // ours, and the real players' own, in one burst's wait
constexpr int MAX_REPEAT_ANSWERS = 2;  // the first report of a load is answered, repeats barely
constexpr double FLOOD_SECONDS = 4.0;
constexpr double IDLE_DROP_WITHIN = 13.0;  // the host gives an unregistered connection 10 s

struct Options {
  std::string addr = "127.0.0.1";
  double seconds = 20.0;
  unsigned seed = 1;
};

bool starts_with(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

StrMap look_record() {
  return StrMap{{"name", "말썽꾼"}, {"skin", 1}, {"melee", "sword"}, {"ranged", "bow"}, {"armor", ""}};
}
StrMap registration() { return StrMap{{"name", "말썽꾼"}, {"slot", 2}, {"look", look_record()}}; }


bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    char* end = nullptr;
    if (starts_with(a, "--addr=")) {
      o.addr = a.substr(7);
    } else if (starts_with(a, "--seconds=")) {
      o.seconds = std::strtod(a.c_str() + 10, &end);
      if (!end || *end || !(o.seconds > 0) || o.seconds > 3600) {
        std::fprintf(stderr, "hostile_peer: --seconds= needs a number of seconds up to 3600, not \"%s\"\n",
                     a.c_str() + 10);
        return false;
      }
    } else if (starts_with(a, "--seed=")) {
      o.seed = unsigned(std::strtoul(a.c_str() + 7, &end, 10));
      if (!end || *end) {
        std::fprintf(stderr, "hostile_peer: --seed= needs a whole number\n");
        return false;
      }
    } else {
      std::fprintf(stderr, "hostile_peer: unknown argument \"%s\"\n", a.c_str());
      return false;
    }
  }
  return true;
}

// What a well-behaved client would send, with its own peer id where the call names one.
struct Base {
  std::string name;
  List args;
  bool from_host;
};

void name_peer(Base& b, int id) {
  const session::SessionCall* c = session::session_call(b.name);
  if (!c || c->group == session::CallGroup::Event) return;
  Value& at = b.args[std::size_t(c->peer_arg)];
  if (c->peer_key.empty())
    at = id;
  else
    at.str_map_mut()[std::string(c->peer_key)] = id;
}

// A value that is not of the declared type (nil where anything goes).
Value wrong_for(Arg a) {
  switch (a) {
    case Arg::Int: return Value("seven");
    case Arg::Number: return Value("3.5");
    case Arg::Str: return Value(7);
    case Arg::Bool: return Value("yes");
    case Arg::Vec2:
    case Arg::Vec3: return Value(1.5);
    case Arg::Bytes: return Value("bytes");
    case Arg::List: return Value(12);
    case Arg::IntMap:
    case Arg::StrMap:
    case Arg::Map: return Value(List{1, 2});
    case Arg::Any: return Value();
  }
  return Value();
}

// Values no client's gear can produce, for one argument.
std::vector<Value> out_of_range(const Value& v) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  switch (v.type()) {
    case Type::Float: return {nan, inf, -inf, 1e12, -1e12};
    case Type::Int: return {Value(int64_t(1) << 62), Value(-(int64_t(1) << 62)), -1};
    case Type::Vec3: return {Vec3{float(nan), 0, 0}, Vec3{1e30f, 1e30f, 1e30f}, Vec3{float(inf), 0, float(-inf)}};
    case Type::Str: return {std::string(5000, 'x'), std::string("\x7f\x01")};
    default: return {};
  }
}

class Peer {
 public:
  explicit Peer(const Options& o) : _o(o), _rng(o.seed) {
    for (const session::SessionCall& c : session::session_calls()) {
      CallSpec s = c.spec;
      s.call_local = false;
      std::string name = s.name;
      _link.register_call(s, [this, name](int, const List& args) { _check_reply(name, args); });
    }
    _link.register_call({"rpc_register", {Arg::StrMap}}, nullptr);
    _link.register_call({"rpc_reject", {Arg::Str}, 0, true}, [this](int, const List& a) {
      std::printf("[hostile] refused by the host: %s\n", a[0].str().c_str());
      _refused = true;
    });
    _link.register_call({"rpc_players", {Arg::Map}, 0, true}, [this](int, const List&) { ++_player_lists; });
    _link.register_call({"rpc_load", {Arg::Str, Arg::Str, Arg::Int, Arg::Int, Arg::Int}, 4, true},
                        [this](int, const List& a) {
                          _loads++;
                          const int64_t number = a.size() > 4 ? a[4].as_int() : 0;
                          _load_number = number;
                          std::printf("[hostile] level %s %s\n", a[0].str().c_str(), a[1].str().c_str());
                          _link.send(Link::HOST_ID, "rpc_loaded", {number});
                        });
    _link.register_call({"rpc_loaded", {Arg::Int}}, nullptr);
    _link.register_call({"rpc_look", {Arg::StrMap}}, nullptr);
    _link.on_connected = [this] {
      _in = true;
      _unregistered_reports();
      _link.send(Link::HOST_ID, "rpc_register", {registration()});
    };
    _link.on_connection_failed = [this] { _failed = true; };
    _link.on_server_disconnected = [this] { _lost = true; };
  }

  int run() {
    if (!_link.connect(_o.addr, PORT)) {
      std::printf("[hostile] cannot start a connection to %s\n", _o.addr.c_str());
      return 1;
    }
    if (!_wait([this] { return _loads > 0 || _failed || _refused || _lost; }, 20.0) || _loads == 0) {
      std::printf("[hostile] never got into the room (%s)\n", _failed ? "connection failed" : "no level sent");
      return 1;
    }
    _id = _link.unique_id();
    std::printf("[hostile] in the room as peer %d\n", _id);
    _wait([] { return false; }, 1.0);  // the host sends the full state on our report
    _bases = _make_bases();

    const auto end = Clock::now() + std::chrono::duration<double>(_o.seconds);
    std::size_t kind = 0;
    while (Clock::now() < end && !_lost) {
      const char* k = KINDS[kind % std::size(KINDS)];
      const int n = _burst(k);
      _sent += n;
      std::printf("[hostile] sent kind=%s calls=%d\n", k, n);
      std::fflush(stdout);
      ++kind;
      _wait([this] { return _lost; }, BURST_GAP);
      if (std::string(k) == "artifacts") _judge_artifacts();
    }
    const bool all_kinds = kind >= std::size(KINDS);
    // After all that the host must still be talking to us: its hero's state flows all the time.
    const int before = _replies;
    _wait([this, before] { return _replies > before + 2 || _lost; }, 5.0);
    const bool talking = _replies > before + 2;
    if (!talking) std::printf("[hostile] the host went quiet after the broken calls\n");
    std::printf("[hostile] summary sent=%d bursts=%zu replies=%d insane=%d max_creatures=%zu lost=%s\n", _sent,
                kind, _replies, _insane, _max_creatures, _lost ? "true" : "false");
    const bool was_lost = _lost;
    if (was_lost) std::printf("[hostile] the host dropped the link\n");
    if (!all_kinds) std::printf("[hostile] too little time to send every kind\n");
    if (!was_lost) _unacknowledged_flood();
    _link.close();
    const bool idle_dropped = _idle();
    return (_insane == 0 && !was_lost && all_kinds && talking && _repeats_quiet && idle_dropped) ? 0 : 1;
  }

 private:
  template <class Done>
  bool _wait(Done done, double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
      _link.poll();
      if (done()) return true;
      ::usleep(5000);
    }
    return done();
  }

  std::vector<Base> _make_bases() {
    std::vector<Base> out;
    for (auto& e : test_support::session_call_examples()) {
      Base b{e.name, e.args, e.from_host};
      name_peer(b, _id);
      if (b.name.rfind("rpc_hero_", 0) == 0) b.args[0] = _id;
      out.push_back(std::move(b));
    }
    // The link's own calls a client may send, so the broken forms reach them too.
    out.push_back({"rpc_register", {registration()}, false});
    out.push_back({"rpc_loaded", {0}, false});
    out.push_back({"rpc_look", {look_record()}, false});
    return out;
  }

  void _raw(const std::string& name_for_channel, const Bytes& packet) {
    _link.send_encoded_to({Link::HOST_ID}, name_for_channel, packet);
    _link.poll();
  }
  void _call(const std::string& name, const List& args) { _raw(name, engine::net::encode_call(name, args)); }

  int _burst(const std::string& kind) {
    int n = 0;
    std::uniform_int_distribution<int> byte(0, 255), len(0, 200);
    if (kind == "bytes") {
      for (int i = 0; i < 40; ++i, ++n) {
        Bytes b(std::size_t(len(_rng)));
        for (auto& x : b) x = uint8_t(byte(_rng));
        if (i % 2 == 0 && !b.empty()) b[0] = engine::net::PACKET_CALL;  // a call header, then garbage
        _raw("rq_interact", b);
      }
    } else if (kind == "unknown") {
      for (const char* name : {"rq_fly", "ev_win", "zz_unknown", "rpc_admin", "a"}) {
        _call_named_as(name, {1, "x"});
        ++n;
      }
    } else if (kind == "host") {
      for (const Base& b : _bases)
        if (b.from_host) {
          _call(b.name, b.args);
          ++n;
        }
      _call("rpc_players", {engine::net::IntMap{{int64_t(_id), StrMap{{"name", "왕"}, {"slot", 0}}}}});
      _call("rpc_load", {"mission", "brinemere", 1, 3, 99});
      _call("rpc_reject", {"나가!"});
      n += 3;
    } else if (kind == "types") {
      for (const Base& b : _bases) {
        const CallSpec* s = _link.calls().spec(b.name);
        for (std::size_t i = 0; s && i < s->args.size() && i < b.args.size(); ++i) {
          if (s->args[i] == Arg::Any) continue;
          List args = b.args;
          args[i] = wrong_for(s->args[i]);
          _call(b.name, args);
          ++n;
        }
      }
    } else if (kind == "arity") {
      for (const Base& b : _bases) {
        List fewer(b.args.begin(), b.args.end() - (b.args.empty() ? 0 : 1));
        List more = b.args;
        more.push_back(Value(1));
        more.push_back(Value("extra"));
        _call(b.name, fewer);
        _call(b.name, more);
        _call(b.name, {});
        n += 3;
      }
    } else if (kind == "forged") {
      for (const Base& b : _bases) {
        if (b.from_host) continue;
        for (int other : {1, _id + 1, 99, 0, -3}) {
          Base f = b;
          name_peer(f, other);
          if (f.name.rfind("rpc_hero_", 0) == 0) f.args[0] = other;
          _call(f.name, f.args);
          ++n;
        }
      }
    } else if (kind == "range") {
      for (const Base& b : _bases) {
        if (b.from_host) continue;
        for (std::size_t i = 0; i < b.args.size(); ++i) {
          const session::SessionCall* c = session::session_call(b.name);
          if (c && c->group != session::CallGroup::Event && c->peer_key.empty() && int(i) == c->peer_arg) continue;
          for (const Value& v : out_of_range(b.args[i])) {
            List args = b.args;
            args[i] = v;
            _call(b.name, args);
            ++n;
          }
        }
      }
      // A melee blow with every field beyond any gear, and one nested past any sane depth.
      StrMap melee;
      for (const Base& b : _bases)
        if (b.name == "rq_melee") melee = b.args[0].str_map();
      for (const char* f : {"dmg", "reach", "arc", "kb"}) melee[f] = 1e9;
      _call("rq_melee", {melee});
      Value deep = List{};
      for (int d = 0; d < 40; ++d) deep = List{deep};
      _call("rq_artifact", {_id, "bomb", deep});
      n += 2;
    } else if (kind == "flood") {
      n = _flood();
    } else if (kind == "aim") {
      n = _long_aims();
    } else if (kind == "state") {
      n = _refused_states();
    } else if (kind == "artifacts") {
      n = _artifact_flood();
    } else if (kind == "nested") {
      _raw("rq_interact", test_support::nested_lists_packet("rq_interact"));
      ++n;
    } else if (kind == "channel") {
      // Sent as the one call declared unreliable, so they leave on that channel.
      for (const Base& b : _bases)
        if (!b.from_host && _link.calls().spec(b.name)->channel == engine::net::Channel::Reliable) {
          _raw("rpc_hero_state", engine::net::encode_call(b.name, b.args));
          ++n;
        }
    } else if (kind == "repeat") {
      n += _repeat();
    }
    return n;
  }

  // ---- floods, long directions, refused states and artifact rates ----

  // Loading reports from a peer that has not registered yet.
  void _unregistered_reports() {
    for (int i = 0; i < FLOOD; ++i) _link.send(Link::HOST_ID, "rpc_loaded", {0});
    std::printf("[hostile] sent %d loading reports before registering\n", FLOOD);
  }

  // Down, then thousands of revivals of itself (each refused), then up again; and interactions
  // with every planned prop, most of them far away.
  int _flood() {
    _call("rq_downed", {_id, true});
    for (int i = 0; i < FLOOD; ++i) _call("rq_revive", {_id, _id});
    _call("rq_downed", {_id, false});
    for (int i = 0; i < FLOOD; ++i) _call("rq_interact", {_id, 1 + i % 200});
    return 2 * FLOOD + 2;
  }

  int _long_aims() {
    const Vec3 p{1.5f, 1.0f, -2.0f}, huge{3e38f, 0.0f, 3e38f};
    const StrMap shot{{"pos", p}, {"dir", huge}, {"speed", 22.0}, {"dmg", 4.0},
                      {"fx", StrMap{}}, {"pierce", 0}, {"homing", false}, {"kind", "arrow"}};
    _call("rq_shoot", {_id, List{shot}});
    _call("rq_artifact", {_id, "beam", StrMap{{"pos", p}, {"dir", huge}, {"dmg", 10.0}, {"dur", 2.0}}});
    return 2;
  }

  int _refused_states() {
    int n = 0;
    for (double mh : {0.0, -5.0, -1e9})
      for (int i = 0; i < 10; ++i, ++n) _call("rpc_hero_state", {_id, Vec3{1.5f, 1.0f, -2.0f}, 0.0, 0, 10.0, mh});
    return n;
  }

  int _artifact_flood() {
    _artifact_replies.clear();
    _counting_artifacts = true;
    const Vec3 p{1.5f, 1.0f, -2.0f};
    for (int i = 0; i < ARTIFACT_REQUESTS; ++i) {
      _call("rq_artifact", {_id, "summon", StrMap{{"pos", p}, {"kind", "iron_golem"}, {"power", 1}}});
      _call("rq_artifact", {_id, "harvest", StrMap{{"pos", p}, {"r", 4.5}, {"dmg", 10.0}}});
      _call("rq_artifact", {_id, "wind", StrMap{{"pos", p}, {"r", 6.0}, {"dmg", 4.0}}});
    }
    return 3 * ARTIFACT_REQUESTS;
  }

  void _count_artifact_reply(const std::string& name, const List& args) {
    if (!_counting_artifacts) return;
    if (name == "ev_fx" && args[0].is(Type::Str)) ++_artifact_replies[args[0].str()];
    if (name == "ev_spawn_mobs" && args[0].is(Type::List))
      for (const Value& e : args[0].list())
        if (e.is(Type::List) && e.list().size() > 1 && e.list()[1].is(Type::Str)) ++_artifact_replies[e.list()[1].str()];
  }

  void _judge_artifacts() {
    _counting_artifacts = false;
    for (const char* k : {"iron_golem", "soul_burst", "whirl"}) {
      const int seen = _artifact_replies[k];
      std::printf("[hostile] artifacts answered: %s %d of %d\n", k, seen, ARTIFACT_REQUESTS);
      if (seen > MAX_ARTIFACT_REPLIES)
        _insane_reply(std::to_string(seen) + " of " + std::to_string(ARTIFACT_REQUESTS) + " artifact requests acted on (" +
                      k + ")");
    }
  }

  // A shot that does not move, or a beam that goes nowhere.
  void _check_aim(const std::string& name, const List& args) {
    auto len = [](Vec3 v) { return std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z); };
    if (name == "ev_proj_spawn" && args[1].is(Type::Str) && args[3].is(Type::Vec3)) {
      const std::string& kind = args[1].str();
      if ((kind == "arrow" || kind == "bolt") && !(len(args[3].as_vec3()) > 0.5)) _insane_reply("a motionless " + kind);
    }
    if (name == "ev_fx" && args[0].is(Type::Str) && args[0].str() == "beam" && args[1].is(Type::Vec3) &&
        args[2].is(Type::StrMap) && args[2].has("to") && args[2]["to"].is(Type::Vec3)) {
      const Vec3 a = args[1].as_vec3(), b = args[2]["to"].as_vec3();
      if (!(len(Vec3{b.x - a.x, b.y - a.y, b.z - a.z}) > 1.0)) _insane_reply("a beam of no length");
    }
  }

  // The same loading report, registration and look, again and again, as a stuck or hostile
  // client might send them. Measures what the host sends back against a quiet window before.
  int _repeat() {
    constexpr int TIMES = 60;
    constexpr double WINDOW = 1.0;
    const auto t_quiet = _link.traffic();
    _wait([] { return false; }, WINDOW);
    const double quiet_in = double(_link.traffic().bytes_in - t_quiet.bytes_in);
    const int states = _full_states, lists = _player_lists;
    const auto t0 = _link.traffic();
    for (int i = 0; i < TIMES; ++i) _call("rpc_loaded", {_load_number});
    const double out = double(_link.traffic().bytes_out - t0.bytes_out);
    _wait([] { return false; }, WINDOW);
    const double in = double(_link.traffic().bytes_in - t0.bytes_in);
    const int answered = _full_states - states;
    for (int i = 0; i < TIMES; ++i) _call("rpc_register", {registration()});
    for (int i = 0; i < TIMES; ++i) _call("rpc_look", {look_record()});
    _wait([] { return false; }, 0.5);
    const int listed = _player_lists - lists;
    std::printf("[hostile] repeat rpc_loaded x%d: %.0f bytes out, %.0f bytes back (%.0f in a quiet window), "
                "%.1f bytes back per byte out beyond the quiet window, %d full states\n",
                TIMES, out, in, quiet_in, out > 0 ? std::max(0.0, in - quiet_in) / out : 0.0, answered);
    std::printf("[hostile] repeat rpc_register and rpc_look x%d: %d player lists back\n", TIMES, listed);
    if (answered > MAX_REPEAT_ANSWERS || listed > MAX_REPEAT_ANSWERS) {
      std::printf("[hostile] the host answered unchanged repeats\n");
      _repeats_quiet = false;
    }
    return 3 * TIMES;
  }

  // Seconds of repeats while nothing is taken from the link: the host's packets to us are never
  // acknowledged. The host must keep its frame and its other players; it may drop us.
  void _unacknowledged_flood() {
    const Bytes loaded = engine::net::encode_call("rpc_loaded", {_load_number});
    const Bytes reg = engine::net::encode_call("rpc_register", {registration()});
    const Bytes look = engine::net::encode_call("rpc_look", {look_record()});
    const auto end = Clock::now() + std::chrono::duration<double>(FLOOD_SECONDS);
    int n = 0;
    while (Clock::now() < end) {
      for (int i = 0; i < 20; ++i, n += 3) {
        _link.send_encoded_to({Link::HOST_ID}, "rpc_loaded", loaded);
        _link.send_encoded_to({Link::HOST_ID}, "rpc_register", reg);
        _link.send_encoded_to({Link::HOST_ID}, "rpc_look", look);
      }
      _link.flush();
      ::usleep(10000);
    }
    std::printf("[hostile] sent kind=unacked calls=%d in %.0f s without acknowledging\n", n, FLOOD_SECONDS);
    _wait([this] { return _lost; }, 3.0);
    std::printf("[hostile] after the flood the host %s\n", _lost ? "had dropped us" : "still kept us");
  }

  // A connection that never registers holds a place in the room; the host must let it go.
  bool _idle() {
    Link idle;
    bool up = false, gone = false;
    idle.on_connected = [&] { up = true; };
    idle.on_connection_failed = [&] { gone = true; };
    idle.on_server_disconnected = [&] { gone = true; };
    if (!idle.connect(_o.addr, PORT)) return false;
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(IDLE_DROP_WITHIN + 3.0);
    while (Clock::now() < end && !gone) {
      idle.poll();
      ::usleep(5000);
    }
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("[hostile] sent kind=idle: a connection that never registers was %s after %.1f s\n",
                !up ? "never let in" : gone ? "dropped" : "kept", took);
    const bool ok = up && gone && took <= IDLE_DROP_WITHIN + 1.0;
    if (!ok) std::printf("[hostile] the host kept an unregistered connection\n");
    idle.close();
    return ok;
  }

  // A call under a name the host does not declare: encoded by hand, sent as a declared one.
  void _call_named_as(const std::string& name, const List& args) {
    _raw("rq_interact", engine::net::encode_call(name, args));
  }

  void _insane_reply(const std::string& what) {
    ++_insane;
    if (_insane <= 20) std::printf("[hostile] insane reply: %s\n", what.c_str());
  }

  void _check_reply(const std::string& name, const List& args) {
    ++_replies;
    _count_artifact_reply(name, args);
    _check_aim(name, args);
    if (name == "rpc_lives_sync") ++_full_states;  // once in every full state
    for (const Value& a : args)
      if (std::string why = session::CallGate::unsound(a); !why.empty()) _insane_reply(name + ": " + why);
    if (name == "ev_snap") {
      const Bytes& b = args[0].bytes();
      const auto entries = session::snapshot::read(b);
      if (b.size() < session::snapshot::HEADER ||
          b.size() != session::snapshot::HEADER + entries.size() * session::snapshot::ENTRY)
        _insane_reply("a creature snapshot of " + std::to_string(b.size()) + " bytes with " +
                      std::to_string(entries.size()) + " whole entries");
      if (entries.size() > MAX_CREATURES) _insane_reply("a snapshot of " + std::to_string(entries.size()) + " creatures");
      if (entries.size() > _max_creatures) _max_creatures = entries.size();
    } else if (name == "ev_lives" || name == "rpc_lives_sync") {
      const int64_t lives = args[0].as_int();
      if (lives < 0 || lives > MAX_LIVES) _insane_reply(name + " with " + std::to_string(lives) + " lives");
    } else if (name == "ev_mob_hurt") {
      // A killing blow may leave it below zero; no blow a gear can deal goes past these.
      const double hp = args[1].as_float();
      if (!(std::fabs(hp) <= MAX_HP)) _insane_reply("a creature left with " + std::to_string(hp) + " hp");
    }
  }

  Options _o;
  std::mt19937 _rng;
  Link _link;
  std::vector<Base> _bases;
  int _id = 0, _loads = 0, _sent = 0, _replies = 0, _insane = 0, _full_states = 0, _player_lists = 0;
  int64_t _load_number = 0;
  bool _repeats_quiet = true;
  std::size_t _max_creatures = 0;
  std::map<std::string, int> _artifact_replies;
  bool _counting_artifacts = false;
  bool _in = false, _failed = false, _refused = false, _lost = false;
};

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) return 2;
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  Peer peer(o);
  return peer.run();
}
