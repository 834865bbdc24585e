// JoinWatch: the title's watch over a pending co-op join. The co-op panel arms it when a join
// starts; it lives with the title rather than the panel, so a join left pending when the panel
// closes still ends: after 8 s without a connected transport the link is closed and the time-out
// text is told; on a join result the address of a success is saved as "last_ip". Failures go to
// `on_failed`, which the title points at the open co-op panel or at its own message line.
#pragma once
#include <functional>
#include <string>

#include "engine/node.h"

namespace core {
class Profile;
namespace net {
class Net;
}
}  // namespace core

namespace ui {

class JoinWatch : public engine::Node {
 public:
  JoinWatch(core::net::Net* net, core::Profile* profile);

  // A join of `address` starts now: 8 s on the clock, the trimmed address remembered.
  void arm(const std::string& address);
  bool pending() const { return _timer > 0.0; }
  double timer() const { return _timer; }
  const std::string& address() const { return _address; }

  // What Net reported of the join (connected to Net's join_result by the constructor).
  void result(bool ok, const std::string& message);
  void process(double dt) override;

  std::function<void(const std::string& message)> on_failed;

 private:
  void _fail(const std::string& message);
  core::net::Net* _net;
  core::Profile* _profile;
  double _timer = -1.0;
  std::string _address;
};

}  // namespace ui
