// The `Sfx` service: plays the game's sound effects by name and its music by key. Every part of
// the game calls it; nothing else plays sound.
// - Effects: one of 14 voices on the "SFX" bus, thinned to one per name per 35 ms, quieter with
//   distance from the local hero (silent beyond 32 units), pitch varied by ±6%.
// - Music: one looping track at a time on two voices of the "Music" bus, cross-faded over 1.5 s.
// - Buses "Music" and "SFX" send to "Master"; their volumes come from the settings.
// Call update(dt) every frame, also while the game is paused (fades run on it).
// With no sound device everything still works, silently, after one "[sfx]" diagnostic.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/audio/audio_out.h"
#include "engine/rng.h"

namespace core::audio {

// Bus volume in dB of a volume setting 0..1: 20 log10(setting), the setting taken as at least
// 0.0001. A setting of 0.01 or less mutes the bus.
double bus_db(double setting);
bool bus_muted(double setting);
// dB to a linear gain (0 dB = 1).
double db_to_gain(double db);
// dB taken off an effect d units from the listener: 0 up to 7, then 0.9 dB a unit; nullopt
// beyond 32 units (the effect is not played).
std::optional<double> distance_db(double d);

class Sfx {
 public:
  static constexpr int EFFECT_VOICES = 14;
  static constexpr int MUSIC_A = EFFECT_VOICES;  // the two music voices follow the effect pool
  static constexpr int MUSIC_B = EFFECT_VOICES + 1;
  static constexpr int VOICES = EFFECT_VOICES + 2;
  static constexpr uint64_t REPEAT_GUARD_MS = 35;
  static constexpr double FADE_S = 1.5;
  static constexpr double MUSIC_DB = -6.0;
  static constexpr double MUSIC_SILENT_DB = -40.0;
  static constexpr double DEFAULT_MUSIC = 0.6;
  static constexpr double DEFAULT_SFX = 0.9;

  using Clock = std::function<uint64_t()>;                    // milliseconds, monotonic
  using Listener = std::function<std::optional<glm::vec3>()>;  // the local hero's position

  // `audio_dir` holds sfx_<name>.wav and music_<key>.wav. Loads every effect whose file exists.
  Sfx(std::unique_ptr<engine::audio::AudioOut> out, std::string audio_dir, Clock clock = {}, uint64_t seed = 0);
  ~Sfx();
  Sfx(const Sfx&) = delete;
  Sfx& operator=(const Sfx&) = delete;

  // The game's Sfx: SDL2_mixer on the default device, or silent with one diagnostic line.
  static std::unique_ptr<Sfx> open(const std::string& audio_dir);

  // One effect; with a position, measured against the listener when there is one.
  void play(std::string_view name, std::optional<glm::vec3> position = std::nullopt, double volume_db = 0.0);
  // Switches the music to `key` (nothing when it is already the key asked for).
  void music(std::string_view key);
  // Applies the two volume settings (0..1) to the buses.
  void set_volumes(double music = DEFAULT_MUSIC, double sfx = DEFAULT_SFX);
  // Advances a running cross-fade.
  void update(double dt);

  // The play session sets this to report its local hero; cleared (empty) when it goes.
  void set_listener(Listener listener) { _listener = std::move(listener); }

  bool active() const { return _out->active(); }
  const std::string& cur_music() const { return _cur_music; }
  bool has_effect(std::string_view name) const { return _streams.find(name) != _streams.end(); }
  std::size_t loaded_effects() const { return _streams.size(); }
  bool fading() const { return _fade.active; }
  double voice_db(int voice) const { return _voice_db[static_cast<std::size_t>(voice)]; }

 private:
  struct Fade {
    bool active = false;
    double t = 0;
    int in_voice = -1;
    double in_from = 0, in_to = 0;
    int out_voice = -1;  // -1 when nothing fades out
    double out_from = 0;
  };

  engine::audio::SampleId _music_sample(std::string_view key);
  int _free_voice();
  void _apply_gain(int voice);
  void _apply_all_gains();
  void _finish_fade();
  bool _is_music_voice(int voice) const { return voice == MUSIC_A || voice == MUSIC_B; }

  std::unique_ptr<engine::audio::AudioOut> _out;
  std::string _dir;
  Clock _clock;
  engine::Rng _rng;
  Listener _listener;

  std::map<std::string, engine::audio::SampleId, std::less<>> _streams;
  std::map<std::string, engine::audio::SampleId, std::less<>> _music_files;  // loaded tracks by file
  std::map<std::string, uint64_t, std::less<>> _last;                       // repeat guard

  std::string _cur_music;
  Fade _fade;
  double _voice_db[VOICES] = {};
  double _music_bus_db = 0, _sfx_bus_db = 0;
  bool _music_muted = false, _sfx_muted = false;
};

}  // namespace core::audio
