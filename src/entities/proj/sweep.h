// Swept contact tests for a shot that moved from a to b in one frame: the first fraction of the
// segment at which it touches a body, a shield circle or a wall. Testing the segment instead of
// the end point keeps fast shots at low frame rates from tunnelling through thin targets, and
// makes 10 and 60 frames a second give the same hits.
#pragma once
#include <optional>

#include <glm/vec3.hpp>

namespace world {
class LevelData;
}

namespace entities::sweep {

// First s in [0, 1] where the flat (x, z) distance from a + (b − a) s to c is below r.
std::optional<double> flat_circle(glm::vec3 a, glm::vec3 b, glm::vec3 c, double r);
// As flat_circle, and the point's height must lie strictly between lo and hi at that s.
std::optional<double> cylinder(glm::vec3 a, glm::vec3 b, glm::vec3 c, double r, double lo, double hi);
// Every sample along a→b (at most 0.1 apart, the end included) whose distance flown, before_a
// plus the distance from a, is past min_travel and where the level blocks shots: the first s.
std::optional<double> terrain(const world::LevelData& lv, glm::vec3 a, glm::vec3 b, double before_a,
                              double min_travel = 0.6);
// One unit behind `at` along `vel`; a near-zero velocity gives `at` (nothing normalises zero).
glm::vec3 behind(glm::vec3 at, glm::vec3 vel);

}  // namespace entities::sweep
