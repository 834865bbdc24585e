// Oscillators, envelopes, the low-pass filter and WAV encoding of the synthesiser.
#include "core/audio/synth/synth.h"

#include <algorithm>
#include <cmath>

#include "engine/dmath.h"
#include "engine/rng.h"

namespace core::audio::synth {

namespace {

// Turns Tones into samples and a finished buffer into WAV bytes. add() works out pitch, phase,
// waveform, filter and envelope for each sample in turn and sums the result into the buffer, so
// tones can be layered. Sums may pass full scale until normalise() brings them down, which belongs
// before encode_wav(), where anything beyond ±1 is clipped. Phase is counted in cycles and kept
// within 0..1, as the oscillator expects.
double oscillator(Wave wave, double phase, double duty, engine::Rng& noise) {
  switch (wave) {
    case Wave::SINE:
      return engine::dmath::sin(engine::dmath::TAU * phase);
    case Wave::TRIANGLE:
      return 4.0 * std::fabs(phase - 0.5) - 1.0;
    case Wave::SQUARE:
      return phase < duty ? 1.0 : -1.0;
    case Wave::SAW:
      return 2.0 * phase - 1.0;
    case Wave::NOISE:
      return noise.F() * 2.0 - 1.0;
  }
  return 0.0;
}

}  // namespace

double midi_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Without wrap the buffer grows to hold the tone; with wrap its length is fixed and must be set
// beforehand.
void add(Buffer& buf, double t0, const Tone& tone, bool wrap) {
  const auto start = static_cast<long long>(std::llround(t0 * RATE));
  const auto count = static_cast<long long>(std::llround(tone.dur * RATE));
  if (count <= 0 || start < 0) return;
  if (!wrap && static_cast<long long>(buf.size()) < start + count) buf.resize(static_cast<std::size_t>(start + count), 0.0f);
  if (wrap && buf.empty()) return;
  const double f1 = tone.f1 > 0 ? tone.f1 : tone.f0;
  const double ratio = f1 / tone.f0;
  const double lp1 = tone.lp1 > 0 ? tone.lp1 : tone.lp;
  // 4 ms, or a quarter of the tone when that is shorter.
  const double fade = std::min(0.004 * RATE, count / 4.0);  // short release against clicks
  engine::Rng noise(tone.seed);
  double phase = 0.0, filtered = 0.0;
  for (long long i = 0; i < count; ++i) {
    const double k = static_cast<double>(i) / static_cast<double>(count);
    const double t = static_cast<double>(i) / RATE;
    double f = tone.f0 * std::pow(ratio, k);
    if (tone.vib_depth > 0) f *= 1.0 + tone.vib_depth * engine::dmath::sin(engine::dmath::TAU * tone.vib_rate * t);
    // Phase is accumulated rather than computed from f * t, so a changing pitch bends the wave
    // without jumps.
    phase += f / RATE;
    phase -= std::floor(phase);
    double s = oscillator(tone.wave, phase, tone.duty, noise);
    if (tone.lp > 0) {
      const double cutoff = tone.lp * std::pow(lp1 / tone.lp, k);
      // One-pole filter coefficient, between 0 and 1: a higher cutoff follows the input more
      // closely.
      const double a = 1.0 - std::exp(-engine::dmath::TAU * cutoff / RATE);
      filtered += a * (s - filtered);
      s = filtered;
    }
    double env = t < tone.attack ? t / tone.attack : std::exp(-tone.decay * k);
    const double left = static_cast<double>(count - i);
    if (left < fade) env *= left / fade;
    const long long at = start + i;
    // In a loop, samples past the end land at its start.
    const std::size_t idx = static_cast<std::size_t>(wrap ? at % static_cast<long long>(buf.size()) : at);
    buf[idx] += static_cast<float>(s * env * tone.amp);
  }
}

void normalise(Buffer& buf, double peak) {
  float top = 0.0f;
  for (float s : buf) top = std::max(top, std::fabs(s));
  // A silent buffer stays as it is; scaling it would divide by zero.
  if (top <= 1e-9f) return;
  const float k = static_cast<float>(peak) / top;
  for (float& s : buf) s *= k;
}

std::vector<uint8_t> encode_wav(const Buffer& buf, int rate) {
  const uint32_t data_bytes = static_cast<uint32_t>(buf.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + data_bytes);
  auto u32 = [&](uint32_t v) {
    // Shifting out the low byte first gives WAV's little-endian order on any host.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
  };
  tag("RIFF");
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
  u32(36 + data_bytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  tag("data");
  u32(data_bytes);
  for (float s : buf) {
    // Without the clamp a sample beyond full scale would overflow 16 bits and wrap to the opposite
    // sign.
    const double c = std::clamp(static_cast<double>(s), -1.0, 1.0);
    u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0))));
  }
  return out;
}

}  // namespace core::audio::synth
