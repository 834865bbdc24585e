// The co-op soak's reading of game output and its failure rules, fed by hand.
#include "soak/process_report.h"
#include "soak/sanitizer_env.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using soak::Exit;
using soak::ProcessReport;
using soak::Rules;
using soak::Sample;

// A healthy client over 120 s: frames every 2 s, one level, flat memory.
ProcessReport healthy(const std::string& role = "client1") {
  ProcessReport p(role);
  p.started(0);
  // The failure cases below overwrite exits.back(), so the list must hold an entry. A default Exit
  // stands for a process that has not ended.
  p.exits.push_back(Exit{});
  p.line(3, "[load] mission brinemere 162x162 gen=41ms mesh=14ms hud=8ms props=0ms ents=3ms total=67ms q=1 safe=false");
  for (int t = 4; t <= 120; t += 2) {
    // The last of these lines comes at t=120, the moment the failure checks use as the end of the
    // run, so a healthy report has no silence there.
    p.line(t, "[frames] n=60 total=" + std::to_string(t * 30) + " mean=16.50ms worst=40.00ms");
    // Memory swings between 199 and 201.5 MB every 6 s without a trend, so the memory rule also
    // has to put up with ordinary noise.
    p.sample(Sample{double(t), 200.0 + (t % 6 == 0 ? 1.5 : -1.0), double(t) / 2});
  }
  return p;
}

TEST(ProcessReport, FoldsTheGameLinesIntoItsSummary) {
  ProcessReport p("host");
  p.started(0);
  const std::vector<std::string> log = {
      "[render] 4.5 (Core Profile) Mesa",
      "[load] camp  96x96 gen=10ms mesh=3ms hud=2ms props=0ms ents=1ms total=20ms q=1 safe=false",
      "[frames] n=100 total=100 mean=20.00ms worst=50.00ms",
      "[frames] n=50 total=150 mean=40.00ms worst=120.50ms",
      "[perf] fps=30.0 mobs=4 fx=10 q=1 vmem=40MB prims=1000 draws=50",
      "[bot] pos=(1.00, 2.00, 3.00) goal=(0.00, 0.00, 0.00)",
      "[load] mission brinemere 162x162 gen=41ms mesh=14ms hud=8ms props=0ms ents=3ms total=67ms q=1 safe=false",
      "[bot] results success=true time=301.5 kills=42",
      "[net] back at the title: 방장이 게임을 나갔어요",
      "[host] rq_melee from 2: clamped: dmg",
      "[app] the renderer could not start: GL error 1282",
  };
  for (std::size_t i = 0; i < log.size(); ++i) p.line(double(i), log[i]);

  EXPECT_EQ(p.frames, 150);
  // The mean is weighted by the frame count of each line: (100 * 20 + 50 * 40) / 150 = 26.67 ms,
  // where a plain average of the two means would give 30.
  EXPECT_NEAR(p.mean_frame_ms(), (100 * 20.0 + 50 * 40.0) / 150, 1e-9);
  EXPECT_DOUBLE_EQ(p.worst_frame_ms, 120.5);
  // A level is the text between the tag and the gen= field, kept as it stands, including the two
  // spaces after camp.
  EXPECT_EQ(p.levels, (std::vector<std::string>{"camp  96x96", "mission brinemere 162x162"}));
  EXPECT_EQ(p.last_level(), "mission brinemere 162x162");
  EXPECT_EQ(p.missions_ended, 1);
  EXPECT_EQ(p.results, std::vector<std::string>{"success=true time=301.5 kills=42"});
  // The headless run's closing line repeats that end; it is not a second one.
  p.line(20, "[headless] frames=900 time=302.0 results=true success=true kills=42");
  EXPECT_EQ(p.missions_ended, 1);
  EXPECT_TRUE(p.finished);
  EXPECT_EQ(p.bot_pos_lines, 1);
  EXPECT_DOUBLE_EQ(p.bot_pos[2], 3.0);
  EXPECT_EQ(p.bot_objective, "");
  p.line(11.5, "[bot] pos=(21.50, 11.50, 127.85) goal=(22.99, 12.00, 122.72) goal_walk=true path=8 pi=3 "
               "tgt=true moved=101.05 obj=마지막 전투! 적들을 물리치세요!");
  EXPECT_EQ(p.bot_pos_lines, 2);
  EXPECT_DOUBLE_EQ(p.bot_pos[0], 21.5);
  // The objective is the last field and holds spaces, so it is read to the end of the line instead
  // of to the next blank.
  EXPECT_EQ(p.bot_objective, "마지막 전투! 적들을 물리치세요!");
  EXPECT_EQ(p.perf_lines, 1);
  EXPECT_EQ(p.bot_lines, 3);
  EXPECT_TRUE(p.back_at_title);
  EXPECT_EQ(p.title_message, "방장이 게임을 나갔어요");
  EXPECT_EQ(p.tagged.size(), 2u);
  ASSERT_EQ(p.error_count, 1);
  EXPECT_EQ(p.errors[0], log.back());
  const std::string s = p.summary();
  for (const char* part : {"host: frames=150", "worst=120.50ms", "levels=2", "missions_ended=1", "errors=1"})
    EXPECT_NE(s.find(part), std::string::npos) << part << " not in\n" << s;
}

