// The game flow with a stand-in session and title: queued loads, camp visits, seeds, quick starts,
// the players-changed handler, the play keys, the lifecycle saves and the device safety step.
#include "core/game/game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>

#include "core/crash/crash_guard.h"
#include "core/game/safety_step.h"
#include "core/net/net.h"
#include "engine/scene_tree.h"
#include "net_device.h"
#include "profile_fixture.h"
#include "support/netns.h"

using core::game::Game;
using core::game::LoadRequest;

namespace {

// What the fakes saw, in call order. The fixture owns the one Log and both fakes write to it
// through a pointer, so entries outlive a world or title that Game replaces. Tests start over by
// assigning `Log{}`, which keeps the address and so the fakes' pointers.
struct Log {
  std::vector<LoadRequest> builds;
  std::vector<std::string> screens;
  std::vector<std::string> messages;
  std::vector<std::string> panels;
  int titles = 0;
  int reports = 0;
};

// Stands in for the play session and records calls instead of building a level. add_hero takes
// duplicates as they come, so an exact match on `peers` also proves that Game added nobody twice.
struct FakeWorld : core::game::SessionNode {
  explicit FakeWorld(Log* log) : log(log) {}
  Log* log;
  std::vector<int> peers;
  std::string screen;
  void build(const LoadRequest& r) override { log->builds.push_back(r); }
  void add_hero(int peer) override { peers.push_back(peer); }
  void remove_hero(int peer) override { std::erase(peers, peer); }
  std::vector<int> hero_peers() const override { return peers; }
  void send_full_state(int) override {}
  std::optional<glm::vec3> local_hero_position() const override { return std::nullopt; }
  void warmup_fx(glm::vec3) override {}
  bool has_hud() const override { return true; }
  bool screen_open() const override { return !screen.empty(); }
  // `screen` makes the fake answer screen_open() truthfully, and Game's key handling depends on
  // that answer.
  void open_screen(const std::string& name) override {
    screen = name;
    log->screens.push_back("open " + name);
  }
  void close_screen() override {
    // Logged before the clear, or the entry would lose the name of the screen that closed.
    log->screens.push_back("close " + screen);
    screen.clear();
  }
};

struct FakeTitle : core::game::TitleNode {
  explicit FakeTitle(Log* log) : log(log) {}
  Log* log;
  void show_message(const std::string& t) override { log->messages.push_back(t); }
  void open_panel(const std::string& name) override { log->panels.push_back(name); }
};

// Runs a real Game on a real profile, Net and scene tree, with only the nodes it would show
// replaced through the hooks. The hooks capture `this` and write to `log`, so `log` has to outlive
// the tree that holds Game.
class GameFlow : public profile_test::ProfileFixture {
 public:
  // Hides the base fixture's `log`, which holds captured engine log lines. Tests that want those
  // lines have to write `ProfileFixture::log`.
  Log log;
  std::unique_ptr<core::Profile> profile = started();
  core::net::Net net;
  // The fixed start value makes the drawn level seeds the same on every run, so a check on a drawn
  // seed cannot pass one time and fail the next.
  engine::Rng rng{7};
  // Declared after the services, so Game and its world leave before what they are connected to.
  engine::SceneTree tree;
  Game* game = nullptr;
  engine::Node* entry = nullptr;

  void SetUp() override {
    net.local_player = [] { return core::net::LocalPlayer{"라별", 0, "", "", ""}; };
    core::game::GameServices s;
    s.profile = profile.get();
    s.net = &net;
    s.rng = &rng;
    core::game::GameHooks h;
    h.make_world = [this] { return std::make_unique<FakeWorld>(&log); };
    h.make_title = [this] {
      ++log.titles;
      return std::make_unique<FakeTitle>(&log);
    };
    h.make_loading = [](const std::string&, const std::string&, const std::string&) {
      return std::make_unique<engine::Node>("Loading");
    };
    h.notify_loaded = [this] { ++log.reports; };
    entry = tree.root()->make_child<engine::Node>("Main");
    game = tree.root()->make_child<Game>(s, std::move(h));
  }
  // Null when no world stands, so call it only after enough frames for a build.
  FakeWorld* world() { return dynamic_cast<FakeWorld*>(game->world); }
  // The waits under test are counted in frames, so what matters is the number of frames and not
  // the time they add up to.
  void frames(int n) { tree.run_frames(n, 1.0 / 60); }
};

}  // namespace

