// A test hub of one to three complete headless play sessions in one process: device 0 hosts
// (peer 1), devices 1 and 2 join (peers 2 and 3). Their Nets talk over an in-process network
// that carries every call as the bytes the codec makes (reliable in order; unreliable with the
// seeded drops and reordering a test asks for), and each device runs its own scene tree with its
// World, stepped in lock step at the frame time the test chooses.
//
// The hub plays the game flow's part: it builds a World for every level load a device receives
// and reports loading done, unless the test holds that device "loading"; it adds and removes
// heroes as the player registry changes. Clients may also join later (Options::late, join).
// Tests use it with REQUIRE_PRIVATE_NETNS().
#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game/session.h"
#include "core/net/net.h"
#include "engine/net/local_net.h"
#include "engine/scene_tree.h"
#include "session/world.h"

namespace test_support {

class SessionHub {
 public:
  struct Options {
    int players = 1;
    double dt = 1.0 / 60.0;
    core::game::LoadRequest level{"camp", "", 7, 1};
    engine::net::LocalNet::Options link{};
    // An overlay for each World a device builds; none when unset.
    std::function<std::unique_ptr<session::HudNode>(int device)> make_hud;
    // The sound service each World a device builds plays through; none when unset.
    std::function<core::audio::Sfx*(int device)> sfx;
    // The last `late` clients are not joined by start(); join(i) brings each in later.
    int late = 0;
    // Reshapes every device's generated level and mission record alike (WorldContext::shape_level).
    std::function<void(session::World&)> shape_level;
    // A device's profile (owned by the test); the World's own blank profile when unset or null.
    std::function<core::Profile*(int device)> profile;
    std::function<void(int device, int ms)> vibrate;  // a device's vibration; none when unset
  };

  struct Device {
    std::unique_ptr<core::net::Net> net;
    std::unique_ptr<engine::SceneTree> tree;
    session::World* world = nullptr;
    bool hold_loaded = false;  // builds its level but does not report it loaded
    bool load_pending = false;
    int loads = 0;
  };

  explicit SessionHub(Options options) : opt(options), wire(options.link) {
    const int n = std::clamp(options.players, 1, 3);
    for (int i = 0; i < n; ++i) _add_device(i);
  }
  ~SessionHub() {
    // Worlds go before the Nets they registered their calls on.
    for (auto& d : devices) d.tree.reset();
  }

  // Opens the room, loads the level everywhere and joins the clients one after another, each
  // to the point where it is ready on the host (or holding). False when that did not happen.
  bool start() {
    Device& host = devices[0];
    if (!host.net->host()) return false;
    host.net->broadcast_load(opt.level.kind, opt.level.mission, opt.level.seed, opt.level.diff);
    for (std::size_t i = 1; i + std::size_t(std::max(opt.late, 0)) < devices.size(); ++i)
      if (!join(int(i))) return false;
    return host.world != nullptr;
  }

  // Joins client device i to the room, to the point where it is ready on the host (or holding).
  bool join(int i) {
    Device& d = devices[std::size_t(i)];
    d.net->join("in-process");
    return run_until([&] { return d.world && (d.hold_loaded || devices[0].net->ready_peers.count(peer(i))); });
  }

  // One lock-step frame: every device polls its link, then steps its tree, host first.
  void step(int frames = 1) {
    for (int f = 0; f < frames; ++f)
      for (auto& d : devices) {
        d.net->process(opt.dt);
        d.tree->step(opt.dt);
      }
  }

  template <class F>
  bool run_until(F&& done, int max_frames = 120) {
    for (int f = 0; f < max_frames; ++f) {
      if (done()) return true;
      step();
    }
    return done();
  }

  // A device held loading reports now.
  void release(int i) {
    Device& d = devices[std::size_t(i)];
    d.hold_loaded = false;
    if (d.load_pending) {
      d.load_pending = false;
      d.net->notify_loaded();
    }
  }

  session::World& world(int i) { return *devices[std::size_t(i)].world; }
  core::net::Net& net(int i) { return *devices[std::size_t(i)].net; }
  static int peer(int i) { return i + 1; }

  Options opt;
  engine::net::LocalNet wire;
  std::vector<Device> devices;

 private:
  void _add_device(int i) {
    devices.emplace_back();
    Device& d = devices.back();
    core::net::Net::Options o;
    o.local = &wire;
    d.net = std::make_unique<core::net::Net>(o);
    d.tree = std::make_unique<engine::SceneTree>();
    static const char* names[] = {"라별", "둘", "셋"};
    const std::string name = names[i];
    d.net->local_player = [name] { return core::net::LocalPlayer{name, 0, "", "", ""}; };
    d.net->game.has_session = [this, i] { return devices[std::size_t(i)].world != nullptr; };
    d.net->game.send_full_state = [this, i](int p) {
      if (auto* w = devices[std::size_t(i)].world) w->send_full_state(p);
    };
    d.net->game.load_level = [this, i](const std::string& kind, const std::string& mission, int64_t seed, int diff) {
      _load(i, {kind, mission, seed, diff});
    };
    d.net->players_changed.connect(d.tree->root(), [this, i] { _players_changed(i); });
  }

  void _load(int i, const core::game::LoadRequest& r) {
    Device& d = devices[std::size_t(i)];
    if (d.world) {
      d.tree->root()->remove_child(d.world);
      d.world = nullptr;
    }
    session::WorldContext ctx;
    ctx.net = d.net.get();
    if (opt.profile) ctx.profile = opt.profile(i);
    if (opt.sfx) ctx.sfx = opt.sfx(i);
    if (opt.vibrate) ctx.vibrate = [this, i](int ms) { opt.vibrate(i, ms); };
    if (opt.make_hud) ctx.make_hud = [this, i](session::World&) { return opt.make_hud(i); };
    ctx.shape_level = opt.shape_level;
    auto w = std::make_unique<session::World>(ctx);
    w->set_pause_mode(engine::PauseMode::STOP);
    d.world = d.tree->root()->add_child(std::move(w));
    d.world->build(r);
    ++d.loads;
    if (d.hold_loaded) d.load_pending = true;
    else d.net->notify_loaded();
  }

  void _players_changed(int i) {
    Device& d = devices[std::size_t(i)];
    if (!d.world) return;
    for (const auto& [p, info] : d.net->players)
      if (!d.world->heroes.has(p)) d.world->add_hero(p);
    for (int p : d.world->hero_peers())
      if (!d.net->players.count(p)) d.world->remove_hero(p);
  }
};

}  // namespace test_support
