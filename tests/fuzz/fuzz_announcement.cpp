// Fuzz target: any datagram on a discovery port, through the announcement parser and the room
// list of a scanner (and the probe check of a host). Never a crash; parsed rooms stay sane.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/net/discovery_packets.h"
#include "core/net/lan_discovery.h"
#include "core/net/player_info.h"
#include "engine/log.h"
#include "engine/net/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::set_log_sink([](std::string_view, void*) {}, nullptr), true);
  (void)quiet;
  std::string packet(reinterpret_cast<const char*>(data), size);
  if (auto a = core::net::parse_announcement(packet)) {
    if (a->n < 0 || a->n > 99 || a->max < 0 || a->max > 99) std::abort();
    if (!engine::net::valid_utf8(a->name) || engine::net::utf8_length(a->name) > core::net::MAX_NAME_CHARS) std::abort();
    if (a->name.find('|') != std::string::npos) std::abort();
    // What a host would send for this name must parse back to the same name.
    auto back = core::net::parse_announcement(core::net::announcement_packet(a->name, a->n, a->max));
    if (!back || back->name != a->name || back->n != a->n) std::abort();
  }
  static core::net::LanDiscovery disc;
  disc.scanning = true;
  disc.handle_packet({packet, "10.0.0.1", 24681}, false, "", 0, 3);
  disc.handle_packet({packet, "10.0.0.2", 24682}, true, "방", 1, 3);
  if (disc.rooms.size() > 1) std::abort();
  return 0;
}