// There is room for one waiting request: "a" is queued behind the running load and "b" replaces
// it. A load takes two frames before its build and three after it, so ten frames in all cover both
// loads, and only the end of the last one is reported.
TEST_F(GameFlow, ThreeQuickLoadsRunTheFirstAndTheLastOnly) {
  game->boot(entry, {});
  game->load_level("mission", "sunken_steps", 1, 1);
  game->load_level("mission", "a", 2, 1);
  game->load_level("mission", "b", 3, 1);
  EXPECT_TRUE(game->loading_level());
  EXPECT_NE(game->loading, nullptr);
  EXPECT_NE(game->title, nullptr);  // the title stays until the two-frame wait is over
  frames(2);
  ASSERT_EQ(log.builds.size(), 1u);
  EXPECT_EQ(game->title, nullptr);
  frames(3);  // the first load's overlay goes; the queued request starts instead of a report
  EXPECT_EQ(log.reports, 0);
  frames(5);
  ASSERT_EQ(log.builds.size(), 2u);
  EXPECT_EQ(log.builds[1].mission, "b");
  EXPECT_EQ(log.builds[1].seed, 3);
  EXPECT_EQ(log.reports, 1);
  EXPECT_FALSE(game->loading_level());
  EXPECT_EQ(game->loading, nullptr);
  EXPECT_EQ(game->world->name(), "World");
  EXPECT_EQ(game->world->pause_mode(), engine::PauseMode::STOP);
}

TEST_F(GameFlow, CampLoadCountsOneVisitAndSaves) {
  game->boot(entry, {"--quick-camp"});
  EXPECT_EQ(log.titles, 0);  // a quick start shows no title
  // One more frame than the five a single load needs.
  frames(6);
  ASSERT_EQ(log.builds.size(), 1u);
  EXPECT_EQ(log.builds[0].kind, "camp");
  EXPECT_LE(log.builds[0].seed, 99999);
  EXPECT_EQ(profile->data["visits"], 1);
  // A second profile started from the same directory shows what reached the disk, not what the
  // first one holds in memory.
  auto reloaded = started();
  EXPECT_EQ(reloaded->data["visits"], 1);  // saved to disk
  EXPECT_EQ(net.players.count(1), 1u);     // offline: this device is player 1
}

// The count is held at INT_MAX however large the stored number is. For 9223372036854775807 a plain
// add of one would overflow even 64 bits, so the limit has to be applied before the step.
TEST_F(GameFlow, CampVisitsStopAtTheTopOfTheirCountAndSaySo) {
  for (long long stored : {2147483647LL, 9223372036854775807LL}) {  // as a damaged or very old file may hold
    profile->data["visits"] = stored;
    // Cleared in every round, so the single expected line belongs to this stored value.
    ProfileFixture::log.clear();
    game->start_solo();
    frames(6);
    EXPECT_EQ(profile->data["visits"], INT_MAX) << stored;
    auto lines = ProfileFixture::log.tagged("profile");
    ASSERT_EQ(lines.size(), 1u) << stored;
    EXPECT_NE(lines[0].find("visits is at its top"), std::string::npos) << lines[0];
  }
  profile->data["visits"] = 2147483646;
  game->start_solo();
  frames(6);
  EXPECT_EQ(profile->data["visits"], INT_MAX) << "the last step up is still counted";
}

