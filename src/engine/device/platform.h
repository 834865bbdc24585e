// The system the game runs on, as SDL names it, and the one answer to "is this a phone or a
// tablet". The entry asks the name once and gives it to the crash guard's device, which the
// report, the safety step and the interface all ask.
#pragma once
#include <string>
#include <string_view>

namespace engine {

// SDL's platform name: "Linux", "Windows", "Mac OS X", "Android", "iOS"...
std::string platform_name();

// Phones and tablets: Android and iOS.
inline bool is_mobile_platform(std::string_view name) { return name == "Android" || name == "iOS"; }

}  // namespace engine
