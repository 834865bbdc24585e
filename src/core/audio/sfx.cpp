// Sfx: effect voices, the repeat guard, distance attenuation, bus volumes and the music fade.
#include "core/audio/sfx.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/audio/sound_names.h"
#include "core/audio/synth/synth.h"
#include "engine/audio/mixer_out.h"
#include "engine/files.h"
#include "engine/log.h"

namespace core::audio {

namespace {

// Plays named effects and keyed music on one set of mixer voices. An effect has to pass the name
// lookup, the repeat guard and the distance test before it gets a voice; music() sets up a
// cross-fade that update() then moves along, so without update() a new track stays at its silent
// level. Both paths store a voice's level in _voice_db, in dB, and leave the linear gain to
// _apply_gain, which lets a volume change recompute the voices from stored levels.
constexpr double NEAR_UNITS = 7.0;
constexpr double FAR_UNITS = 32.0;
constexpr double DB_PER_UNIT = 0.9;

uint64_t steady_ms() {
  using namespace std::chrono;
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Keys name files: anything but lower-case letters, digits and '_' is refused.
bool safe_key(std::string_view key) {
  if (key.empty()) return false;
  return std::all_of(key.begin(), key.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

}  // namespace

// The floor keeps log10 away from zero: a setting of 0 gives -80 dB instead of minus infinity.
double bus_db(double setting) { return 20.0 * std::log10(std::max(setting, 0.0001)); }
// Written as a negated comparison so that NaN also counts as muted.
bool bus_muted(double setting) { return !(setting > 0.01); }
double db_to_gain(double db) { return std::pow(10.0, db / 20.0); }

std::optional<double> distance_db(double d) {
  // The negated test refuses NaN as well as distances beyond the limit.
  if (!(d <= FAR_UNITS)) return std::nullopt;
  // At 17 units the cut is (17 - 7) * 0.9 = 9 dB; at exactly 32 it is 22.5 dB, and the effect
  // still plays.
  return d > NEAR_UNITS ? (d - NEAR_UNITS) * DB_PER_UNIT : 0.0;
}

Sfx::Sfx(std::unique_ptr<engine::audio::AudioOut> out, std::string audio_dir, Clock clock, uint64_t seed)
    : _out(out ? std::move(out) : std::make_unique<engine::audio::SilentOut>(VOICES)),
      _dir(std::move(audio_dir)),
      _clock(clock ? std::move(clock) : Clock(steady_ms)),
      _rng(seed ? seed : steady_ms()) {
  for (std::string_view name : SFX_NAMES) {
    const std::string path = _dir + "/" + sfx_file(name);
    // A name without a file gets no entry in _streams, and play() then ignores it.
    if (!engine::files::exists(path)) continue;
    const auto id = _out->load_wav(path);
    if (id != engine::audio::NO_SAMPLE) _streams.emplace(std::string(name), id);
  }
  for (double& db : _voice_db) db = 0;
  _voice_db[MUSIC_A] = _voice_db[MUSIC_B] = MUSIC_SILENT_DB;
  if (_out->active() && _streams.size() < SFX_NAMES.size())
    engine::log_f("sfx", "%zu of %zu effects found in %s", _streams.size(), SFX_NAMES.size(), _dir.c_str());
}

Sfx::~Sfx() = default;

std::unique_ptr<Sfx> Sfx::open(const std::string& audio_dir) {
  std::string error;
  // The mixer runs at the synthesiser's rate, mono, so the files load without resampling.
  auto out = engine::audio::open_mixer(VOICES, &error, synth::RATE, 1);
  if (!out) {
    engine::log_f("sfx", "no sound device (%s); playing silently", error.c_str());
    out = std::make_unique<engine::audio::SilentOut>(VOICES);
  }
  return std::make_unique<Sfx>(std::move(out), audio_dir);
}

void Sfx::play(std::string_view name, std::optional<glm::vec3> position, double volume_db) {
  const auto stream = _streams.find(name);
  if (stream == _streams.end()) return;

  // The guard runs before the distance test: a name dropped for distance still holds it.
  const uint64_t now = _clock();
  auto last = _last.find(name);
  // An effect started at 1000 ms blocks its name until 1034 and may sound again at 1035. A blocked
  // call leaves the stored time alone, so steady repeats still get through.
  if (last != _last.end() && now - last->second < REPEAT_GUARD_MS) return;
  if (last == _last.end())
    _last.emplace(std::string(name), now);
  else
    last->second = now;

  // With no position, no listener or no hero to measure from, the effect keeps its full level.
  if (position && _listener) {
    if (const std::optional<glm::vec3> hero = _listener()) {
      const auto cut = distance_db(static_cast<double>(glm::length(*position - *hero)));
      if (!cut) return;
      volume_db -= *cut;
    }
  }

  const int voice = _free_voice();
  // Stored before _apply_gain reads it; a reused voice would otherwise keep the level of its
  // previous effect.
  _voice_db[voice] = volume_db;
  const float pitch = static_cast<float>(_rng.R(0.94, 1.06));
  _out->play(voice, stream->second, 0.0f, pitch, false);
  _apply_gain(voice);
}

int Sfx::_free_voice() {
  // The scan and the random pick both stay below EFFECT_VOICES, so an effect can't take over a
  // music voice.
  for (int v = 0; v < EFFECT_VOICES; ++v)
    if (!_out->playing(v)) return v;
  return static_cast<int>(_rng.pick(EFFECT_VOICES));  // all busy: cut one off at random
}

engine::audio::SampleId Sfx::_music_sample(std::string_view key) {
  std::string file = music_file(key);
  // safe_key is tested first, so a refused key never reaches the file system.
  if (!safe_key(key) || !engine::files::exists(_dir + "/" + file)) file = music_file(MUSIC_FALLBACK);
  auto found = _music_files.find(file);
  if (found != _music_files.end()) return found->second;
  const std::string path = _dir + "/" + file;
  const auto id = engine::files::exists(path) ? _out->load_wav(path) : engine::audio::NO_SAMPLE;
  // A failed load is cached too, so a missing track isn't looked for on disk at each request.
  _music_files.emplace(file, id);
  return id;
}

void Sfx::music(std::string_view key) {
  if (key == _cur_music) return;
  _cur_music = std::string(key);  // remembered also when its file is missing
  const auto track = _music_sample(key);

  // A fade still running is cut short: its outgoing voice stops as it would have at the end,
  // and its incoming voice stays where it got to and now fades out from there.
  if (_fade.active) {
    if (_fade.out_voice >= 0) _out->stop(_fade.out_voice);
    _fade.active = false;
  }

  // The voice still sounding becomes the outgoing one. If neither plays, A comes in and out_voice
  // stays -1.
  const int in = _out->playing(MUSIC_A) ? MUSIC_B : MUSIC_A;
  const int out = in == MUSIC_A ? MUSIC_B : MUSIC_A;
  _fade = Fade{};
  _fade.active = true;
  _fade.in_voice = in;
  _fade.in_from = MUSIC_SILENT_DB;
  _fade.in_to = MUSIC_DB;
  if (_out->playing(out)) {
    _fade.out_voice = out;
    // Starts from the present level, not MUSIC_DB: a track cut short half-way in, at -23 dB, fades
    // out from -23 without a jump.
    _fade.out_from = _voice_db[out];
  }
  _voice_db[in] = MUSIC_SILENT_DB;
  if (track != engine::audio::NO_SAMPLE) {
    _out->play(in, track, 0.0f, 1.0f, true);
    _apply_gain(in);
  } else {
    // The fade runs on without a new track, taking the old one down to silence.
    _out->stop(in);
  }
}

void Sfx::update(double dt) {
  if (!_fade.active) return;
  _fade.t += std::max(dt, 0.0);
  const double k = std::min(_fade.t / FADE_S, 1.0);
  // Linear in dB: 0.75 s into the fade k is 0.5, and a track rising from -40 to -6 stands at -23.
  _voice_db[_fade.in_voice] = _fade.in_from + (_fade.in_to - _fade.in_from) * k;
  _apply_gain(_fade.in_voice);
  if (_fade.out_voice >= 0) {
    _voice_db[_fade.out_voice] = _fade.out_from + (MUSIC_SILENT_DB - _fade.out_from) * k;
    _apply_gain(_fade.out_voice);
  }
  if (k >= 1.0) _finish_fade();
}

void Sfx::_finish_fade() {
  // -40 dB is still faintly audible, and music() picks its voices by what is playing, so the old
  // voice must really stop.
  if (_fade.out_voice >= 0) _out->stop(_fade.out_voice);
  _fade.active = false;
}

void Sfx::set_volumes(double music, double sfx) {
  _music_bus_db = bus_db(music);
  _music_muted = bus_muted(music);
  _sfx_bus_db = bus_db(sfx);
  _sfx_muted = bus_muted(sfx);
  _apply_all_gains();
}

void Sfx::_apply_gain(int voice) {
  const bool music = _is_music_voice(voice);
  const bool muted = music ? _music_muted : _sfx_muted;
  const double db = _voice_db[voice] + (music ? _music_bus_db : _sfx_bus_db);
  // Adding dB multiplies gains: music at -6 with a setting of 0.6 (-4.4 dB) comes to -10.4 dB, a
  // gain of about 0.3.
  _out->set_gain(voice, muted ? 0.0f : static_cast<float>(db_to_gain(db)));
}

void Sfx::_apply_all_gains() {
  for (int v = 0; v < VOICES; ++v) _apply_gain(v);
}

}  // namespace core::audio