// A value that cannot be played still starts something, and one "[flags]" line tells what.
TEST_F(GameFlow, QuickStartValuesThatAreNoLaunchIdsSayWhatPlays) {
  struct Case {
    std::string flag;
    std::string mission;  // what is built
    bool said;            // one "[flags]" line
  };
  // A bad suffix falls back to 1, as "deep_dungeon:x" does, and one that is too large comes down
  // to 99999. 99999 itself plays unchanged but still gets a line. A bad arena value gives
  // "arena:fair:3", while the bare `--quick-arena` gives "arena:fair:2", so the two defaults are
  // not interchangeable.
  const Case cases[] = {
      {"--quick-mission=nowhere", "brinemere", true},
      {"--quick-mission=deep_dungeon:x", "deep_dungeon:1", true},
      {"--quick-arena=bogus", "arena:fair:3", true},
      {"--quick-arena=boost:3", "arena:boost:3", false},
      {"--quick-mission=brinemere", "brinemere", false},
      {"--quick-mission=deep_dungeon:99999", "deep_dungeon:99999", true},  // past the profile's reach
      {"--quick-mission=deep_dungeon:999999", "deep_dungeon:99999", true},
      {"--quick-mission=deep_dungeon:1", "deep_dungeon:1", false},
  };
  for (const Case& c : cases) {
    log = Log{};
    ProfileFixture::log.clear();
    auto* e = tree.root()->make_child<engine::Node>("E");
    game->boot(e, {c.flag});
    frames(6);
    ASSERT_FALSE(log.builds.empty()) << c.flag;
    EXPECT_EQ(log.builds.back().mission, c.mission) << c.flag;
    EXPECT_EQ(ProfileFixture::log.tagged("flags").size(), c.said ? 1u : 0u) << c.flag;
  }
}

// Each round queues an arena behind a mission, so missions land at the even indexes of `builds`
// and arenas at the odd ones. Indexes 2 and 3 belong to debug seed 0, and 4 and 5 to 77.
TEST_F(GameFlow, SeedFlagAppliesToMissionsOnly) {
  game->boot(entry, {});
  for (int debug : {-1, 0, 77}) {
    game->debug_seed = debug;
    game->start_mission("sunken_steps", 2);
    game->start_arena("arena:fair:2");
    // Two loads of five frames each, the second waiting for the first, with two frames to spare.
    frames(12);
  }
  ASSERT_EQ(log.builds.size(), 6u);
  EXPECT_EQ(log.builds[2].seed, 0);  // 0 is a seed, not "none"
  EXPECT_EQ(log.builds[4].seed, 77);
  EXPECT_EQ(log.builds[4].diff, 2);
  EXPECT_EQ(log.builds[5].diff, 1);  // the arena is always at difficulty 1
  EXPECT_NE(log.builds[3].seed, 0);  // the arena never takes the debug seed (7-seeded draws)
}

TEST_F(GameFlow, QuickStartsAndTitlePanels) {
  struct Case {
    std::vector<std::string> args;
    std::string kind, mission;
  };
  // The last row gives two quick starts at once: the mission wins over the camp.
  const Case cases[] = {
      {{"--quick-arena"}, "arena", "arena:fair:2"},
      {{"--quick-arena=boost:3"}, "arena", "arena:boost:3"},
      {{"--quick-mission=deep_dungeon:4", "--quick-camp"}, "mission", "deep_dungeon:4"},
  };
  for (const Case& c : cases) {
    Log l;
    log = l;
    auto* e = tree.root()->make_child<engine::Node>("E");
    game->boot(e, c.args);
    frames(6);
    ASSERT_FALSE(log.builds.empty()) << c.args[0];
    EXPECT_EQ(log.builds.back().kind, c.kind);
    EXPECT_EQ(log.builds.back().mission, c.mission);
  }
  log = Log{};
  game->boot(entry, {"--settings", "--slots"});
  // The arguments name settings first, yet slots opens first: the order comes from the flow and
  // not from the command line.
  EXPECT_EQ(log.panels, (std::vector<std::string>{"slots", "settings"}));  // settings stays open
}