// Each case starts from a healthy report, spoils one thing and expects either no reason at all or
// exactly one. A second rule that fires on the same fault therefore fails the test too.
TEST(ProcessReport, FailureRules) {
  struct Case {
    const char* name;
    void (*change)(ProcessReport&);
    bool alive_expected;
    const char* reason;  // "" for a pass, else a part of the one reason expected
  };
  const Case cases[] = {
      {"healthy", [](ProcessReport&) {}, true, ""},
      {"crashed", [](ProcessReport& p) { p.exits.back() = Exit{true, 0, 11, false}; }, true, "signal 11"},
      {"exit code", [](ProcessReport& p) { p.exits.back() = Exit{true, 3, 0, false}; }, true, "code 3"},
      {"ended early", [](ProcessReport& p) { p.exits.back() = Exit{true, 0, 0, false}; }, true, "before the run"},
      {"ended on its results screen",
       [](ProcessReport& p) {
         p.line(90, "[headless] frames=7000 time=119.0 results=true success=true kills=3");
         p.exits.back() = Exit{true, 0, 0, false, true};
         // The healthy frames already run to 120, so the last frame time is moved back by hand.
         // These 30 s of silence pass after a results screen, while 20 s fail the running client
         // two cases below.
         p.last_frame_t = 90;  // no frames since it ended
       },
       true, ""},
      {"killed on purpose", [](ProcessReport& p) { p.exits.back() = Exit{true, 0, 9, true}; }, false, ""},
      {"no frame lately",
       [](ProcessReport& p) {
         p.last_frame_t = 100;  // 20 s before the end
       },
       true, "no frame for 20.0"},
      {"a long gap mid-run",
       [](ProcessReport& p) {
         // The frame before this one came at 120, which leaves a gap of 14 s. It is reported even
         // though the process is not expected to be alive.
         p.line(134, "[frames] n=1 total=1 mean=16.00ms worst=16.00ms");
       },
       false, "between frames"},
      {"one frame of 11 s", [](ProcessReport& p) { p.line(120, "[frames] n=1 total=1 mean=11000.00ms worst=11000.00ms"); },
       true, "one frame took"},
      {"never framed",
       [](ProcessReport& p) {
         // The new report drops the frames, samples and exit entry, so the start and a blank Exit
         // are put back to leave only the missing frames wrong.
         p = ProcessReport("client1");
         p.started(0);
         p.exits.push_back(Exit{});
       },
       true, "no frame in the"},
      {"steady growth",
       [](ProcessReport& p) {
         for (Sample& s : p.samples) s.rss_mb = 200.0 + s.t * 0.5;  // 30 MB a minute
       },
       true, "memory grew steadily"},
      {"growth only while warming up",
       [](ProcessReport& p) {
         // Memory climbs from 112 MB at t=4 to 184 MB at t=28, far faster than in the case above,
         // then stays at 190. Growth that early must not count.
         for (Sample& s : p.samples) s.rss_mb = s.t < 30 ? 100.0 + s.t * 3 : 190.0;
       },
       true, ""},
      {"a single late jump is not steady growth",
       [](ProcessReport& p) {
         // Only the samples at 118 and 120 s hold the higher value, a step of 5 MB at the very
         // end.
         for (Sample& s : p.samples) s.rss_mb = s.t < 118 ? 200.0 : 205.0;
       },
       true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProcessReport p = healthy();
    c.change(p);
    const auto why = soak::failures(p, Rules{}, 120.0, c.alive_expected);
    if (std::string(c.reason).empty()) {
      // why.front() is evaluated only when the check fails, and then the list has an entry.
      EXPECT_TRUE(why.empty()) << why.front();
    } else {
      // The list may also be empty here, so the message checks for that first. A failure ends the
      // whole test, and later cases do not run.
      ASSERT_EQ(why.size(), 1u) << (why.empty() ? "none" : why.front() + " / " + why.back());
      EXPECT_NE(why[0].find(c.reason), std::string::npos) << why[0];
    }
  }
}

TEST(ProcessReport, CpuTimeAddsUpOverRestartedProcesses) {
  ProcessReport p("client2");
  // A reading below the one before marks a new process: 4.0 from the first plus 1.5 from the
  // second gives 5.5.
  for (double cpu : {1.0, 2.0, 4.0, 0.5, 1.5}) p.sample(Sample{0, 100, cpu});  // restarted after 4.0
  EXPECT_DOUBLE_EQ(p.cpu_s(), 5.5);
}

TEST(ProcessReport, ClientMustEndInTheHostsLevel) {
  ProcessReport host = healthy("host"), same = healthy("client1"), other = healthy("client2"), none("client2");
  other.line(130, "[load] camp  96x96 gen=10ms mesh=3ms hud=2ms props=0ms ents=1ms total=20ms q=1 safe=false");
  EXPECT_EQ(soak::level_mismatch(host, same), "");
  EXPECT_EQ(soak::level_mismatch(host, other),
            "client2 ended in \"camp  96x96\", the host in \"mission brinemere 162x162\"");
  EXPECT_EQ(soak::level_mismatch(host, none), "client2 loaded no level");
}

TEST(ProcessReport, ErrorLines) {
  const std::pair<const char*, bool> cases[] = {
      {"[app] the renderer could not start: GL ERROR", true},
      {"==123==ERROR: AddressSanitizer: heap-use-after-free", true},
      {"terminate called after throwing an instance of 'std::bad_alloc'", true},
      {"boramoe: session.cpp:10: Assertion `x' failed.", true},
      {"[net] dropped host-only call ev_lives from peer 2", false},
      {"[load] mission brinemere 162x162 gen=41ms", false},
  };
  for (const auto& [line, error] : cases) EXPECT_EQ(soak::is_error_line(line), error) << line;
}

}  // namespace

