// Music loops: eight bars of pad, bass, a melody drawn from a seeded generator and light drums,
// one style per key. Every note is written with wrap-around, so the end runs into the start
// without a seam.
#include <array>
#include <cmath>

#include "core/audio/synth/synth.h"
#include "engine/rng.h"

namespace core::audio::synth {

namespace {

struct Style {
  std::string_view key;
  double bpm;
  int root;                     // MIDI note of the tonic, melody octave
  std::array<int, 7> scale;     // semitones of the seven degrees
  std::array<int, 4> chords;    // scale degree of each bar's chord, repeated
  Wave lead;
  double lead_lp;
  double lead_vib;              // vibrato depth
  double lead_decay;
  int drums;                    // 0 none, 1 soft, 2 driving
  bool bells;                   // high bell answers
  double echo;                  // feedback of a half-beat echo
  uint64_t seed;
};

constexpr std::array<int, 7> MAJOR = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> MINOR = {0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> DORIAN = {0, 2, 3, 5, 7, 9, 10};
constexpr std::array<int, 7> DESERT = {0, 1, 4, 5, 7, 8, 10};  // the major third over a flat second

constexpr std::array<Style, 8> STYLES = {{
    {"title", 92, 72, MAJOR, {0, 4, 5, 3}, Wave::TRIANGLE, 3500, 0.004, 2.5, 1, true, 0.0, 101},
    {"camp", 80, 72, MAJOR, {0, 3, 0, 4}, Wave::SINE, 0, 0.008, 1.8, 0, true, 0.0, 202},
    {"adventure", 112, 74, MAJOR, {0, 3, 4, 3}, Wave::SQUARE, 2200, 0.0, 3.0, 2, false, 0.0, 303},
    {"forest", 96, 69, DORIAN, {0, 3, 0, 6}, Wave::SINE, 0, 0.012, 2.0, 1, true, 0.2, 404},
    {"swamp", 78, 64, MINOR, {0, 3, 0, 4}, Wave::TRIANGLE, 1800, 0.02, 2.0, 1, false, 0.25, 505},
    {"cave", 86, 62, MINOR, {0, 5, 2, 6}, Wave::TRIANGLE, 2500, 0.0, 6.0, 0, true, 0.4, 606},
    {"desert", 100, 64, DESERT, {0, 1, 0, 6}, Wave::SQUARE, 1600, 0.01, 2.5, 1, false, 0.15, 707},
    {"boss", 132, 60, MINOR, {0, 5, 6, 0}, Wave::SAW, 1500, 0.0, 3.0, 2, false, 0.0, 808},
}};

const Style& style_of(std::string_view key) {
  for (const Style& s : STYLES)
    if (s.key == key) return s;
  return STYLES[2];  // adventure
}

// MIDI note of scale degree `deg` (any integer; 7 is the octave) above the root.
int note_of(const Style& s, int root, int deg) {
  const int oct = deg >= 0 ? deg / 7 : -((-deg + 6) / 7);
  const int idx = deg - oct * 7;
  return root + 12 * oct + s.scale[static_cast<std::size_t>(idx)];
}

constexpr int BARS = 8;

}  // namespace

Buffer render_music(std::string_view key) {
  const Style& s = style_of(key);
  const double beat = 60.0 / s.bpm;
  const double bar = 4 * beat;
  const double eighth = beat / 2;
  Buffer b(static_cast<std::size_t>(std::llround(BARS * bar * RATE)), 0.0f);
  engine::Rng rng(s.seed);

  // Pad and bass follow the chords.
  for (int i = 0; i < BARS; ++i) {
    const int chord = s.chords[static_cast<std::size_t>(i % 4)];
    const double t = i * bar;
    for (int k = 0; k < 3; ++k) {
      Tone pad{.wave = Wave::TRIANGLE, .f0 = midi_hz(note_of(s, s.root - 12, chord + 2 * k)), .dur = bar * 1.05,
               .amp = 0.07, .attack = 0.25, .decay = 0.8, .lp = 1200};
      add(b, t, pad, true);
    }
    const double bass_hz = midi_hz(note_of(s, s.root - 24, chord));
    const int hits = s.drums == 2 ? 8 : 2;
    for (int h = 0; h < hits; ++h) {
      const double at = t + h * (bar / hits);
      Tone bass{.wave = Wave::TRIANGLE, .f0 = bass_hz, .dur = bar / hits * 0.95, .amp = 0.22, .decay = 2.5, .lp = 900};
      add(b, at, bass, true);
    }
  }

  // Melody: four bars drawn from the generator, played twice; the second time ends on the tonic.
  struct Note {
    int slot;
    int len;
    int deg;
  };
  std::vector<Note> phrase;
  int deg = 0;
  for (int slot = 0; slot < 4 * 8;) {
    const int bar_i = slot / 8;
    const int chord = s.chords[static_cast<std::size_t>(bar_i % 4)];
    const bool strong = slot % 4 == 0;
    if (!strong && rng.F() < 0.3) {
      ++slot;  // a rest
      continue;
    }
    if (strong) {
      // Land on a chord tone near where the tune is.
      const int options[3] = {chord, chord + 2, chord + 4};
      int best = options[0];
      for (int o : options)
        for (int oct = -7; oct <= 7; oct += 7)
          if (std::abs(o + oct - deg) < std::abs(best - deg)) best = o + oct;
      deg = best;
    } else {
      const int step = static_cast<int>(rng.pick(5)) - 2;  // -2..2 scale steps
      deg += step;
    }
    if (deg > 9) deg -= 3;
    if (deg < -3) deg += 3;
    const int len = rng.F() < 0.35 ? 2 : 1;
    phrase.push_back({slot, std::min(len, 32 - slot), deg});
    slot += len;
  }
  for (int rep = 0; rep < 2; ++rep) {
    for (std::size_t i = 0; i < phrase.size(); ++i) {
      Note n = phrase[i];
      if (rep == 1 && i + 1 == phrase.size()) n.deg = 7 * (n.deg >= 4 ? 1 : 0);
      const double t = rep * 4 * bar + n.slot * eighth;
      Tone lead{.wave = s.lead, .f0 = midi_hz(note_of(s, s.root, n.deg)), .dur = n.len * eighth * 0.92,
                .amp = 0.16, .attack = 0.01, .decay = s.lead_decay, .vib_rate = 5.5, .vib_depth = s.lead_vib,
                .duty = 0.3, .lp = s.lead_lp};
      add(b, t, lead, true);
      if (s.bells && n.slot % 8 == 6 && rng.F() < 0.5) {
        Tone bell{.wave = Wave::SINE, .f0 = midi_hz(note_of(s, s.root + 12, n.deg + 2)), .dur = 0.6, .amp = 0.06,
                  .decay = 5.0};
        add(b, t + eighth, bell, true);
      }
    }
  }

  // Drums: a soft kick, a brushed snare and hats.
  if (s.drums > 0) {
    const double kick_amp = s.drums == 2 ? 0.35 : 0.2;
    for (int i = 0; i < BARS * 8; ++i) {
      const double t = i * eighth;
      const uint32_t seed = 900 + static_cast<uint32_t>(i);
      if (i % 4 == 0)
        add(b, t, Tone{.wave = Wave::SINE, .f0 = 120, .f1 = 45, .dur = 0.16, .amp = kick_amp, .decay = 5}, true);
      if (i % 8 == 4)
        add(b, t, Tone{.wave = Wave::NOISE, .dur = 0.12, .amp = kick_amp * 0.5, .decay = 6, .lp = 3000, .seed = seed},
            true);
      add(b, t, Tone{.wave = Wave::NOISE, .dur = 0.03, .amp = 0.04, .decay = 6, .lp = 8000, .seed = seed + 5000}, true);
    }
  }

  // A half-beat echo, twice round so it also wraps over the loop's seam.
  if (s.echo > 0) {
    const std::size_t d = static_cast<std::size_t>(std::llround(eighth * RATE));
    const std::size_t n = b.size();
    Buffer wet = b;
    for (int pass = 0; pass < 2; ++pass)
      for (std::size_t i = 0; i < n; ++i) wet[i] = b[i] + static_cast<float>(s.echo) * wet[(i + n - d) % n];
    b.swap(wet);
  }

  normalise(b, 0.6);
  return b;
}

}  // namespace core::audio::synth