// With a screen open, "pause" only closes it; with none open, it opens the pause screen. The back
// request does the same as "pause", so here it closes what the second "pause" opened.
TEST_F(GameFlow, PlayKeysAndBackRequest) {
  game->boot(entry, {"--quick-camp"});
  frames(6);
  game->handle_action("inventory");
  game->handle_action("map");  // a screen is open: ignored
  game->handle_action("pause");  // closes whatever is open
  game->handle_action("pause");
  game->notification(engine::NOTIFY_BACK_REQUEST);
  EXPECT_EQ(log.screens, (std::vector<std::string>{"open inventory", "close inventory", "open pause", "close pause"}));
}

TEST_F(GameFlow, PlayersJoiningAndLeavingAddAndRemoveHeroes) {
  game->boot(entry, {"--quick-camp"});
  frames(6);
  // The player list is edited by hand and the signal sent afterwards, because the handler compares
  // the list with the heroes in the world when it runs. Peer 1 is listed already, and the exact
  // {1, 3} shows that it gets no second hero.
  net.players[1] = net.my_info(0);
  net.players[3] = net.my_info(1);
  net.players_changed.emit();
  EXPECT_EQ(world()->peers, (std::vector<int>{1, 3}));
  net.players.erase(3);
  net.players_changed.emit();
  EXPECT_EQ(world()->peers, (std::vector<int>{1}));
  net.disconnected.emit("방장이 게임을 나갔어요");
  // Checked with no frame in between: the world is gone as soon as the signal has been handled.
  EXPECT_EQ(game->world, nullptr);
  EXPECT_EQ(log.messages, std::vector<std::string>{"방장이 게임을 나갔어요"});
}

TEST_F(GameFlow, DebugScreenOpensOnceAfterTheNextLoad) {
  game->boot(entry, {});
  game->debug_ui = "map";
  game->go_camp();
  frames(6);
  game->go_camp();
  frames(6);
  // The first load uses the request up. If it stayed set, the second camp load would open the map
  // again.
  EXPECT_EQ(std::count(log.screens.begin(), log.screens.end(), "open map"), 1);
}

// Stored values above the table come down to 3, so 7 plays at 3, while a missing value or one that
// is no number plays at 1.
TEST_F(GameFlow, QuickMissionPlaysAtTheMapTablesDifficulty) {
  // The map table keeps the top-level `difficulty`; a same-named setting is nobody's.
  struct Case {
    const char* what;
    core::Json stored;  // null: absent
    int diff;
  };
  const Case cases[] = {
      {"hard", 3, 3}, {"easy", 0, 0}, {"absent", nullptr, 1}, {"above the table", 7, 3}, {"not a number", "x", 1},
  };
  for (const Case& c : cases) {
    log = Log{};
    // Absent means that the key is not there at all, which is not the same as a key holding null.
    if (c.stored.is_null()) profile->data.erase("difficulty");
    else profile->data["difficulty"] = c.stored;
    // No row expects 2, so reading the setting by mistake would fail every row.
    profile->data["settings"]["difficulty"] = 2;
    auto* e = tree.root()->make_child<engine::Node>("E");
    game->boot(e, {"--quick-mission=brinemere"});
    frames(6);
    ASSERT_EQ(log.builds.size(), 1u) << c.what;
    EXPECT_EQ(log.builds[0].kind, "mission") << c.what;
    EXPECT_EQ(log.builds[0].diff, c.diff) << c.what;
  }
}