namespace {

TEST(ProcessReport, WatchedTextsCountEveryLinePastTheKeptOnes) {
  ProcessReport p("host");
  p.watch("cannot revive itself");
  p.watch("more requests not shown");
  const int n = int(ProcessReport::MAX_TAGGED) + 100;
  for (int i = 0; i < n; ++i) p.line(5, "[host] rq_revive of peer 3 by peer 3 dropped: a hero cannot revive itself");
  // This counts as one line seen; the 480 in its text is not added to the count.
  p.line(6, "[host] 480 more requests not shown");
  EXPECT_EQ(p.tagged.size(), ProcessReport::MAX_TAGGED);
  EXPECT_EQ(p.seen("cannot revive itself"), n);
  EXPECT_EQ(p.seen("more requests not shown"), 1);
  EXPECT_EQ(p.seen("not watched"), 0);
}

// A sanitizer build's quarantine would read as growth: the children get a small one, and
// whatever the person running the soak set is kept.
TEST(SoakChildren, SanitizerOptionsAddASmallQuarantineAndKeepTheCallersOwn) {
  struct Row {
    const char* inherited;
    const char* expected;
  };
  // A caller's quarantine_size_mb is kept whatever its place or value, even 0, and a trailing
  // colon is not doubled. The thread_local row shows that the option must be matched by its full
  // name.
  const Row rows[] = {
      {"", "quarantine_size_mb=8"},
      {"detect_leaks=0", "detect_leaks=0:quarantine_size_mb=8"},
      {"detect_leaks=0:", "detect_leaks=0:quarantine_size_mb=8"},
      {"quarantine_size_mb=64:abort_on_error=1", "quarantine_size_mb=64:abort_on_error=1"},
      {"abort_on_error=1:quarantine_size_mb=0", "abort_on_error=1:quarantine_size_mb=0"},
      {"thread_local_quarantine_size_kb=64", "thread_local_quarantine_size_kb=64:quarantine_size_mb=8"},
  };
  for (const Row& r : rows) EXPECT_EQ(soak::child_asan_options(r.inherited), r.expected) << r.inherited;
  EXPECT_EQ(soak::child_lsan_options("", "/src/tests/lsan.supp"), "suppressions=/src/tests/lsan.supp:print_suppressions=0");
  // Leak options the caller has set come back unchanged with nothing appended, unlike the address
  // sanitizer options above.
  EXPECT_EQ(soak::child_lsan_options("detect_leaks=0", "/src/tests/lsan.supp"), "detect_leaks=0");
  EXPECT_EQ(soak::child_lsan_options("", ""), "");
}

}  // namespace
