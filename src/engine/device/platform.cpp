// SDL's platform name; see platform.h.
#include "engine/device/platform.h"

#include <SDL.h>

namespace engine {

std::string platform_name() {
  const char* p = SDL_GetPlatform();
  return p ? p : "";
}

}  // namespace engine
