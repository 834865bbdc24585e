// The desktop device facts, /proc/meminfo and the exit reason texts.
#include "core/crash/device_platform.h"

#include <sys/utsname.h>

#include <cstdio>
#include <sstream>
#include <thread>

#include "engine/files.h"

namespace core::crash {

namespace {

// Collects the desktop's facts once in the constructor, reads memory figures from a meminfo file
// on request, and words Android's exit codes for the report. Facts the system does not give end up
// as placeholders or -1, so callers need no error path.
std::string trimmed(std::string s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  const auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

}  // namespace

DesktopPlatform::DesktopPlatform(std::string platform) : _platform(std::move(platform)) {
  utsname u{};
  // If uname fails the three strings stay empty, and the fallbacks below fill them.
  if (uname(&u) == 0) {
    _os_name = u.sysname;
    _os_version = u.release;
    _model = u.machine;
  }
  // The machine's product name when the firmware offers one.
  if (auto product = engine::files::read("/sys/devices/virtual/dmi/id/product_name")) {
    const std::string p = trimmed(*product);
    // A blank product name must not replace the machine type from uname.
    if (!p.empty()) _model = p;
  }
  if (_model.empty()) _model = "PC";
  if (_os_name.empty()) _os_name = "?";
  // The standard lets this return 0 when the count is unknown, hence at least 1.
  const unsigned n = std::thread::hardware_concurrency();
  _cores = n > 0 ? static_cast<int>(n) : 1;
}

// Until this is called both names read "?".
void DesktopPlatform::set_gpu(std::string vendor, std::string name) {
  _gpu_vendor = std::move(vendor);
  _gpu_name = std::move(name);
}

MemInfo read_meminfo(const std::string& path) {
  MemInfo info;
  const auto text = engine::files::read(path);
  if (!text) return info;
  std::istringstream in(*text);
  std::string line;
  for (int i = 0; i < 8 && std::getline(in, line); ++i) {
    long long kb = 0;
    // A line with another label yields 0 conversions and leaves the field at -1. The blank in the
    // format matches any run of spaces.
    if (std::sscanf(line.c_str(), "MemTotal: %lld", &kb) == 1) info.total_kb = kb;
    if (std::sscanf(line.c_str(), "MemAvailable: %lld", &kb) == 1) info.avail_kb = kb;
  }
  return info;
}

std::string exit_reason_text(int code) {
  switch (code) {
    case 1: return "앱 스스로 종료";
    case 2: return "시스템이 강제 종료 (신호)";
    case 3: return "메모리 부족 (LOW_MEMORY)";
    case 4: return "프로그램 오류 (CRASH)";
    case 5: return "프로그램 오류 (CRASH_NATIVE)";
    case 6: return "응답 없음 (ANR)";
    case 7: return "시작 실패";
    case 8: return "권한 변경";
    case 9: return "자원 과다 사용";
    case 10: return "사용자가 종료";
    case 11: return "사용자가 종료";
    case 12: return "의존 앱 종료";
    case 13: return "기타";
    case 14: return "절전 동결";
    case 15: return "앱 상태 변경";
    case 16: return "앱 업데이트";
    // Codes outside the list, 0 included, keep their number in the text.
    default: return "알 수 없음 " + std::to_string(code);
  }
}

}  // namespace core::crash
