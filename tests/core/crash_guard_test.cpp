// CrashGuard across simulated runs: clean and abnormal ends, device restarts, system exit
// records, the report text, the trail and the device questions.
#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "core/crash/crash_guard.h"
#include "core/crash/session_line.h"
#include "engine/files.h"
#include "engine/text/utf8.h"
#include "profile_fixture.h"
#include "support/temp_dir.h"

using core::crash::CrashGuard;
using core::crash::ExitRecord;

namespace {

// A device whose answers the tests set through its fields. The defaults describe a desktop with 8
// GB of memory, an unknown uptime (-1) and no exit record from the system.
struct FakeDevice final : core::crash::DevicePlatform {
  bool is_mobile = false;
  double ram = 8.0 * 1073741824.0;
  int memclass = 0;
  bool lowram = false;
  double uptime = -1;
  std::string gpu = "Mesa llvmpipe";
  std::optional<ExitRecord> exit;
  bool mobile() const override { return is_mobile; }
  std::string model() const override { return "Tab"; }
  std::string os_name() const override { return "Android"; }
  std::string os_version() const override { return "13"; }
  std::string gpu_vendor() const override { return "ARM"; }
  std::string gpu_name() const override { return gpu; }
  int cores() const override { return 8; }
  double ram_bytes() const override { return ram; }
  int mem_class() const override { return memclass; }
  bool low_ram() const override { return lowram; }
  double uptime_s() const override { return uptime; }
  std::optional<ExitRecord> newest_exit() const override { return exit; }
};

class CrashGuardTest : public ::testing::Test {
 protected:
  // One run of the game: a fresh guard over the same folder, started.
  std::unique_ptr<CrashGuard> run(bool crash_test = false) {
    CrashGuard::Options o;
    o.data_dir = dir.path();
    o.crash_test = crash_test;
    // The two clocks read the fixture's fields through this, so a guard that is already running
    // sees a later change to now_ms or steady. The date is fixed, which lets the trail's header be
    // compared as text.
    o.unix_ms = [this] { return now_ms; };
    o.steady_ms = [this] { return steady; };
    o.local_datetime = [] { return std::string("2026-12-31T01:02:03"); };
    // The file is absent unless a test writes it, so memory figures do not leak in from the
    // machine that runs the tests.
    o.meminfo_path = dir.file("meminfo");
    // Each guard gets a copy of the device as it is now. A test has to set its fields before
    // calling run(); later changes reach only the next guard.
    auto dev = std::make_unique<FakeDevice>(device);
    auto g = std::make_unique<CrashGuard>(std::move(o), std::move(dev));
    g->start();
    return g;
  }
  // A missing file reads as an empty string, so a check for some text in it fails cleanly instead
  // of throwing.
  std::string read(const char* name) { return engine::files::read(dir.file(name)).value_or(""); }

  test_support::TempDir dir;
  FakeDevice device;
  long long now_ms = 1'800'000'000'000LL;
  long long steady = 5000;
};

}  // namespace

TEST(SessionLine, EscapesBarsInFields) {
  const std::string id = "odd|id%x\n";
  const std::string line =
      core::crash::session_line("run", core::crash::escape_field("mission") + "|" + core::crash::escape_field(id), 42);
  // The three characters that would break the format are escaped: the bar that separates fields,
  // the newline that ends the line, and the percent sign, so that reading it back is unambiguous.
  EXPECT_EQ(line, "run|mission|odd%7Cid%25x%0A|42\n");
  const auto f = core::crash::parse_session_line(line);
  ASSERT_EQ(f.size(), 4u);
  EXPECT_EQ(f[2], id);
  // A percent sign is decoded only when two hex digits follow. Here come a space, two letters z,
  // and a single digit at the end of the text, so all three stay as they are.
  EXPECT_EQ(core::crash::unescape_field("50% off %zz %4"), "50% off %zz %4");  // lone '%' kept
  EXPECT_EQ(core::crash::parse_session_line("").size(), 1u);
}

