// Shared fixture of the profile tests: a data folder of the test's own, quick PIN hashes, a
// seeded generator, a settable clock and the "[profile]" lines the code printed.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/profile/profile.h"
#include "engine/files.h"
#include "engine/log.h"
#include "support/temp_dir.h"

namespace profile_test {

// Collects diagnostics for the life of the object.
class LogCapture {
 public:
  // The sink keeps a raw pointer to this object, so it must stay at one address while it lives.
  // The destructor clears the sink instead of putting back an earlier one, so two captures cannot
  // be nested.
  LogCapture() { engine::set_log_sink(&LogCapture::sink, this); }
  ~LogCapture() { engine::set_log_sink(nullptr, nullptr); }
  std::vector<std::string> lines;
  std::vector<std::string> tagged(const std::string& tag) const {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.starts_with("[" + tag + "]")) out.push_back(l);
    return out;
  }
  void clear() { lines.clear(); }

 private:
  static void sink(std::string_view line, void* self) {
    static_cast<LogCapture*>(self)->lines.emplace_back(line);
  }
};

class ProfileFixture : public ::testing::Test {
 public:
  test_support::TempDir dir;
  LogCapture log;
  long long now = 1000;
  engine::Rng process{99};

  // The config borrows from the fixture: it holds a pointer to the generator, and its clock reads
  // now through this. Changing now in a test therefore moves the time for profiles already made,
  // and no profile may outlive the fixture.
  core::ProfileConfig config() {
    core::ProfileConfig c;
    c.data_dir = dir.path();
    c.pin_cost = core::PinHashCost::minimum();
    c.seed = 12345;
    c.process_rng = &process;
    c.clock_ms = [this] { return now; };
    return c;
  }
  std::unique_ptr<core::Profile> make(core::ProfileConfig c) { return std::make_unique<core::Profile>(std::move(c)); }
  std::unique_ptr<core::Profile> make() { return make(config()); }
  std::unique_ptr<core::Profile> started(const std::vector<std::string>& args = {}) {
    auto p = make();
    p->start(args);
    return p;
  }

  std::string path(const std::string& name) const { return dir.file(name); }
  // The assertion stops this helper, not the test that called it; a failed write is reported and
  // the test body runs on.
  void put(const std::string& name, const std::string& text) { ASSERT_TRUE(engine::files::write(path(name), text)); }
  std::optional<std::string> text(const std::string& name) const { return engine::files::read(path(name)); }
  bool has(const std::string& name) const { return engine::files::exists(path(name)); }
  // A missing or unreadable file gives a null tree. Indexing that temporary by key yields null
  // again, so a comparison in a test fails instead of throwing.
  nlohmann::json tree(const std::string& name) const {
    auto t = engine::files::try_read_json(path(name));
    return t ? *t : nlohmann::json();
  }
};

}  // namespace profile_test
