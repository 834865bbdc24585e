// The `Net` service: the co-op session link of up to three devices and the LAN room finder.
// One device hosts (peer 1); the others join by address. Net owns the transport, the registry
// of players, the session calls (register, reject, players, load, loaded, look) and the events
// that tell Game and the co-op panel what happened. Without a room this device runs on the
// offline link as peer 1 and host, so every host-side step of the play session runs locally.
//
// The game's side is reached through NetGame (load a level, is a session running, send a
// client the full state, show a toast) and the local player through `local_player`, so Net
// needs neither Game nor Profile. The play session declares and sends its own calls on link().
// Everything runs on the main thread from process(dt), called once per frame.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/net/lan_discovery.h"
#include "core/net/player_info.h"
#include "engine/color.h"
#include "engine/net/link.h"
#include "engine/net/local_net.h"
#include "engine/signal.h"

namespace core::net {

inline constexpr const char* MSG_NO_CLIENT = "연결할 수 없어요";
inline constexpr const char* MSG_CONNECT_FAILED = "방에 연결하지 못했어요";
inline constexpr const char* MSG_ROOM_FULL = "방이 가득 찼어요 (최대 %d명)";
inline constexpr const char* MSG_HOST_LEFT = "방장이 게임을 나갔어요";
inline constexpr const char* UNNAMED_FRIEND = "친구";

// A level load as the host sends it. `number` counts the host's loads, so that a client's
// loading-done report names the load it answers.
struct LevelLoad {
  std::string kind;     // "camp", "mission" or "arena"
  std::string mission;  // launch id, "" for the camp
  int64_t seed = 0;
  int diff = 1;
  int number = 0;
  bool operator==(const LevelLoad&) const = default;
};

// What Net needs of the local player: the profile's name, skin and equipped item ids.
struct LocalPlayer {
  std::string name;
  int skin = 0;
  std::string melee, ranged, armor;
};

// What Net asks of the game flow and the play session; unset hooks do nothing.
struct NetGame {
  std::function<void(const std::string& kind, const std::string& mission, int64_t seed, int diff)> load_level;
  std::function<bool()> has_session;
  std::function<void(int peer)> send_full_state;
  std::function<void(const std::string& text, engine::Color colour)> toast;
};

class Net {
 public:
  static constexpr uint16_t PORT = 24680;
  static constexpr int MAX_PLAYERS = core::net::MAX_PLAYERS;

  struct Options {
    uint16_t port = PORT;
    std::size_t transport_room = MAX_PLAYERS - 1;  // clients the server endpoint admits
    engine::net::Link::Timeouts timeouts;
    // Tests: host and join over this in-process network instead of UDP (the address is ignored).
    engine::net::LocalNet* local = nullptr;
    // Host: a connection that has not registered this long after it came is let go, so that
    // idle connections cannot keep the room's places from real joiners.
    double register_within_s = 10.0;
    // Joiner: welcomed by the host but neither sent a level nor refused this long: give up.
    double answer_within_s = 10.0;
    // Host: a repeated loading report for the load a peer is ready for is answered (with the
    // whole state again) at most this often.
    double repeat_answer_every_s = 5.0;
  };

  Net();
  explicit Net(Options options);
  ~Net();
  Net(const Net&) = delete;
  Net& operator=(const Net&) = delete;

  // --- session state ---
  std::map<int, PlayerInfo> players;   // the registry; on a client, the host's last broadcast
  bool online = false;
  std::optional<LevelLoad> cur_level;  // the last load sent or received
  std::map<int, bool> ready_peers;     // host: clients whose level has loaded since the last load

  engine::Signal<> players_changed;
  engine::Signal<bool, std::string> join_result;
  engine::Signal<std::string> disconnected;
  engine::Signal<>& rooms_updated;  // the discovery's signal

  std::function<LocalPlayer()> local_player;
  NetGame game;
  LookRules rules = LookRules::standard();

  bool is_online() const { return online; }
  // Client: connected to the host. Host: the room is open.
  bool is_connected() const { return _link.connected(); }
  bool is_host() const { return _link.is_server(); }  // the offline link counts as host
  int unique_id() const { return _link.unique_id(); }
  PlayerInfo my_info(int slot = 0) const;

  void close();
  void start_solo();
  bool host();
  void join(const std::string& address);
  void broadcast_load(const std::string& kind, const std::string& mission, int64_t seed, int diff);
  void notify_loaded();
  void update_look(const HeroLook& look);

  // --- discovery ---
  std::map<std::string, LanDiscovery::Room>& rooms() { return _disc.rooms; }
  bool scanning() const { return _disc.scanning; }
  void start_scan() { _disc.start_scan(hosting()); }
  void stop_scan() { _disc.stop_scan(hosting()); }
  std::vector<std::string> lan_ips() const { return _disc.lan_ips(); }
  std::string local_ip() const { return _disc.local_ip(); }
  LanDiscovery& discovery() { return _disc; }
  // Online, with a server endpoint that is up.
  bool hosting() const { return online && _link.mode() == engine::net::Link::Mode::Server; }

  // Per frame: deliver the transport's events and calls, let go of connections that never
  // registered, then run discovery.
  void process(double dt);
  // Per frame, after the frame's sends: puts them on the wire together.
  void flush() { _link.flush(); }

  // The transport, for the play session's own calls (declare them with register_call).
  engine::net::Link& link() { return _link; }

 private:
  void _declare_calls();
  void _connect_transport_events();
  void _send_players();
  engine::net::Value _registry_value() const;
  std::string _host_name() const;
  void _toast(const std::string& fmt, const std::string& name, engine::Color colour);

  void rpc_register(int sender, const engine::net::List& args);
  void rpc_reject(int sender, const engine::net::List& args);
  void rpc_players(int sender, const engine::net::List& args);
  void rpc_load(int sender, const engine::net::List& args);
  void rpc_loaded(int sender, const engine::net::List& args);
  void rpc_look(int sender, const engine::net::List& args);

  void _drop_unregistered();
  void _give_up_unanswered();

  using Clock = std::chrono::steady_clock;
  Options _options;
  engine::net::Link _link;
  LanDiscovery _disc;
  int _load_number = 0;
  std::map<int, Clock::time_point> _connected_at;  // host: when each connection came
  std::map<int, Clock::time_point> _answered_at;   // host: the last full state for a loading report
  std::optional<Clock::time_point> _welcomed_at;   // joiner: welcomed, not yet sent a level
};

}  // namespace core::net
