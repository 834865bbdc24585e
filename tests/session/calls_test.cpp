// The session call catalogue and its gate, alone: every call declared once with its channel and
// sender rule, an honest example of each admitted on the device it is meant for, and the same
// examples refused when they come from the wrong side, too short, or before the session is built.
#include "session/calls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "session/call_gate.h"
#include "support/session_call_examples.h"

using session::CallGate;
using session::CallGroup;
using session::SessionCall;

namespace {
CallGate::Role host_role() {
  CallGate::Role r;
  r.built = true;
  r.is_host = true;
  r.my_id = 1;
  r.is_ready = [](int peer) { return peer == 2; };
  return r;
}
CallGate::Role client_role() {
  CallGate::Role r;
  r.built = true;
  r.is_host = false;
  r.my_id = 2;
  return r;
}
}  // namespace

TEST(SessionCalls, CatalogueDeclaresEachCallOnce) {
  const auto& calls = session::session_calls();
  EXPECT_EQ(calls.size(), 37u);
  std::set<std::string> names;
  for (const SessionCall& c : calls) {
    SCOPED_TRACE(c.spec.name);
    EXPECT_TRUE(names.insert(c.spec.name).second);
    EXPECT_EQ(session::session_call(c.spec.name), &c);
    const bool unreliable = c.spec.channel == engine::net::Channel::Unreliable;
    EXPECT_EQ(unreliable, c.spec.name == "rpc_hero_state" || c.spec.name == "ev_snap");
    EXPECT_EQ(c.spec.host_only, c.group == CallGroup::Event);
    EXPECT_EQ(c.group == CallGroup::Request, c.spec.name.rfind("rq_", 0) == 0);
    EXPECT_EQ(c.group == CallGroup::HeroMessage, c.spec.name.rfind("rpc_hero_", 0) == 0);
    const bool not_local = c.spec.name == "rpc_hero_state" || c.spec.name == "rpc_hero_fx" || c.spec.name == "ev_snap";
    EXPECT_EQ(c.spec.call_local, !not_local);
  }
  EXPECT_EQ(session::session_call("rpc_register"), nullptr);  // the co-op link's own calls are not here
}

TEST(SessionCalls, HonestCallsPassFromTheRightSideOnly) {
  CallGate gate;
  const auto examples = test_support::session_call_examples();
  ASSERT_EQ(examples.size(), session::session_calls().size());
  for (const auto& ex : examples) {
    SCOPED_TRACE(ex.name);
    const SessionCall* c = session::session_call(ex.name);
    ASSERT_NE(c, nullptr);
    if (ex.from_host) {
      EXPECT_EQ(gate.refusal(*c, 1, ex.args, client_role()), "");
      EXPECT_EQ(gate.refusal(*c, 1, ex.args, host_role()), "");      // the host's own direct call
      EXPECT_NE(gate.refusal(*c, 2, ex.args, host_role()), "");      // a client cannot send events
      EXPECT_NE(gate.refusal(*c, 3, ex.args, client_role()), "");
    } else {
      EXPECT_EQ(gate.refusal(*c, 2, ex.args, host_role()), "");
      EXPECT_NE(gate.refusal(*c, 3, ex.args, host_role()), "");      // names another peer
      if (c->group == CallGroup::Request) {
        EXPECT_NE(gate.refusal(*c, 2, ex.args, client_role()), "");  // requests do nothing on a client
        auto unready = host_role();
        unready.is_ready = [](int) { return false; };
        EXPECT_NE(gate.refusal(*c, 2, ex.args, unready), "");       // from the last level
      } else {
        EXPECT_EQ(gate.refusal(*c, 1, ex.args, client_role()), "");  // relayed by the host
      }
    }
    auto unbuilt = host_role();
    unbuilt.built = false;
    EXPECT_NE(gate.refusal(*c, ex.from_host ? 1 : 2, ex.args, unbuilt), "");
    // One argument short of what the declaration requires is refused.
    const std::size_t need = c->spec.min_args ? c->spec.min_args : c->spec.args.size();
    engine::net::List shorter(ex.args.begin(), ex.args.begin() + std::ptrdiff_t(need - 1));
    EXPECT_NE(gate.refusal(*c, ex.from_host ? 1 : 2, shorter, ex.from_host ? client_role() : host_role()), "");
  }
}

TEST(SessionCalls, NumbersMustBeFiniteAndSizesBounded) {
  using namespace engine::net;
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    Value v;
    bool sound;
  };
  const Case cases[] = {
      {"a plain record", StrMap{{"a", 1.0}, {"b", List{1, Vec3{1, 2, 3}}}}, true},
      {"an infinite number deep inside", StrMap{{"a", List{List{inf}}}}, false},
      {"a NaN vector", Vec3{0, std::nanf(""), 0}, false},
      {"a NaN 2-vector in a map", IntMap{{int64_t(1), Value(Vec2{std::nanf(""), 0})}}, false},
      {"a long text", std::string(CallGate::MAX_TEXT + 1, 'a'), false},
      {"a long key", StrMap{{std::string(CallGate::MAX_TEXT + 1, 'k'), 1}}, false},
      {"a long list", List(CallGate::MAX_ITEMS + 1, Value(1)), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CallGate::unsound(c.v).empty(), c.sound);
  }
}
