// A test device: a Net with recorded events and a fake game flow (a load "finishes" at once when
// asked), so tests can see what each device was told. Shared by the Net tests.
#pragma once
#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "core/net/net.h"

namespace core::net {
inline void PrintTo(const PlayerInfo& p, std::ostream* os) {
  *os << "{" << p.name << ", slot " << p.slot << ", look {" << p.look.name << ", " << p.look.skin << ", " << p.look.melee
      << ", " << p.look.ranged << ", " << p.look.armor << ", slot " << p.look.slot << "}}";
}
}  // namespace core::net

namespace net_test {

struct Load {
  std::string kind, mission;
  int64_t seed;
  int diff;
};

struct Device {
  core::net::Net net;
  std::string name;
  int skin = 0;
  bool session = false;              // what has_session answers
  std::vector<std::pair<bool, std::string>> join_results;
  std::vector<std::string> disconnects, toasts;
  std::vector<Load> loads;
  std::vector<int> full_states;
  int players_changed = 0;

  explicit Device(std::string n, core::net::Net::Options opt = {}) : net(opt), name(std::move(n)) {
    net.rules.fits = [](const std::string& id, const std::string&) { return id == "sword" || id == "bow"; };
    net.local_player = [this] { return core::net::LocalPlayer{name, skin, "sword", "bow", ""}; };
    net.game.load_level = [this](const std::string& k, const std::string& m, int64_t s, int d) {
      loads.push_back({k, m, s, d});
      session = true;
    };
    net.game.has_session = [this] { return session; };
    net.game.send_full_state = [this](int peer) { full_states.push_back(peer); };
    net.game.toast = [this](const std::string& text, engine::Color) { toasts.push_back(text); };
    net.join_result.connect([this](bool ok, std::string msg) { join_results.emplace_back(ok, msg); });
    net.disconnected.connect([this](std::string msg) { disconnects.push_back(msg); });
    net.players_changed.connect([this] { ++players_changed; });
  }
};

// Runs every device's frame until the condition holds or the time is up.
inline bool pump(std::vector<Device*> devs, const std::function<bool()>& done, int timeout_ms = 3000) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (std::chrono::steady_clock::now() < end) {
    for (Device* d : devs) d->net.process(0.001);
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}
inline void settle(std::vector<Device*> devs, int ms = 100) {
  pump(devs, [] { return false; }, ms);
}

}  // namespace net_test
