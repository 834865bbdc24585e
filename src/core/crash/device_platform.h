// What the crash guard asks of the device it runs on: its name, system, memory, graphics
// adapter, cores, and on Android the system's own record of how the app last ended.
// DesktopPlatform answers from the machine (/proc, uname); the Android facts (historical exit
// reasons, memory class, low-RAM flag, time since boot) answer "not available" there.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/device/platform.h"

namespace core::crash {

// The system's record of the app's last process end (Android's ApplicationExitInfo).
struct ExitRecord {
  int reason = 0;
  std::string desc;
  long long time = 0;  // milliseconds since the Unix epoch
  long long pss = 0;   // kilobytes
  int imp = 1000;      // importance when it ended; 1000 when the system gave none
};

class DevicePlatform {
 public:
  virtual ~DevicePlatform() = default;
  virtual bool mobile() const = 0;
  virtual std::string model() const = 0;
  virtual std::string os_name() const = 0;
  virtual std::string os_version() const = 0;
  virtual std::string gpu_vendor() const = 0;
  virtual std::string gpu_name() const = 0;
  virtual int cores() const = 0;
  // The platform's own figures: physical memory in bytes (0 unknown), available bytes (-1).
  virtual double ram_bytes() const { return 0; }
  virtual long long avail_bytes() const { return -1; }
  // Android only: memory class in MB (0 elsewhere), the low-RAM flag, seconds since boot (-1).
  virtual int mem_class() const { return 0; }
  virtual bool low_ram() const { return false; }
  virtual double uptime_s() const { return -1; }
  // Android only: the newest exit record of the app's own package.
  virtual std::optional<ExitRecord> newest_exit() const { return std::nullopt; }
};

// The machine as the system (uname, /proc) and SDL describe it. Whether it is a phone or tablet
// comes from SDL's platform name, the game's one answer to that question; the Android-only facts
// answer "not available". The graphics adapter is known once the renderer has a context, which
// then tells it with set_gpu.
class DesktopPlatform final : public DevicePlatform {
 public:
  // platform: SDL's platform name ("Linux", "Android"...), which the entry asks with
  // engine::platform_name(); none counts as a desktop.
  explicit DesktopPlatform(std::string platform = {});
  bool mobile() const override { return engine::is_mobile_platform(_platform); }
  const std::string& platform() const { return _platform; }
  std::string model() const override { return _model; }
  std::string os_name() const override { return _os_name; }
  std::string os_version() const override { return _os_version; }
  std::string gpu_vendor() const override { return _gpu_vendor; }
  std::string gpu_name() const override { return _gpu_name; }
  int cores() const override { return _cores; }
  void set_gpu(std::string vendor, std::string name);

 private:
  std::string _platform, _model, _os_name, _os_version, _gpu_vendor = "?", _gpu_name = "?";
  int _cores = 1;
};

// The first eight lines of a meminfo file: MemTotal and MemAvailable in kB, -1 when absent.
struct MemInfo {
  long long total_kb = -1;
  long long avail_kb = -1;
};
MemInfo read_meminfo(const std::string& path = "/proc/meminfo");

// The Korean text of an Android exit reason code; "알 수 없음 %d" for codes not listed.
std::string exit_reason_text(int code);

}  // namespace core::crash
