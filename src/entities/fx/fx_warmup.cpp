// The warm-up after each load: one of every effect, nearly transparent and gone in 0.1 s, so each
// mesh, material and shader has been drawn once behind the loading cover before play begins.
#include "entities/fx/fx.h"

namespace entities {

void FX::warmup(glm::vec3 pos) {
  if (!_check("warmup", {pos.x, pos.y, pos.z})) return;
  const glm::vec3 p = pos + glm::vec3(0, 0.5f, 0);
  slash(p, 0, 120, 2.5f, {1, 1, 1, 0.01f}, 0, 0.1f);
  whirl(p, 2.0f, {0.5f, 0.9f, 1.0f, 0.01f}, 0.1f, 1);
  ring(p, {1, 1, 1, 0.01f}, 0.3f, 1.0f, 0.1f);
  hex(p, 1.0f, {1, 0.3f, 0.2f, 0.01f}, 0.1f);
  flash(p, {1, 1, 1}, 0.1f, 0.1f);
  beam(p, p + glm::vec3(0.5f, 0, 0), {0.8f, 0.3f, 1.0f}, 0.05f, 0.1f);
  burst(p, {1, 1, 1}, 1, 0.1f, 0.01f, 0.1f);
  dmg_number(p, 1.0f);
  if (!_numbers.empty()) _numbers.back().text->set_pixel_size(0.00001f);
  // The lightning material is run-wide: only the first level of a run needs the bolt.
  if (!_lightning_made()) lightning(p - glm::vec3(0, 30, 0));
}

}  // namespace entities
