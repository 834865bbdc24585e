// A small synthesiser for the game's own sound effects and music: oscillators with glides,
// vibrato and envelopes, filtered noise, mixed into a mono float buffer. Run at build time by
// tools/synth_audio, which writes assets/audio/sfx_<name>.wav and music_<key>.wav.
// Output is deterministic: oscillators use our own sine and noise comes from our own generator.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace core::audio::synth {

inline constexpr int RATE = 22050;  // samples per second, mono

enum class Wave { SINE, TRIANGLE, SQUARE, SAW, NOISE };

// One sound event. Frequencies glide exponentially from f0 to f1 over the duration.
struct Tone {
  Wave wave = Wave::SINE;
  double f0 = 440;
  double f1 = 0;         // 0: no glide
  double dur = 0.2;      // seconds
  double amp = 0.5;
  double attack = 0.004; // seconds of linear rise
  double decay = 4.0;    // exponential fall over the duration: exp(-decay * t / dur)
  double vib_rate = 0;   // Hz
  double vib_depth = 0;  // fraction of the frequency
  double duty = 0.5;     // square waves
  double lp = 0;         // one-pole low-pass cutoff in Hz; 0 leaves the wave as it is
  double lp1 = 0;        // cutoff at the end (a sweep); 0 keeps lp
  uint32_t seed = 1;     // noise
};

using Buffer = std::vector<float>;

// Mixes the tone into buf starting at t0 seconds; the buffer grows to fit. With `wrap` set the
// tone's tail wraps to the start instead (seamless music loops; the buffer keeps its length).
void add(Buffer& buf, double t0, const Tone& tone, bool wrap = false);

// Scales the buffer so its loudest sample has magnitude `peak` (silence stays silence).
void normalise(Buffer& buf, double peak);

double midi_hz(double note);

// The 47 effects by name; an unknown name gives an empty buffer.
Buffer render_effect(std::string_view name);
// A seamless music loop for a key; an unknown key gets the adventure style.
Buffer render_music(std::string_view key);

// 16-bit mono PCM WAV file bytes of a buffer (samples clamped to [-1, 1]).
std::vector<uint8_t> encode_wav(const Buffer& buf, int rate = RATE);

}  // namespace core::audio::synth
