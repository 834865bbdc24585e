// The device safety step: on phones and tablets, the first start picks a quality for the device,
// and a start after an abnormal end lowers the graphics one notch (quality to low, then safe
// mode). A pure plan so the rules can be checked on their own; Game applies it to the profile.
#pragma once
#include <optional>
#include <string>

namespace core::game {

struct SafetyInput {
  bool mobile = false;
  bool has_auto_q = false;  // the profile has met this device before
  bool low_end = false;
  bool crash_report = false;  // the previous run ended abnormally
  int quality = 1;
  bool safe = false;
};

struct SafetyPlan {
  bool set_auto_q = false;
  std::optional<int> quality;  // new quality, when it changes
  bool set_safe = false;
  std::string message;  // shown on the title with the crash report; "" when nothing changed
  bool operator==(const SafetyPlan&) const = default;
};

SafetyPlan plan_safety(const SafetyInput& in);

}  // namespace core::game
