// The co-op panel's small rules, apart from its widgets: the address check before a join, the
// address field's first text, and how a room from the network is shown.
#pragma once
#include <string>

#include "core/net/lan_discovery.h"

namespace ui::coop {

inline constexpr double JOIN_TIMEOUT = 8.0;

inline constexpr const char* MSG_INTRO = "같은 와이파이에 연결된 기기끼리 최대 3명이 함께 놀 수 있어요.";
inline constexpr const char* MSG_HOST_FAILED = "방을 만들 수 없어요. 와이파이를 확인해 주세요.";
inline constexpr const char* MSG_SEARCHING = "방을 찾는 중...";
inline constexpr const char* MSG_PICK_ROOM = "참가할 방을 누르세요";
inline constexpr const char* MSG_CHECK_ADDRESS = "주소를 확인해 주세요";
inline constexpr const char* MSG_CONNECTING = "연결하는 중...";
inline constexpr const char* MSG_TIMED_OUT = "연결이 안 돼요. 같은 와이파이인지, 방장 주소가 맞는지 확인해 주세요.";

// Surrounding spaces removed.
std::string trim(const std::string& s);
// The only check before a join: split at dots, exactly four parts (empty parts pass).
bool four_parts(const std::string& text);
// A dotted-decimal IPv4 address and nothing else (no host names: nothing is ever looked up).
bool numeric_ipv4(const std::string& text);
// The address field's first text: the last joined address, else the device's own /24 prefix
// ("192.168.0.") when its address has four parts, else nothing.
std::string address_prefill(const std::string& last_ip, const std::string& local_ip);
// "%s 의 방   (%d/%d명)".
std::string room_label(const core::net::LanDiscovery::Room& room);
// A room can be joined while it has room: n below max. A full room, or one whose numbers make
// no sense (max 0 or less, n above max), gets a disabled button.
bool room_open(const core::net::LanDiscovery::Room& room);

}  // namespace ui::coop
