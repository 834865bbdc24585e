// Marks stretches of GL driver calls whose allocations the driver keeps for the life of the
// process (Mesa does, for some formats and first draws), so the leak checker of sanitiser builds
// does not blame us for them. Renderer-internal; compiles to nothing in ordinary builds.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
namespace engine {
struct DriverAllocations {
  DriverAllocations() { __lsan_disable(); }
  ~DriverAllocations() { __lsan_enable(); }
  DriverAllocations(const DriverAllocations&) = delete;
  DriverAllocations& operator=(const DriverAllocations&) = delete;
};
}  // namespace engine
#else
namespace engine {
struct DriverAllocations {
  DriverAllocations() {}
};
}  // namespace engine
#endif