TEST_F(GameFlow, ShowingTheTitleDropsARunningLoadAndItsQueue) {
  game->boot(entry, {});
  // During the two-frame wait: nothing is built afterwards, the overlay goes with the wait.
  game->load_level("camp", "", 1, 1);
  game->show_title();
  EXPECT_FALSE(game->loading_level());
  EXPECT_EQ(game->loading, nullptr);
  // Twice the length of a load, so a wait that was still running would have built something by
  // now.
  frames(10);
  EXPECT_TRUE(log.builds.empty());
  EXPECT_NE(game->title, nullptr);
  EXPECT_EQ(log.reports, 0);
  // During the three-frame wait after a build, with a request queued: the queue goes too.
  game->load_level("camp", "", 2, 1);
  frames(2);
  ASSERT_EQ(log.builds.size(), 1u);
  game->load_level("mission", "brinemere", 3, 1);
  // Makes sure that a request really was waiting; without this the check after show_title() could
  // pass with nothing to drop.
  ASSERT_TRUE(game->pending_load().has_value());
  game->show_title();
  EXPECT_FALSE(game->pending_load().has_value());
  frames(10);
  EXPECT_EQ(log.builds.size(), 1u);
  EXPECT_EQ(game->world, nullptr);
  EXPECT_EQ(log.reports, 0);
  // The flow is whole again: the next load runs and reports.
  game->load_level("camp", "", 4, 1);
  frames(6);
  EXPECT_EQ(log.builds.size(), 2u);
  EXPECT_EQ(log.reports, 1);
}