TEST_F(CrashGuardTest, CleanEndsGiveNoReport) {
  for (const char* last_state : {"exit", "pause"}) {
    // The flag is on, so a desktop's usual silence cannot be the reason for the missing report.
    // The earlier guard is still alive when the next one starts; what counts is the state in the
    // file.
    auto g = run(true);
    g->mark("run", "mission", "bogmire");
    g->mark(last_state);
    auto next = run(true);
    EXPECT_FALSE(next->report().has_value()) << last_state;
    EXPECT_EQ(next->report_text(), "");
  }
}

TEST_F(CrashGuardTest, AbnormalEndOnDesktopNeedsTheCrashTestFlag) {
  {
    auto g = run();
    g->mark("run", "mission", "deep_dungeon:7");
    g->log_line("불러오기 시작 mission deep_dungeon:7 seed=5");
  }  // ends without marking "exit": the file still says "run"
  auto quiet = run(false);
  EXPECT_FALSE(quiet->report().has_value());
  // Without the flag the start must not leave a saved report behind either, or a later look at the
  // last crash would show one.
  EXPECT_FALSE(engine::files::exists(dir.file("last_crash.txt")));

  // The start of quiet has written a session line of its own, so the mission must be marked again
  // for loud to find it.
  quiet->mark("run", "mission", "deep_dungeon:7");
  auto loud = run(true);
  ASSERT_TRUE(loud->report().has_value());
  EXPECT_EQ(loud->report()->where, "mission");
  EXPECT_EQ(loud->report()->mission, "deep_dungeon:7");
  const std::string text = loud->report_text();
  EXPECT_EQ(text.substr(0, text.find('\n')), "꺼진 곳: 미션 중 deep_dungeon:7");
  // This device has no exit record, so the line about the system's record is left out altogether.
  EXPECT_EQ(text.find("시스템 기록"), std::string::npos);
  EXPECT_NE(text.find("기기: Tab / Android 13 / RAM 8.0GB / ARM Mesa llvmpipe / 코어 8"), std::string::npos);
  EXPECT_EQ(loud->last_report(), text);
  // The new trail opens with the old run's report joined into one line, with " / " where the
  // report breaks its lines.
  EXPECT_NE(read("trail.txt").find("이전 실행 비정상 종료: 꺼진 곳: 미션 중 deep_dungeon:7 / "), std::string::npos);
  EXPECT_EQ(loud->state(), "run");
}

TEST_F(CrashGuardTest, PlaceLabels) {
  EXPECT_EQ(CrashGuard::place_label("mission"), "미션 중");
  EXPECT_EQ(CrashGuard::place_label("camp"), "캠프");
  EXPECT_EQ(CrashGuard::place_label("loading"), "불러오는 중");
  EXPECT_EQ(CrashGuard::place_label("arena"), "결투장");
  EXPECT_EQ(CrashGuard::place_label("title"), "처음 화면");
  // A place that is not known gets the title screen's label.
  EXPECT_EQ(CrashGuard::place_label("?"), "처음 화면");
}

TEST_F(CrashGuardTest, MobileReportsWithoutTheFlagAndIgnoresRunsBeforeARestart) {
  device.is_mobile = true;
  {
    auto g = run();
    g->mark("run", "arena", "arena:fair:3");
  }
  auto r = run();
  ASSERT_TRUE(r->report().has_value());
  EXPECT_EQ(r->report_text().substr(0, r->report_text().find('\n')), "꺼진 곳: 결투장 arena:fair:3");

  // The line was written 100 s ago, but the device booted 60 s ago: a restart, no report.
  r->mark("run", "camp");
  // The clock moves after the mark, so the stored time is 100 s old. An uptime of 60 s puts the
  // boot 40 s after that line was written, which means the run ended with the device and not by
  // itself.
  now_ms += 100'000;
  device.uptime = 60;
  EXPECT_FALSE(run()->report().has_value());
}

