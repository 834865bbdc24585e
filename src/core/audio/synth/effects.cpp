// The 47 sound effects: short, soft and bright, so a young player hears what happened without
// being startled. Each recipe mixes a few tones; the table at the end sets each one's loudness.
#include <array>

#include "core/audio/synth/synth.h"

namespace core::audio::synth {

namespace {

using W = Wave;

// Builds effects from Tones: small functions fill in a Tone for one waveform, with_vibrato and
// with_attack return an altered copy, and fx mixes the results into one buffer. The buffer grows
// as tones are added, so a recipe lasts until its latest tone ends. Amplitudes within a recipe set
// the balance between its tones and not the final loudness, because render_effect scales the
// finished sum to a chosen peak. Times are in seconds, pitches and filter cutoffs in hertz.
Tone sine(double f0, double f1, double dur, double amp, double decay = 4.0) {
  return Tone{.wave = W::SINE, .f0 = f0, .f1 = f1, .dur = dur, .amp = amp, .decay = decay};
}
// An f1 of 0 holds the pitch at f0. Otherwise the glide is geometric: from 520 to 130 Hz it passes
// 260 half-way through.
Tone tri(double f0, double f1, double dur, double amp, double decay = 4.0) {
  return Tone{.wave = W::TRIANGLE, .f0 = f0, .f1 = f1, .dur = dur, .amp = amp, .decay = decay};
}
// The cutoff lp has no default, so each caller decides how much of the square's buzz remains. duty
// is the share of a cycle spent high.
Tone square(double f0, double f1, double dur, double amp, double lp, double decay = 4.0, double duty = 0.5) {
  return Tone{.wave = W::SQUARE, .f0 = f0, .f1 = f1, .dur = dur, .amp = amp, .decay = decay, .duty = duty, .lp = lp};
}
// A saw holds every harmonic, so lp shapes its colour: 450 Hz leaves a dull groan, 1500 a bright
// beam.
Tone saw(double f0, double f1, double dur, double amp, double lp, double decay = 3.0) {
  return Tone{.wave = W::SAW, .f0 = f0, .f1 = f1, .dur = dur, .amp = amp, .decay = decay, .lp = lp};
}
// Noise through a low-pass sweeping from lp0 to lp1.
Tone noise(double dur, double amp, double lp0, double lp1, double decay, uint32_t seed, double attack = 0.003) {
  // The oscillator ignores pitch for noise, so the moving cutoff takes the place of a glide. The
  // seed picks the noise sequence.
  return Tone{.wave = W::NOISE, .dur = dur, .amp = amp, .attack = attack, .decay = decay, .lp = lp0, .lp1 = lp1,
              .seed = seed};
}
// depth is a fraction of the pitch: 0.05 on a 300 Hz tone swings it between 285 and 315, rate
// times a second.
Tone with_vibrato(Tone t, double rate, double depth) {
  t.vib_rate = rate;
  t.vib_depth = depth;
  return t;
}
// Sets the rise time in seconds. It touches other fields than with_vibrato, so the two can be
// nested in either order.
Tone with_attack(Tone t, double attack) {
  t.attack = attack;
  return t;
}

// A bell: a sine and a quieter partial above it.
void bell(Buffer& b, double t, double f, double dur, double amp) {
  add(b, t, sine(f, 0, dur, amp, 5.0));
  // 2.76 is not a whole multiple, which makes the sound metallic rather than a plain overtone. For
  // 1568 Hz the partial lies near 4328 Hz, and it dies away before the main tone does.
  add(b, t, sine(f * 2.76, 0, dur * 0.6, amp * 0.25, 7.0));
}

// Notes (MIDI numbers) one after another, each `step` seconds apart.
void arpeggio(Buffer& b, double t, std::initializer_list<int> notes, double step, double dur, double amp,
              Wave wave = W::TRIANGLE) {
  // A step shorter than dur lets notes overlap: four notes 0.08 s apart, 0.25 s long, end after 3
  // * 0.08 + 0.25 = 0.49 s.
  for (int n : notes) {
    add(b, t, Tone{.wave = wave, .f0 = midi_hz(n), .dur = dur, .amp = amp, .decay = 3.5, .lp = 3000});
    t += step;
  }
}

// A name without a branch here yields an empty buffer, so a new entry in SFX_NAMES needs its own
// recipe to be heard.
Buffer fx(std::string_view name) {
  Buffer b;
  if (name == "click") {
    add(b, 0, sine(1400, 1100, 0.045, 0.6, 6));
  } else if (name == "swing") {
    // The cutoff rises while the slow attack swells, which gives a whoosh instead of a tap.
    add(b, 0, with_attack(noise(0.2, 0.7, 600, 2600, 3, 11), 0.06));
  } else if (name == "hit") {
    // The falling sine is the body of the blow; the short noise on top marks the contact.
    add(b, 0, sine(190, 70, 0.14, 0.9, 5));
    add(b, 0, noise(0.06, 0.5, 2500, 800, 6, 12));
  } else if (name == "crit") {
    add(b, 0, sine(200, 70, 0.16, 0.8, 5));
    add(b, 0, noise(0.07, 0.5, 3000, 900, 6, 13));
    // The bell, slightly delayed so the blow is heard first, tells a crit from a plain hit.
    bell(b, 0.03, 1568, 0.3, 0.45);
  } else if (name == "hurt") {
    add(b, 0, square(440, 260, 0.2, 0.5, 1400, 3));
  } else if (name == "mob_die") {
    add(b, 0, tri(520, 130, 0.36, 0.7, 3));
    add(b, 0.12, noise(0.3, 0.35, 1200, 300, 4, 14, 0.05));
  } else if (name == "roll") {
    add(b, 0, with_attack(noise(0.26, 0.7, 350, 900, 3, 15), 0.05));
  } else if (name == "bow") {
    add(b, 0, tri(320, 190, 0.16, 0.7, 5));
    add(b, 0, noise(0.03, 0.4, 5000, 2000, 5, 16));
  } else if (name == "crossbow") {
    add(b, 0, square(160, 90, 0.1, 0.6, 900, 5));
    add(b, 0, noise(0.05, 0.5, 4000, 1500, 5, 17));
  } else if (name == "bow_draw") {
    // An attack of 0.3 s in a 0.35 s tone keeps the sound swelling almost to its end, like tension
    // building up.
    add(b, 0, with_attack(noise(0.35, 0.35, 800, 2200, 0.5, 18), 0.3));
    add(b, 0, with_attack(saw(90, 125, 0.35, 0.18, 600, 0.5), 0.25));
  } else if (name == "potion") {
    const int notes[] = {62, 69, 66, 74, 71, 78};
    // Notes start 0.06 s apart and last 0.07, so they just overlap. Gliding up three semitones
    // within each note makes it bubble.
    for (int i = 0; i < 6; ++i) add(b, i * 0.06, sine(midi_hz(notes[i]), midi_hz(notes[i] + 3), 0.07, 0.5, 4));
  } else if (name == "emerald") {
    bell(b, 0, 1319, 0.25, 0.6);
    bell(b, 0.07, 1976, 0.35, 0.5);
  } else if (name == "pickup") {
    arpeggio(b, 0, {76, 81, 85}, 0.05, 0.12, 0.5, W::SINE);
  } else if (name == "item") {
    arpeggio(b, 0, {72, 76, 79, 84}, 0.08, 0.25, 0.45);
    bell(b, 0.32, 2093, 0.4, 0.3);
  } else if (name == "eat") {
    // A different seed for each bite keeps the three from being the same noise repeated.
    for (int i = 0; i < 3; ++i) add(b, i * 0.11, noise(0.07, 0.6, 2500, 900, 6, 20 + static_cast<uint32_t>(i)));
  } else if (name == "levelup") {
    arpeggio(b, 0, {67, 72, 76, 79, 84}, 0.09, 0.3, 0.5);
    // The last arpeggio note starts at 0.36 s and lasts until 0.66, so both bells enter while it
    // still rings.
    bell(b, 0.45, 2637, 0.5, 0.35);
    bell(b, 0.55, 3136, 0.45, 0.25);
  } else if (name == "chest") {
    add(b, 0, with_vibrato(saw(110, 170, 0.28, 0.25, 700, 1), 18, 0.04));
    arpeggio(b, 0.22, {79, 83, 86, 91}, 0.06, 0.3, 0.4, W::SINE);
  } else if (name == "explode") {
    add(b, 0, noise(0.9, 0.9, 1500, 180, 3.5, 30));
    add(b, 0, sine(95, 38, 0.6, 0.8, 3));
  } else if (name == "fuse") {
    add(b, 0, noise(0.65, 0.4, 6000, 5000, 0.6, 31));
    // Five crackles, from 0.1 to 0.54 s, all fall inside the 0.65 s hiss.
    for (int i = 0; i < 5; ++i) add(b, 0.1 + i * 0.11, noise(0.02, 0.35, 7000, 3000, 4, 40 + static_cast<uint32_t>(i)));
  } else if (name == "grunt") {
    add(b, 0, square(170, 120, 0.16, 0.5, 700, 3));
  } else if (name == "magic") {
    // Three sines rise an octave each, from 600, 750 and 900 Hz. These stand as 4:5:6, a major
    // chord, and keep that ratio as they climb.
    for (int i = 0; i < 3; ++i)
      add(b, i * 0.05, with_vibrato(sine(600 + i * 150, 1200 + i * 300, 0.5, 0.35, 2.5), 9, 0.02));
  } else if (name == "artifact") {
    add(b, 0, with_attack(noise(0.3, 0.35, 900, 3000, 2, 32), 0.08));
    bell(b, 0.1, 1175, 0.4, 0.45);
    bell(b, 0.18, 1760, 0.4, 0.35);
  } else if (name == "enchant") {
    arpeggio(b, 0, {72, 79, 84, 88, 91, 96}, 0.07, 0.35, 0.35, W::SINE);
    add(b, 0, with_vibrato(with_attack(sine(1047, 0, 0.8, 0.2, 1.5), 0.2), 6, 0.01));
  } else if (name == "roar") {
    add(b, 0, with_attack(with_vibrato(saw(95, 65, 0.9, 0.6, 500, 2), 11, 0.06), 0.08));
    add(b, 0, with_attack(noise(0.8, 0.4, 700, 250, 2, 33), 0.1));
  } else if (name == "teleport") {
    add(b, 0, with_vibrato(sine(300, 1500, 0.5, 0.55, 1.5), 14, 0.05));
    add(b, 0.05, with_vibrato(tri(450, 2200, 0.45, 0.2, 2), 14, 0.05));
  } else if (name == "thunder") {
    // A short bright crack comes first; the long rumble fades in beneath it, its cutoff sinking to
    // 90 Hz.
    add(b, 0, noise(0.08, 0.8, 7000, 3000, 3, 34));
    add(b, 0.04, noise(1.3, 0.9, 900, 90, 2.2, 35, 0.05));
  } else if (name == "beam") {
    add(b, 0, with_attack(with_vibrato(saw(220, 260, 0.7, 0.35, 1500, 1.5), 7, 0.02), 0.05));
    add(b, 0, with_attack(sine(440, 520, 0.7, 0.35, 1.5), 0.05));
  } else if (name == "splash") {
    add(b, 0, noise(0.4, 0.6, 3500, 600, 4, 36));
    // The droplets climb: the first glides from 500 to 900 Hz, the last from 830 to 1350.
    for (int i = 0; i < 4; ++i) add(b, 0.05 + i * 0.06, sine(500 + i * 110, 900 + i * 150, 0.05, 0.25, 4));
  } else if (name == "gate") {
    add(b, 0, with_attack(noise(0.8, 0.6, 320, 200, 1.5, 37), 0.05));
    add(b, 0, square(62, 55, 0.8, 0.3, 250, 1.5));
  } else if (name == "equip") {
    add(b, 0, sine(2000, 0, 0.14, 0.5, 6));
    add(b, 0, sine(3100, 0, 0.1, 0.3, 7));
    add(b, 0.05, sine(2600, 0, 0.12, 0.3, 6));
  } else if (name == "horn") {
    // The two saws lie a fifth apart and both bend up about a semitone, so the interval holds
    // through the bend.
    add(b, 0, with_attack(saw(220, 233, 0.85, 0.45, 1100, 1.2), 0.08));
    add(b, 0, with_attack(saw(330, 349, 0.85, 0.3, 1100, 1.2), 0.08));
  } else if (name == "objective") {
    bell(b, 0, 880, 0.35, 0.5);
    bell(b, 0.14, 1319, 0.45, 0.5);
  } else if (name == "buy") {
    add(b, 0, square(988, 0, 0.07, 0.35, 4000, 1));
    // Starts exactly where the first note ends, so the two never sound together.
    add(b, 0.07, square(1319, 0, 0.25, 0.35, 4000, 4));
  } else if (name == "start") {
    arpeggio(b, 0, {60, 64, 67, 72}, 0.12, 0.35, 0.5, W::SQUARE);
  } else if (name == "victory") {
    const int notes[] = {67, 67, 67, 72, 76, 79, 76, 84};
    const double at[] = {0, 0.14, 0.28, 0.42, 0.7, 0.98, 1.26, 1.4};
    // notes and at are read in step, so both need eight entries. The last note is held for 0.9 s,
    // the others for 0.2.
    for (int i = 0; i < 8; ++i) add(b, at[i], square(midi_hz(notes[i]), 0, i == 7 ? 0.9 : 0.2, 0.35, 2600, 3));
    // The closing chord starts with the last melody note and has its length; both end at 2.3 s.
    for (int n : {48, 55, 60}) add(b, 1.4, tri(midi_hz(n), 0, 0.9, 0.3, 2));
  } else if (name == "victory_short") {
    arpeggio(b, 0, {72, 76, 79}, 0.1, 0.25, 0.45, W::SQUARE);
    add(b, 0.3, square(midi_hz(84), 0, 0.5, 0.4, 2600, 3));
  } else if (name == "defeat") {
    const int notes[] = {67, 65, 62, 60};
    // Each note runs 0.03 s into the next; the last is held, ending at 0.75 + 0.7 = 1.45 s.
    for (int i = 0; i < 4; ++i) add(b, i * 0.25, tri(midi_hz(notes[i]), 0, i == 3 ? 0.7 : 0.28, 0.5, 2.5));
  } else if (name == "down") {
    add(b, 0, tri(620, 190, 0.5, 0.6, 2.5));
  } else if (name == "revive") {
    add(b, 0, tri(300, 900, 0.4, 0.5, 1.5));
    bell(b, 0.35, 1760, 0.4, 0.4);
  } else if (name == "pet") {
    add(b, 0, sine(900, 1300, 0.08, 0.5, 3));
    add(b, 0.11, sine(1000, 1500, 0.1, 0.5, 3));
  } else if (name == "break") {
    add(b, 0, noise(0.3, 0.7, 3000, 500, 4, 38));
    add(b, 0, sine(150, 70, 0.15, 0.5, 5));
    for (int i = 0; i < 3; ++i) add(b, 0.06 + i * 0.05, noise(0.03, 0.3, 5000, 2500, 4, 50 + static_cast<uint32_t>(i)));
  } else if (name == "groan") {
    add(b, 0, with_attack(with_vibrato(saw(115, 92, 0.6, 0.5, 450, 1.5), 5, 0.05), 0.1));
  } else if (name == "rattle") {
    for (int i = 0; i < 6; ++i) add(b, i * 0.05, noise(0.03, 0.5, 3500, 1800, 5, 60 + static_cast<uint32_t>(i)));
  } else if (name == "spider") {
    // Alternate ticks start at 1700 and 2000 Hz and fall to 1500, which gives a skitter rather
    // than one steady buzz.
    for (int i = 0; i < 7; ++i) add(b, i * 0.04, square(1700 + (i % 2) * 300, 1500, 0.02, 0.3, 3500, 4));
  } else if (name == "grimkin") {
    add(b, 0, with_vibrato(square(320, 210, 0.25, 0.45, 1200, 2.5), 22, 0.06));
  } else if (name == "step") {
    add(b, 0, noise(0.06, 0.6, 400, 200, 5, 70));
  } else if (name == "heartbeat") {
    add(b, 0, sine(64, 48, 0.14, 0.9, 4));
    // The second beat is lower and softer than the first, as in a real pulse.
    add(b, 0.2, sine(60, 45, 0.18, 0.7, 4));
  }
  return b;
}

struct Level {
  std::string_view name;
  // Largest absolute sample after scaling, where 1.0 is full scale.
  double peak;
};
// How loud each effect is, relative to the others (interface and foot sounds stay quiet).
constexpr std::array<Level, 8> QUIET = {{{"click", 0.45},
                                         {"step", 0.3},
                                         {"bow_draw", 0.45},
                                         {"fuse", 0.45},
                                         {"heartbeat", 0.55},
                                         {"spider", 0.5},
                                         {"rattle", 0.5},
                                         {"equip", 0.5}}};
// Used for effects not listed in QUIET.
constexpr double DEFAULT_PEAK = 0.7;

}  // namespace

// Scaling comes last because the peak is known only once all tones are summed. Raising every
// amplitude of a recipe by the same factor therefore changes nothing; to make an effect louder,
// change its entry in QUIET.
Buffer render_effect(std::string_view name) {
  Buffer b = fx(name);
  double peak = DEFAULT_PEAK;
  for (const Level& l : QUIET)
    if (l.name == name) peak = l.peak;
  normalise(b, peak);
  return b;
}

}  // namespace core::audio::synth
