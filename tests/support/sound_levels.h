// A real Sfx over an output that plays nothing and remembers every effect started: its name and
// the dB it was played at (the buses at 0 dB, so the dB is the effect's own after the distance
// rule). Every effect file exists (stubs in a temp folder), and the clock moves 100 ms per play so
// the repeat guard never hides a call.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/audio/sfx.h"
#include "core/audio/sound_names.h"
#include "engine/files.h"
#include "support/temp_dir.h"

namespace test_support {

class SoundLevels {
 public:
  struct Play {
    std::string name;
    double db;
  };

  SoundLevels() {
    for (std::string_view n : core::audio::SFX_NAMES)
      engine::files::write(_dir.file(core::audio::sfx_file(n)), "RIFF");
    sfx = std::make_unique<core::audio::Sfx>(std::make_unique<Out>(this), _dir.path(), [this] { return _now += 100; }, 3);
    sfx->set_volumes(1.0, 1.0);
  }

  std::vector<Play> plays;
  std::unique_ptr<core::audio::Sfx> sfx;

 private:
  class Out final : public engine::audio::AudioOut {
   public:
    explicit Out(SoundLevels* log) : _log(log) {}
    bool active() const override { return true; }
    int voice_count() const override { return core::audio::Sfx::VOICES; }
    engine::audio::SampleId load_wav(const std::string& path) override {
      const int id = int(_log->_names.size());
      _log->_names[id] = path;
      return id;
    }
    void play(int voice, engine::audio::SampleId sample, float, float, bool) override {
      std::string n = _log->_names[sample];
      n = n.substr(n.rfind('/') + 1);
      if (n.rfind("sfx_", 0) == 0) n = n.substr(4);
      if (const auto dot = n.rfind('.'); dot != std::string::npos) n = n.substr(0, dot);
      _log->_pending.push_back({voice, n});
    }
    void stop(int) override {}
    bool playing(int) const override { return false; }
    void set_gain(int voice, float) override {
      // Sfx sets the voice's gain right after starting it: the dB it keeps is the effect's.
      for (auto it = _log->_pending.begin(); it != _log->_pending.end(); ++it)
        if (it->first == voice) {
          _log->plays.push_back({it->second, _log->sfx->voice_db(voice)});
          _log->_pending.erase(it);
          return;
        }
    }

   private:
    SoundLevels* _log;
  };

  TempDir _dir;
  uint64_t _now = 1000;
  std::map<int, std::string> _names;
  std::vector<std::pair<int, std::string>> _pending;
};

}  // namespace test_support
