// The system the game runs on, as SDL names it, and the one answer to "is this a phone or a
// tablet". The crash guard's device (and through it the safety step and the interface) asks here.
#pragma once
#include <string>
#include <string_view>

namespace engine {

// SDL's platform name: "Linux", "Windows", "Mac OS X", "Android", "iOS"...
std::string platform_name();

// Phones and tablets: Android and iOS.
bool is_mobile_platform(std::string_view name);

}  // namespace engine
