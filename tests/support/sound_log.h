// A real Sfx over a recording output: the names of the effects it played, in order. Effect files
// are stand-ins written to a folder of the log's own (only the names asked for load), and its
// clock moves a second per call, so the repeat guard never thins what a test plays.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/audio/sfx.h"
#include "core/audio/sound_names.h"
#include "engine/audio/audio_out.h"
#include "engine/files.h"
#include "support/temp_dir.h"

namespace test_support {

class SoundLog {
 public:
  explicit SoundLog(const std::vector<std::string>& names) {
    for (const std::string& n : names) engine::files::write(_dir.file(core::audio::sfx_file(n)), "RIFF");
    sfx = std::make_unique<core::audio::Sfx>(std::make_unique<Out>(this), _dir.path(),
                                             [this] { return _now += 1000; });
  }
  std::unique_ptr<core::audio::Sfx> sfx;
  std::vector<std::string> played;

 private:
  struct Out final : engine::audio::AudioOut {
    explicit Out(SoundLog* l) : log(l) {}
    SoundLog* log;
    std::map<int, std::string> names;
    bool active() const override { return true; }
    int voice_count() const override { return core::audio::Sfx::VOICES; }
    engine::audio::SampleId load_wav(const std::string& path) override {
      const int id = int(names.size());
      std::string n = path.substr(path.find_last_of('/') + 1);
      if (n.starts_with("sfx_")) n = n.substr(4, n.size() - 8);
      names[id] = n;
      return id;
    }
    void play(int, engine::audio::SampleId s, float, float, bool) override {
      auto it = names.find(s);
      if (it != names.end() && !it->second.starts_with("music_")) log->played.push_back(it->second);
    }
    void stop(int) override {}
    bool playing(int) const override { return false; }
    void set_gain(int, float) override {}
  };
  TempDir _dir;
  uint64_t _now = 0;
};

}  // namespace test_support