TEST_F(CrashGuardTest, SystemExitRecordsAreJudgedOnce) {
  device.is_mobile = true;
  {
    auto g = run();
    g->mark("exit");  // closed cleanly as far as the game knows...
  }
  // The values are the reason, a description, the time in milliseconds, the memory in kB and the
  // importance. 512000 / 1024 gives the 500MB in the report.
  device.exit = ExitRecord{4, "java.lang.RuntimeException", now_ms - 1000, 512000, 100};
  auto r = run();  // ...but the system says it crashed
  ASSERT_TRUE(r->report().has_value());
  const std::string text = r->report_text();
  EXPECT_NE(text.find("시스템 기록: 프로그램 오류 (CRASH)  메모리 500MB  java.lang.RuntimeException"), std::string::npos);
  // The time of the judged record is kept on disk, which is how the next start recognises it. The
  // session is then marked as ended, so that only the old record could still cause a report.
  EXPECT_EQ(read("exit_seen.txt"), std::to_string(now_ms - 1000));
  r->mark("exit");
  EXPECT_FALSE(run()->report().has_value());  // the same record again
}

TEST_F(CrashGuardTest, ExitReasonsDecide) {
  device.is_mobile = true;
  struct Case {
    int reason;
    int imp;
    const char* last_state;
    bool report;
  };
  // Each row pairs the system's reason with the state the game left behind. The first two show a
  // harmless reason overruling a session that still says "run"; the next three show a record
  // overruling a clean end or not, depending on the reason and importance.
  const Case cases[] = {
      {10, 100, "run", false},   // the user ended it: not abnormal
      {16, 100, "run", false},   // updated
      {3, 1000, "exit", true},   // low memory
      {9, 1000, "pause", true},  // excessive resources
      {2, 200, "exit", true},    // killed by a signal while visible
      {2, 400, "exit", false},   // killed in the background
      {1, 100, "run", true},     // exited itself, but the game was still running
  };
  long long t = now_ms;
  for (const Case& c : cases) {
    {
      auto g = run();
      g->mark("run", "mission", "bogmire");
      g->mark(c.last_state);
    }
    // Each record is a second newer than the one before. With an equal time it would count as
    // already seen, and the row would not be judged.
    t += 1000;
    device.exit = ExitRecord{c.reason, "", t, 0, c.imp};
    EXPECT_EQ(run()->report().has_value(), c.report) << c.reason << " " << c.imp;
  }
  EXPECT_EQ(core::crash::exit_reason_text(42), "알 수 없음 42");
  EXPECT_EQ(core::crash::exit_reason_text(6), "응답 없음 (ANR)");
}

TEST_F(CrashGuardTest, TrailRotatesAndTheReportShowsItsEnd) {
  {
    auto g = run();
    for (int i = 0; i < 20; ++i) {
      steady += 1500;
      g->log_line("줄 " + std::to_string(i) + (i == 19 ? std::string(200, 'x') : ""));
    }
    EXPECT_NE(read("trail.txt").find("[  1.5s] 줄 0\n"), std::string::npos);
    EXPECT_EQ(read("trail.txt").rfind("2026-12-31T01:02:03 v1 Tab / ", 0), 0u);
  }
  // Has to be read before the next run, which moves trail.txt to trail_prev.txt and begins a new
  // one.
  const std::string before = read("trail.txt");
  auto g = run(true);
  EXPECT_EQ(read("trail_prev.txt"), before);
  EXPECT_EQ(read("trail.txt").find("줄 0"), std::string::npos);
  ASSERT_TRUE(g->report().has_value());
  EXPECT_EQ(g->report()->trail.size(), 14u);
  const std::string text = g->report_text();
  EXPECT_EQ(text.find("줄 11\n"), std::string::npos);
  EXPECT_NE(text.find("마지막 기록:\n  [ 19.5s] 줄 12\n"), std::string::npos);
  // The long last line is cut to 150 characters after its two-space indent.
  const std::string last = text.substr(text.rfind('\n') + 1);
  // The length is counted in characters, not bytes, because the Korean text takes several bytes
  // for each character and a cut by bytes could split one.
  EXPECT_EQ(engine::utf8::length(last), 2u + 150u);
  EXPECT_NE(text.back(), '\n');
}

