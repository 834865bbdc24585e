// The device safety step's rules.
#include "core/game/safety_step.h"

namespace core::game {

// Plans the first-start settings, then one step down after a crash; off mobile the plan stays
// empty.
SafetyPlan plan_safety(const SafetyInput& in) {
  SafetyPlan plan;
  if (!in.mobile) return plan;
  int quality = in.quality;
  if (!in.has_auto_q) {
    plan.set_auto_q = true;
    // Updating the local too lets a crash report in this same call go on to safe mode.
    if (in.low_end) plan.quality = quality = 0;
  }
  if (!in.crash_report) return plan;
  if (quality > 0) {
    plan.quality = 0;
    plan.message = "그래픽 품질을 '낮음'으로 바꿨어요.";
  } else if (!in.safe) {
    plan.set_safe = true;
    plan.message = "안전 모드를 켰어요. (그림자·조명·안개를 줄여요)";
  }
  return plan;
}

}  // namespace core::game