// Uses real sockets between two Nets, so it needs the private network namespace.
TEST_F(GameFlow, AClientWhoseHostLeavesDuringTheLoadWaitStaysAtTheTitle) {
  REQUIRE_PRIVATE_NETNS();
  net_test::Device host("방장");
  ASSERT_TRUE(host.net.host());
  // Sent before anyone has joined; the client that joins later is still told to load this camp.
  host.net.broadcast_load("camp", "", 4242, 1);
  game->boot(entry, {});
  ASSERT_NE(game->title, nullptr);
  // The links run, the client's frames do not: the host's load message starts the load and the
  // host goes before its two-frame wait is over.
  auto pump = [&](const std::function<bool()>& done) {
    for (int i = 0; i < 3000 && !done(); ++i) {
      host.net.process(0.001);
      net.process(0.001);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  };
  game->start_join("127.0.0.1");
  ASSERT_TRUE(pump([&] { return game->loading_level(); }));
  host.net.close();
  ASSERT_TRUE(pump([&] { return !log.messages.empty(); }));
  EXPECT_EQ(log.messages, std::vector<std::string>{"방장이 게임을 나갔어요"});
  // More than enough for the pending load to build, had it survived the disconnect.
  frames(10);
  EXPECT_TRUE(log.builds.empty());  // not alone and offline in the host's camp
  EXPECT_EQ(game->world, nullptr);
  EXPECT_NE(game->title, nullptr);
  EXPECT_EQ(game->loading, nullptr);
  EXPECT_FALSE(game->loading_level());
}

TEST_F(GameFlow, AGameNeverBootedLeavesTheProfileAndTheSessionLineAlone) {
  // The model gallery creates the services but boots no Game; a crash's session line must
  // survive it for the next start to report.
  core::crash::CrashGuard::Options o;
  o.data_dir = dir.path();
  core::crash::CrashGuard crash(o, std::make_unique<core::crash::DesktopPlatform>("Linux"));
  const std::string line = "run|mission|brinemere|5\n";
  ASSERT_TRUE(engine::files::write_atomic(dir.file("session.txt"), line));
  // Puts a slot file on disk first, so that there is a write time to compare afterwards.
  ASSERT_TRUE(profile->save());
  const std::string slot_file = dir.file("profile_v1.json");
  const auto written = std::filesystem::last_write_time(slot_file);
  core::game::GameServices s;
  s.profile = profile.get();
  s.crash = &crash;
  auto* idle = tree.root()->make_child<Game>(s, core::game::GameHooks{});
  // For a booted game these are the moments for lifecycle saves; here none of them may touch the
  // slot file, the session line or the trail.
  for (int what : {engine::NOTIFY_APP_PAUSED, engine::NOTIFY_APP_RESUMED, engine::NOTIFY_CLOSE_REQUEST})
    idle->notification(what);
  EXPECT_EQ(engine::files::read(dir.file("session.txt")).value_or(""), line);
  EXPECT_EQ(std::filesystem::last_write_time(slot_file), written);
  EXPECT_FALSE(engine::files::exists(dir.file("trail.txt")));
}

TEST_F(GameFlow, AnAndroidDeviceGetsTheCrashReportAndTheSafetyStep) {
  // One answer to "phone or tablet", SDL's platform name: the report and the safety step follow
  // it together, without --crash-test.
  struct Case {
    const char* platform;
    bool report;
  };
  // Android has to differ from Linux only by the name handed to the platform object, since
  // everything else in a round is set up alike.
  for (const Case& c : {Case{"Android", true}, Case{"Linux", false}}) {
    SCOPED_TRACE(c.platform);
    auto p = started();
    p->data["settings"]["auto_q"] = true;  // met this device before: only the crash branch acts
    p->data["settings"]["quality"] = 2;
    ASSERT_TRUE(p->save());
    ASSERT_TRUE(engine::files::write_atomic(dir.file("session.txt"), "run|mission|brinemere|5\n"));
    core::crash::CrashGuard::Options o;
    o.data_dir = dir.path();
    core::crash::CrashGuard crash(o, std::make_unique<core::crash::DesktopPlatform>(c.platform));
    EXPECT_EQ(crash.mobile(), c.report);
    core::game::GameServices s;
    s.profile = p.get();
    s.crash = &crash;
    auto* e = tree.root()->make_child<engine::Node>("E");
    auto* g = tree.root()->make_child<Game>(s, core::game::GameHooks{});
    g->boot(e, {});
    EXPECT_EQ(crash.report().has_value(), c.report);
    EXPECT_EQ(engine::files::exists(dir.file("last_crash.txt")), c.report);
    // Read through a newly started profile to prove the save. The fallback of 1 matches neither
    // expected value, so a lost setting fails on both platforms.
    EXPECT_EQ(started()->setting_int("quality", 1), c.report ? 0 : 2);  // saved
    EXPECT_EQ(g->safety_msg, c.report ? "그래픽 품질을 '낮음'으로 바꿨어요." : "");
    // The Android round leaves this file behind, and the Linux round expects that there is none.
    std::filesystem::remove(dir.file("last_crash.txt"));
  }
}

TEST_F(GameFlow, LoadingTitles) {
  EXPECT_EQ(Game::loading_titles("camp", "").first, "캠프");
  EXPECT_EQ(Game::loading_titles("camp", "").second, "잠깐 쉬어 가요");
  auto [head, sub] = Game::loading_titles("mission", "nonsense");
  EXPECT_FALSE(head.empty());  // an unknown id falls back to the first mission's record
}

TEST(SafetyStep, Rules) {
  using core::game::plan_safety;
  using core::game::SafetyInput;
  struct Case {
    const char* what;
    SafetyInput in;
    // Empty means that the plan leaves the quality alone; 0 is a real choice, the low setting.
    std::optional<int> quality;
    bool safe;
    bool auto_q;
    bool message;
  };
  // After a report the plan takes one step at a time: quality 1 goes to 0, at 0 safe mode is set,
  // and with both in place nothing is left to do and no message appears. The first start on a
  // low-end device lowers the quality too, but silently.
  const Case cases[] = {
      {"desktop: nothing, even after a crash", {false, false, true, true, 1, false}, {}, false, false, false},
      {"mobile first start, low end", {true, false, true, false, 1, false}, 0, false, true, false},
      {"mobile with report at quality 1", {true, true, false, true, 1, false}, 0, false, false, true},
      {"mobile with report at quality 0", {true, true, false, true, 0, false}, {}, true, false, true},
      {"mobile with report, both already", {true, true, false, true, 0, true}, {}, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto plan = plan_safety(c.in);
    EXPECT_EQ(plan.quality, c.quality);
    EXPECT_EQ(plan.set_safe, c.safe);
    EXPECT_EQ(plan.set_auto_q, c.auto_q);
    EXPECT_EQ(!plan.message.empty(), c.message);
  }
}