TEST_F(CrashGuardTest, PauseAndResumeFollowTheState) {
  auto g = run();
  g->mark("run", "camp");
  g->paused();
  // Pausing changes the state and keeps the place. The two bars in a row are the empty mission
  // field; the time after them is not compared.
  EXPECT_EQ(read("session.txt").rfind("pause|camp||", 0), 0u);
  g->resumed();
  EXPECT_EQ(read("session.txt").rfind("run|camp||", 0), 0u);
  g->mark("exit");
  g->resumed();  // not paused: nothing
  EXPECT_EQ(g->state(), "exit");
}

TEST_F(CrashGuardTest, MemoryFiguresAndLowEndDevices) {
  // 3145728 kB is 3 GB, and 1048576 kB is 1024 MB.
  engine::files::write(dir.file("meminfo"), "MemTotal:        3145728 kB\nMemFree: 1 kB\nMemAvailable:    1048576 kB\n");
  device.ram = 0;  // the platform has no figure: /proc/meminfo answers
  {
    auto g = run();
    EXPECT_NEAR(g->ram_gb(), 3.0, 1e-9);
    EXPECT_EQ(g->avail_mb(), 1024);
    EXPECT_FALSE(g->is_low_end());  // a desktop never is
  }
  device.is_mobile = true;
  struct Case {
    double ram_gb;
    int memclass;
    bool lowram;
    const char* gpu;
    bool low;
  };
  // Most rows spoil one figure of a good device: too little memory, a memory class of 128, the
  // system's own flag, or an older graphics chip. A memory class of 0 stands for no figure and
  // does not count as low.
  const Case cases[] = {
      {8, 0, false, "Adreno (TM) 740", false}, {3.2, 0, false, "Adreno (TM) 740", true},
      {8, 0, false, "Mali-G710", false},     {8, 128, false, "x", true},
      {8, 256, true, "x", true},               {8, 256, false, "Mali-G52 MC2", true},
      {8, 256, false, "Adreno (TM) 506", true}, {8, 256, false, "PowerVR Rogue GE8320", true},
  };
  for (const Case& c : cases) {
    device.ram = c.ram_gb * 1073741824.0;
    device.memclass = c.memclass;
    device.lowram = c.lowram;
    device.gpu = c.gpu;
    EXPECT_EQ(run()->is_low_end(), c.low) << c.ram_gb << " " << c.memclass << " " << c.gpu;
  }
  device.ram = 0;
  engine::files::remove(dir.file("meminfo"));
  device.memclass = 256;
  device.lowram = true;
  auto g = run();
  // With neither the platform nor the file to answer, the total is 0 and the available memory is
  // -1, so 0 MB free cannot be mistaken for unknown.
  EXPECT_EQ(g->ram_gb(), 0.0);
  EXPECT_EQ(g->avail_mb(), -1);
  EXPECT_NE(g->device_line().find("메모리 등급 256MB (저사양)"), std::string::npos);
}

TEST(DesktopPlatform, DescribesThisMachine) {
  core::crash::DesktopPlatform p;
  EXPECT_FALSE(p.mobile());
  EXPECT_FALSE(p.model().empty());
  EXPECT_GE(p.cores(), 1);
  EXPECT_FALSE(p.newest_exit().has_value());
  EXPECT_EQ(p.uptime_s(), -1);
  p.set_gpu("Mesa", "llvmpipe");
  EXPECT_EQ(p.gpu_name(), "llvmpipe");
  const auto m = core::crash::read_meminfo();
  EXPECT_GT(m.total_kb, 0);  // Linux always has /proc/meminfo
}

