// The synthesiser behind assets/audio: every effect and track is made, deterministically, within
// sane lengths and levels, and music loops join without a jump.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/audio/sfx.h"
#include "core/audio/sound_names.h"
#include "core/audio/synth/synth.h"
#include "engine/files.h"

namespace synth = core::audio::synth;

namespace {
float peak(const synth::Buffer& b) {
  float p = 0;
  for (float s : b) p = std::max(p, std::fabs(s));
  return p;
}
}  // namespace

TEST(Synth, EveryEffectIsShortAudibleAndRepeatable) {
  for (std::string_view name : core::audio::SFX_NAMES) {
    SCOPED_TRACE(std::string(name));
    const auto a = synth::render_effect(name);
    ASSERT_FALSE(a.empty());
    EXPECT_LE(a.size(), static_cast<std::size_t>(3 * synth::RATE));
    EXPECT_GT(peak(a), 0.2f);
    EXPECT_LE(peak(a), 0.71f);
    EXPECT_EQ(a, synth::render_effect(name));
    EXPECT_LT(std::fabs(a.back()), 0.05f);  // ends without a click
  }
  EXPECT_TRUE(synth::render_effect("no_such_sound").empty());
}

TEST(Synth, MusicLoopsAreSeamlessAndDistinct) {
  std::vector<synth::Buffer> tracks;
  for (std::string_view key : core::audio::MUSIC_KEYS) {
    SCOPED_TRACE(std::string(key));
    auto m = synth::render_music(key);
    ASSERT_GT(m.size(), static_cast<std::size_t>(8 * synth::RATE));
    EXPECT_LT(m.size(), static_cast<std::size_t>(40 * synth::RATE));
    EXPECT_NEAR(peak(m), 0.6f, 1e-4f);
    // The jump over the seam is no bigger than the largest step inside the loop.
    float largest = 0;
    for (std::size_t i = 1; i < m.size(); ++i) largest = std::max(largest, std::fabs(m[i] - m[i - 1]));
    EXPECT_LE(std::fabs(m.front() - m.back()), largest);
    for (const auto& other : tracks) EXPECT_NE(m, other);
    tracks.push_back(std::move(m));
  }
  EXPECT_EQ(synth::render_music("title"), tracks[0]);
  EXPECT_EQ(synth::render_music("unknown"), tracks[2]);  // the adventure style
}

TEST(Synth, WavHeaderAndSamples) {
  const synth::Buffer b = {0.0f, 0.5f, -1.0f, 2.0f};
  const auto wav = synth::encode_wav(b, 22050);
  ASSERT_EQ(wav.size(), 44u + 8u);
  EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
  EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
  auto s16 = [&](std::size_t i) { return static_cast<int16_t>(wav[44 + 2 * i] | (wav[45 + 2 * i] << 8)); };
  EXPECT_EQ(s16(0), 0);
  EXPECT_EQ(s16(1), 16384);
  EXPECT_EQ(s16(2), -32767);
  EXPECT_EQ(s16(3), 32767);  // clamped
}

TEST(Synth, BuiltFilesAreWhereTheGameLooks) {
  // The build writes them before the tests run; a checkout that never built has none.
  const std::string dir = engine::files::root_path("assets/audio");
  if (!engine::files::exists(dir + "/" + core::audio::music_file("adventure"))) GTEST_SKIP() << "not built";
  for (std::string_view name : core::audio::SFX_NAMES)
    EXPECT_TRUE(engine::files::exists(dir + "/" + core::audio::sfx_file(name))) << name;
  for (std::string_view key : core::audio::MUSIC_KEYS)
    EXPECT_TRUE(engine::files::exists(dir + "/" + core::audio::music_file(key))) << key;
  auto sfx = core::audio::Sfx::open(dir);
  if (sfx->active()) {
    EXPECT_EQ(sfx->loaded_effects(), core::audio::SFX_NAMES.size());
  }
}
