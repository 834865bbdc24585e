// The co-op session link: endpoints, the player registry and the session calls.
#include "core/net/net.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "engine/log.h"
#include "engine/net/utf8.h"

namespace core::net {

using engine::net::Arg;
using engine::net::IntMap;
using engine::net::Link;
using engine::net::List;
using engine::net::StrMap;
using engine::net::Value;

namespace {
// Ties the link's connections to a registry of players and carries the session calls between host
// and joiners. process() polls the link, ends waits that ran too long, then runs discovery. A
// welcomed joiner sends rpc_register; the host answers with rpc_reject, or with the registry and
// the current load, if there is one. For the joiner, rpc_load is what completes the join; its
// rpc_loaded report then makes the host send the full state. host(), join() and start_solo() all
// begin with close(), so no state carries over from an earlier room.
constexpr std::size_t MAX_MESSAGE_CHARS = 80;
constexpr std::size_t MAX_LAUNCH_ID = 64;

std::string trim(const std::string& s) {
  const char* blanks = " \t\r\n";
  auto b = s.find_first_not_of(blanks);
  if (b == std::string::npos) return "";
  auto e = s.find_last_not_of(blanks);
  // Both ends are inclusive, hence the + 1: for " ab " b is 1 and e is 2, giving length 2.
  return s.substr(b, e - b + 1);
}

std::string room_full_message() {
  char buf[96];
  std::snprintf(buf, sizeof buf, MSG_ROOM_FULL, MAX_PLAYERS);
  return buf;
}
}  // namespace

Net::Net() : Net(Options{}) {}

Net::Net(Options options) : rooms_updated(_disc.rooms_updated), _options(options) {
  _link.set_timeouts(_options.timeouts);
  _declare_calls();
  _connect_transport_events();
}

Net::~Net() { close(); }

void Net::_declare_calls() {
  // Wraps a member function as a plain callable. The handlers index args by position, so each
  // signature below must match what its handler reads.
  auto bind = [this](void (Net::*fn)(int, const List&)) {
    return [this, fn](int sender, const List& args) { (this->*fn)(sender, args); };
  };
  _link.register_call({"rpc_register", {Arg::StrMap}}, bind(&Net::rpc_register));
  _link.register_call({"rpc_reject", {Arg::Str}, 0, true}, bind(&Net::rpc_reject));
  _link.register_call({"rpc_players", {Arg::Map}, 0, true, true}, bind(&Net::rpc_players));
  // kind, launch id, seed, difficulty, load number (older hosts may leave the number out).
  _link.register_call({"rpc_load", {Arg::Str, Arg::Str, Arg::Int, Arg::Int, Arg::Int}, 4, true, true},
                      bind(&Net::rpc_load));
  _link.register_call({"rpc_loaded", {Arg::Int}}, bind(&Net::rpc_loaded));
  _link.register_call({"rpc_look", {Arg::StrMap}, 0, false, true}, bind(&Net::rpc_look));
}

void Net::_connect_transport_events() {
  _link.on_peer_connected = [this](int id) { _connected_at[id] = Clock::now(); };
  // Timers and readiness are cleared for any connection, but only a registered player's leaving
  // changes the registry and shows a toast.
  _link.on_peer_disconnected = [this](int id) {
    ready_peers.erase(id);
    _connected_at.erase(id);
    _answered_at.erase(id);
    if (!hosting()) return;
    auto it = players.find(id);
    if (it == players.end()) return;
    std::string name = it->second.name.empty() ? UNNAMED_FRIEND : it->second.name;
    // The name is copied first because this erase ends the iterator, and the list is sent
    // afterwards so that it no longer holds the leaver.
    players.erase(it);
    _send_players();
    if (game.has_session && game.has_session()) _toast("%s 님이 나갔어요", name, engine::Color(1, 0.8f, 0.6f));
  };
  _link.on_connected = [this] {
    _welcomed_at = Clock::now();
    // The slot 0 sent here is only a filler; the host assigns the real one in rpc_register().
    _link.send(Link::HOST_ID, "rpc_register", {to_value(my_info(0))});
  };
  _link.on_connection_failed = [this] {
    engine::log_line("net", "the room did not take the connection (full, or nobody there)");
    // Closing comes before the signal, so a listener sees the offline state and a new attempt it
    // starts is not closed again here.
    close();
    join_result.emit(false, MSG_CONNECT_FAILED);
  };
  _link.on_server_disconnected = [this] {
    close();
    disconnected.emit(MSG_HOST_LEFT);
  };
}

PlayerInfo Net::my_info(int slot) const {
  // With no local_player hook the record has an empty name, skin 0 and no items. look.slot stays
  // -1, so it is left off the wire.
  LocalPlayer me = local_player ? local_player() : LocalPlayer{};
  PlayerInfo info;
  info.name = me.name;
  info.slot = slot;
  info.look.name = me.name;
  info.look.skin = me.skin;
  info.look.melee = me.melee;
  info.look.ranged = me.ranged;
  info.look.armor = me.armor;
  return info;
}

// Resets everything tied to one room but emits no signal; callers do that. _load_number is left
// alone, so load numbers keep rising across rooms.
void Net::close() {
  _disc.close();
  _link.close();
  online = false;
  players.clear();
  ready_peers.clear();
  _connected_at.clear();
  _answered_at.clear();
  _welcomed_at.reset();
  // A stale level must not be handed to the first joiner of the next room.
  cur_level.reset();
}

void Net::start_solo() {
  close();
  // The offline link counts as peer 1, so the solo player sits where host-side code looks for the
  // host.
  players[1] = my_info(0);
}

bool Net::host() {
  close();
  const bool open = _options.local ? _link.listen_local(*_options.local, _options.transport_room)
                                   : _link.listen(_options.port, _options.transport_room);
  // On failure the registry stays empty and online stays false, as close() left them.
  if (!open) return false;
  players[1] = my_info(0);
  online = true;
  if (!_options.local) _disc.open(LanDiscovery::DISC_HOST);  // an in-process room is never announced
  return true;
}

void Net::join(const std::string& address) {
  close();
  const bool started = _options.local ? _link.connect_local(*_options.local)
                                      : _link.connect(trim(address), _options.port);
  if (!started) {
    join_result.emit(false, MSG_NO_CLIENT);
    return;
  }
  // Means only that the attempt has started. The outcome comes later through join_result: true
  // from rpc_load(), false from a refusal, a failed connection or a timeout.
  online = true;
}

void Net::broadcast_load(const std::string& kind, const std::string& mission, int64_t seed, int diff) {
  if (!is_host()) {
    engine::log_line("net", "a client cannot start a level load for everybody");
    return;
  }
  // The number is raised before use, so the first load is 1 and never matches the 0 that a client
  // without a load reports.
  cur_level = LevelLoad{kind, mission, seed, diff, ++_load_number};
  // Every client must report again for the new load, and clearing _answered_at keeps its first
  // report from being taken for a repeat.
  ready_peers.clear();
  _answered_at.clear();
  _link.send(Link::EVERYONE, "rpc_load", {kind, mission, seed, diff, cur_level->number});
}

void Net::notify_loaded() {
  if (!online || _link.mode() != Link::Mode::Client || !_link.connected()) return;
  _link.send(Link::HOST_ID, "rpc_loaded", {cur_level ? cur_level->number : 0});
}

// A client's own registry is not changed here; its new look appears when the host's next player
// list arrives.
void Net::update_look(const HeroLook& look) {
  if (is_host()) {
    _link.send(_link.unique_id(), "rpc_look", {to_value(look)});  // runs here, on the host
  } else if (_link.connected()) {
    _link.send(Link::HOST_ID, "rpc_look", {to_value(look)});  // only the host applies it
  }
}

void Net::process(double dt) {
  // Polling comes first, so a registration or level that has already arrived is counted before the
  // two deadline checks.
  _link.poll();
  _drop_unregistered();
  _give_up_unanswered();
  if (_options.local) return;
  // Counted after the steps above, which can all change the registry, so the announcement carries
  // the current number.
  int count = int(players.size());
  _disc.update(dt, hosting(), _host_name(), count, MAX_PLAYERS);
}

void Net::_drop_unregistered() {
  if (!hosting() || _connected_at.empty()) return;
  const auto limit = std::chrono::duration<double>(_options.register_within_s);
  const auto now = Clock::now();
  // Ids are collected first because dropping a peer leads to on_peer_disconnected, which erases
  // from the map being walked here.
  std::vector<int> idle;
  for (const auto& [id, at] : _connected_at)
    if (!players.count(id) && now - at > limit) idle.push_back(id);
  for (int id : idle) {
    char why[96];
    std::snprintf(why, sizeof why, "it did not register within %g s", _options.register_within_s);
    _link.drop_peer(id, why);
  }
}

void Net::_give_up_unanswered() {
  // The wait runs from the host's welcome and is ended by rpc_load() or close(), so a joiner not
  // yet welcomed is not timed here.
  if (!_welcomed_at || _link.mode() != Link::Mode::Client) return;
  if (Clock::now() - *_welcomed_at <= std::chrono::duration<double>(_options.answer_within_s)) return;
  engine::log_f("net", "the host neither sent a level nor refused us within %g s; leaving the room",
                _options.answer_within_s);
  close();
  join_result.emit(false, MSG_CONNECT_FAILED);
}

std::string Net::_host_name() const {
  auto it = players.find(1);
  return it == players.end() || it->second.name.empty() ? "방" : it->second.name;
}

Value Net::_registry_value() const {
  IntMap m;
  for (const auto& [id, info] : players) m[id] = to_value(info);
  return m;
}

// Sends the whole registry rather than a change, so a client can simply replace its copy.
void Net::_send_players() { _link.send(Link::EVERYONE, "rpc_players", {_registry_value()}); }

void Net::_toast(const std::string& fmt, const std::string& name, engine::Color colour) {
  if (!game.toast) return;
  std::string text = fmt;
  auto at = text.find("%s");
  // A plain text replacement, not printf formatting, so a percent sign in a player's name stays
  // literal.
  if (at != std::string::npos) text.replace(at, 2, name);
  game.toast(text, colour);
}

// --- session calls ---

void Net::rpc_register(int sender, const List& args) {
  if (!hosting()) return;
  // The slot read from the peer is overwritten on both paths below, so a peer cannot choose its
  // own.
  PlayerInfo info = player_from_value(args[0], rules);
  auto known = players.find(sender);
  if (known != players.end()) {
    // A second registration from the same peer updates its record and keeps its slot (and its
    // look's); one that changes nothing sends nothing, however often it comes.
    info.slot = known->second.slot;
    info.look.slot = known->second.look.slot;
    if (info == known->second) return;
    known->second = info;
    _send_players();
    return;
  }
  // Checked after the known-peer case, so a registered player can still update its record in a
  // full room. The host counts too: with 3 places, the third client is refused.
  if (int(players.size()) >= MAX_PLAYERS) {
    _link.send(sender, "rpc_reject", {room_full_message()});
    return;
  }
  // Finds the lowest free slot. If clients hold 1 and 2 and the first leaves, the next joiner gets
  // 1. The break skips the ++slot, and the size check above keeps the result within the room.
  int slot = 1;
  for (bool taken = true; taken; ++slot) {
    taken = false;
    for (const auto& [id, p] : players)
      if (p.slot == slot) taken = true;
    if (!taken) break;
  }
  info.slot = slot;
  players[sender] = info;
  _send_players();
  if (game.has_session && game.has_session())
    _toast("%s 님이 들어왔어요!", info.name.empty() ? UNNAMED_FRIEND : info.name, engine::Color(0.7f, 1, 0.7f));
  // A late joiner gets the level already running. Before the first load nothing is sent, and the
  // joiner's answer timer keeps running until broadcast_load().
  if (cur_level)
    _link.send(sender, "rpc_load",
               {cur_level->kind, cur_level->mission, cur_level->seed, cur_level->diff, cur_level->number});
}

void Net::rpc_reject(int, const List& args) {
  if (is_host()) return;  // only a joiner is ever refused
  std::string message = engine::net::utf8_cut(args[0].str(), MAX_MESSAGE_CHARS);
  close();
  join_result.emit(false, message);
}

void Net::rpc_players(int, const List& args) {
  // Keys travel as integers; a registry keyed by texts ("2") is read the same way.
  std::map<int, PlayerInfo> next;
  auto add = [&](int64_t id, const Value& rec) {
    if (id <= 0 || id > INT32_MAX) return false;
    next[int(id)] = player_from_value(rec, rules);
    return true;
  };
  bool ok = true;
  if (args[0].is(engine::net::Type::IntMap)) {
    // add() stands before ok so that it runs for every entry, while one bad id is enough to spoil
    // the list.
    for (const auto& [id, rec] : args[0].int_map()) ok = add(id, rec) && ok;
  } else {
    for (const auto& [key, rec] : args[0].str_map()) {
      char* end = nullptr;
      long long id = std::strtoll(key.c_str(), &end, 10);
      // The number must use up the whole key: "2" passes, "2x" does not. A value too large for
      // strtoll saturates and is then refused by add().
      ok = (!key.empty() && end && *end == 0 && add(id, rec)) && ok;
    }
  }
  // All or nothing: a refused list leaves the current registry in place and emits no signal.
  if (!ok || int(next.size()) > MAX_PLAYERS) {
    _link.drops().drop("dropped a player list with bad ids or too many players");
    return;
  }
  players = std::move(next);
  players_changed.emit();
}

void Net::rpc_load(int, const List& args) {
  LevelLoad load;
  load.kind = args[0].str();
  load.mission = args[1].str();
  load.seed = args[2].as_int();
  // Out-of-range difficulties are pulled to the nearest end: 9 becomes 3 and -1 becomes 0.
  load.diff = int(std::clamp<int64_t>(args[3].as_int(), 0, 3));
  load.number = args.size() > 4 ? int(std::clamp<int64_t>(args[4].as_int(), 0, INT32_MAX)) : 0;
  // Checked before any state changes, so a dropped load neither replaces cur_level nor stops the
  // joiner's answer timer.
  if ((load.kind != "camp" && load.kind != "mission" && load.kind != "arena") ||
      load.mission.size() > MAX_LAUNCH_ID) {
    _link.drops().dropf("dropped a level load of kind \"%.16s\"", load.kind.c_str());
    return;
  }
  // Stored before the hooks run, so a notify_loaded() made from inside load_level already reports
  // this load's number.
  cur_level = load;
  _welcomed_at.reset();
  // Emitted for every load a client receives, not just the first, so listeners must accept
  // repeated successes.
  if (!is_host()) join_result.emit(true, "");
  if (game.load_level) game.load_level(load.kind, load.mission, load.seed, load.diff);
}

void Net::rpc_loaded(int sender, const List& args) {
  if (!hosting() || sender == Link::HOST_ID) return;
  if (!game.has_session || !game.has_session()) return;
  if (!players.count(sender)) {
    _link.drops().dropf("ignored a loading report from unregistered peer %d", sender);
    return;
  }
  // Only a report for the level now current counts; a late one from the last level does not.
  if (!cur_level || args[0].as_int() != cur_level->number) return;
  // A peer may repeat its report without limit; answering each with the whole state again would
  // let one peer fill the host's frame and link. A repeat is answered at most once in a while.
  const auto now = Clock::now();
  auto last = _answered_at.find(sender);
  // With the default 5 s, a report answered at 0 s makes a repeat at 3 s ignored and one at 6 s
  // answered. An ignored repeat does not restart the wait.
  if (ready_peers.count(sender) && last != _answered_at.end() &&
      now - last->second < std::chrono::duration<double>(_options.repeat_answer_every_s)) {
    _link.drops().drop("ignored a repeated loading report from peer " + std::to_string(sender));
    return;
  }
  _answered_at[sender] = now;
  // Set before the hook, so send_full_state already finds the peer marked ready.
  ready_peers[sender] = true;
  if (game.send_full_state) game.send_full_state(sender);
}

void Net::rpc_look(int sender, const List& args) {
  // The offline link passes this test too, so a solo player's look change also reaches the
  // registry.
  if (!is_host()) return;
  if (sender == 0) sender = Link::HOST_ID;
  auto it = players.find(sender);
  if (it == players.end()) return;
  HeroLook look = look_from_value(args[0], rules);
  look.slot = it->second.slot;  // a look never moves a hero to another slot
  // A look without a name keeps the registered one instead of blanking it.
  const std::string name = look.name.empty() ? it->second.name : look.name;
  if (look == it->second.look && name == it->second.name) return;  // nothing to tell anyone
  it->second.look = look;
  it->second.name = name;
  if (online) _send_players();
}

}  // namespace core::net