TEST_F(CrashGuardTest, OddFilesInTheFolderReadAsMissingAndNeverStopTheStart) {
  profile_test::LogCapture log;
  // Opening a FIFO for reading waits until someone opens it for writing, and nobody does here.
  // Each file read at the start is replaced, so one plain read among them would hang the test.
  for (const char* name : {"session.txt", "trail.txt", "exit_seen.txt", "last_crash.txt"})
    ASSERT_EQ(::mkfifo(dir.file(name).c_str(), 0644), 0) << name;
  auto g = run(true);  // reading a FIFO the plain way would wait here for ever
  EXPECT_FALSE(g->report().has_value());
  EXPECT_EQ(g->last_report(), "");
  EXPECT_NE(read("trail.txt").find("2026-12-31T01:02:03"), std::string::npos) << "a new trail is begun";
  EXPECT_GE(log.tagged("files").size(), 3u);
  for (const auto& l : log.tagged("files")) EXPECT_NE(l.find("is a FIFO"), std::string::npos) << l;

  // A trail past any real size is not read into memory.
  for (const char* name : {"session.txt", "exit_seen.txt", "last_crash.txt"}) std::filesystem::remove(dir.file(name));
  g = run(true);
  g->mark("run", "camp");
  // 5 << 20 is 5242880 bytes. It is written while the guard is running, so the next start finds it
  // in place of that guard's trail.
  ASSERT_TRUE(engine::files::write(dir.file("trail.txt"), std::string(5 << 20, 'x')));
  // Drops the messages about the FIFOs, so the count at the end covers the last start alone: one
  // message, for the oversized trail.
  log.clear();
  g = run(true);
  ASSERT_TRUE(g->report().has_value()) << "the session line still tells a crash";
  EXPECT_TRUE(g->report()->trail.empty());
  EXPECT_EQ(log.tagged("files").size(), 1u);
}

TEST_F(CrashGuardTest, NumbersPastTheRangeInTheFilesSaturate) {
  device.is_mobile = true;
  device.exit = ExitRecord{4, "java.lang.RuntimeException", now_ms - 1000, 512000, 100};
  // A seen-mark past any time: the record counts as seen, never as a fresh crash at every start.
  ASSERT_TRUE(engine::files::write(dir.file("exit_seen.txt"), "99999999999999999999999"));
  ASSERT_TRUE(engine::files::write(dir.file("session.txt"), "exit|title||99999999999999999999999\n"));
  EXPECT_FALSE(run()->report().has_value());
}

// A session file the game never writes is still judged as the rules read it, and said once;
// the next line written is whole again.
TEST_F(CrashGuardTest, ADamagedSessionFileIsSaidAndWrittenAfresh) {
  struct Row {
    const char* text;
    const char* said;  // a piece of the one "[crashguard]" line; "" for none
    bool reported;     // an abnormal end is reported (with --crash-test)
  };
  // The first field decides whether the run ended, even if others are missing or too many:
  // "run|mission" is reported, while the unknown state "sleep" is not. An empty file is treated as
  // no session, without a message. In the garbage row the escape stops before the g, which is not
  // a hex digit.
  const Row rows[] = {
      {"run|mission|bogmire|1700000000\n", "", true},
      {"exit|title||1700000000", "", false},
      {"", "", false},
      {"\x01\x02garbage", "has 1 fields", false},
      {"run|mission", "has 2 fields", true},
      {"sleep|camp||1700000000", "names no state", false},
      {"run|camp||soon", "has no time", true},
      {"run|a|b|c|d|e", "has 6 fields", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    ASSERT_TRUE(engine::files::write(dir.file("session.txt"), r.text));
    // Made anew for each row and before the start, so it holds just the messages this row causes.
    profile_test::LogCapture log;
    auto g = run(true);
    EXPECT_EQ(g->report().has_value(), r.reported);
    const auto lines = log.tagged("crashguard");
    if (*r.said) {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NE(lines[0].find(r.said), std::string::npos) << lines[0];
      // The message also has to say how the session was judged, in agreement with the report.
      EXPECT_NE(lines[0].find(r.reported ? "did not end" : "ended"), std::string::npos) << lines[0];
    } else {
      EXPECT_TRUE(lines.empty()) << lines[0];
    }
    // The start has already replaced the damaged text with its own line, and an empty answer means
    // that nothing is wrong with it.
    EXPECT_TRUE(core::crash::session_line_damage(read("session.txt")).empty()) << read("session.txt");
  }
}
