// SDL's platform name; see platform.h.
#include "engine/platform.h"

#include <SDL.h>

namespace engine {

std::string platform_name() {
  const char* p = SDL_GetPlatform();
  return p ? p : "";
}

bool is_mobile_platform(std::string_view name) { return name == "Android" || name == "iOS"; }

}  // namespace engine
