// JoinWatch: time-out and result of a pending join.
#include "ui/title/join_watch.h"

#include "core/net/net.h"
#include "core/profile/profile.h"
#include "ui/panels/coop_rules.h"

namespace ui {

JoinWatch::JoinWatch(core::net::Net* net, core::Profile* profile) : Node("JoinWatch"), _net(net), _profile(profile) {
  set_pause_mode(engine::PauseMode::ALWAYS);
  if (_net) _net->join_result.connect(this, [this](bool ok, std::string msg) { result(ok, msg); });
}

void JoinWatch::arm(const std::string& address) {
  _timer = coop::JOIN_TIMEOUT;
  _address = coop::trim(address);
}

void JoinWatch::_fail(const std::string& message) {
  if (on_failed) on_failed(message);
}

void JoinWatch::result(bool ok, const std::string& message) {
  _timer = -1.0;
  if (ok) {
    if (!_address.empty() && _profile) _profile->set_setting("last_ip", _address);
    _address.clear();
    return;
  }
  _address.clear();
  _fail(message);
}

void JoinWatch::process(double dt) {
  if (_timer <= 0.0) return;
  _timer -= dt;
  if (_timer > 0.0) return;
  _timer = -1.0;
  // A transport that connected in time is left to finish or fail through the join result.
  if (!_net || !_net->is_online() || _net->is_connected()) return;
  _net->close();
  _address.clear();
  _fail(coop::MSG_TIMED_OUT);
}

}  // namespace ui
