// Sanitizer builds only: keeps Mesa's DRI driver loaded once a GL context has loaded it.
//
// Closing the last window quits SDL's video subsystem, which terminates the EGL display, and
// Mesa then dlclose()s its driver (swrast_dri.so, one file with the other *_dri.so names). The
// driver keeps a few allocations (about 240 bytes) that only its own data points at; once unmapped,
// LeakSanitizer no longer sees those pointers and reports the memory as lost at exit, with
// "<unknown module>" frames that no suppression can name. Re-opening the loaded driver with
// RTLD_NODELETE keeps it resident until the process ends: the memory is then correctly seen as
// reachable, and anything Mesa really loses resolves to the driver's file, which tests/lsan.supp
// names. Our own allocations are untouched and still reported. Outside sanitizer builds this
// does nothing.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define BORAMOE_KEEP_GL_DRIVER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BORAMOE_KEEP_GL_DRIVER 1
#endif
#endif

#ifdef BORAMOE_KEEP_GL_DRIVER
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#endif

namespace test_support {

// Call right after a GL context has been made (the driver is loaded by then).
inline void keep_gl_driver_loaded() {
#ifdef BORAMOE_KEEP_GL_DRIVER
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const char* name = info->dlpi_name;
        size_t n = name ? std::strlen(name) : 0;
        constexpr char suffix[] = "_dri.so";
        constexpr size_t k = sizeof(suffix) - 1;
        // RTLD_NOLOAD only raises the flags of what is already loaded; the handle is never closed.
        if (n > k && std::strcmp(name + n - k, suffix) == 0) dlopen(name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
#endif
}

}  // namespace test_support
