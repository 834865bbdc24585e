// Sfx against a recording fake output: the distance rule, the repeat guard, voices, bus volumes
// and the music cross-fade.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "core/audio/sfx.h"
#include "core/audio/sound_names.h"
#include "engine/files.h"
#include "support/temp_dir.h"

using core::audio::Sfx;
namespace audio = core::audio;

namespace {

// Remembers every call; a voice plays until the test stops it or the fake is told it ended.
struct FakeState {
  std::map<std::string, int> loaded;  // path -> id
  struct Play {
    int voice;
    int sample;
    float pitch;
    bool loop;
  };
  std::vector<Play> plays;
  bool playing[Sfx::VOICES] = {};
  float gain[Sfx::VOICES] = {};
};

// Sfx owns the output, so the fake keeps only a pointer to state that belongs to the test, where
// calls can be inspected and voices ended by hand.
class FakeOut final : public engine::audio::AudioOut {
 public:
  explicit FakeOut(FakeState* s) : _s(s) {}
  bool active() const override { return true; }
  int voice_count() const override { return Sfx::VOICES; }
  engine::audio::SampleId load_wav(const std::string& path) override {
    // The size is taken before the insertion, so ids run 0, 1, 2 in load order.
    const int id = static_cast<int>(_s->loaded.size());
    _s->loaded[path] = id;
    return id;
  }
  void play(int voice, engine::audio::SampleId sample, float gain, float pitch, bool loop) override {
    _s->plays.push_back({voice, sample, pitch, loop});
    _s->playing[voice] = true;
    _s->gain[voice] = gain;
  }
  void stop(int voice) override { _s->playing[voice] = false; }
  bool playing(int voice) const override { return _s->playing[voice]; }
  void set_gain(int voice, float gain) override { _s->gain[voice] = gain; }

 private:
  FakeState* _s;
};

class SfxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fake never opens these files, so four bytes are enough: what matters is that they exist.
    for (const char* n : {"hit", "click", "explode"}) engine::files::write(dir.file(audio::sfx_file(n)), "RIFF");
    for (const char* k : {"title", "adventure", "camp"}) engine::files::write(dir.file(audio::music_file(k)), "RIFF");
    sfx = std::make_unique<Sfx>(std::make_unique<FakeOut>(&state), dir.path(), [this] { return now; }, 7);
    sfx->set_volumes(1.0, 1.0);  // buses at 0 dB, so voice gains show the effect's own dB
  }
  // Turns the linear gain given to the output back into decibels, for example 0.5 into about
  // -6.02. A muted voice has gain 0 and is compared directly instead.
  double gain_db(int voice) const { return 20.0 * std::log10(state.gain[voice]); }
  // The fake's voices do not end by themselves. Only effect voices are freed here, music is left
  // alone.
  void end_all_effects() {
    for (int v = 0; v < Sfx::EFFECT_VOICES; ++v) state.playing[v] = false;
  }
  int music_file_id(const char* key) const { return state.loaded.at(dir.file(audio::music_file(key))); }

  test_support::TempDir dir;
  FakeState state;
  uint64_t now = 1000;
  // Declared last and so destroyed first, while the state its output points to and the clock its
  // callback reads still exist.
  std::unique_ptr<Sfx> sfx;
};

}  // namespace

TEST(SoundNames, FortySevenUniqueEffects) {
  EXPECT_EQ(audio::SFX_NAMES.size(), 47u);
  // A set drops duplicates, so an equal size proves that no name is listed twice.
  std::set<std::string_view> unique(audio::SFX_NAMES.begin(), audio::SFX_NAMES.end());
  EXPECT_EQ(unique.size(), 47u);
  EXPECT_EQ(audio::SFX_NAMES.front(), "click");
  EXPECT_EQ(audio::SFX_NAMES.back(), "heartbeat");
  EXPECT_EQ(audio::sfx_file("hit"), "sfx_hit.wav");
  EXPECT_EQ(audio::music_file("boss"), "music_boss.wav");
}

TEST(SfxBus, DecibelsAndMute) {
  EXPECT_NEAR(audio::bus_db(0.5), -6.0206, 1e-3);
  EXPECT_NEAR(audio::bus_db(1.0), 0.0, 1e-12);
  EXPECT_NEAR(audio::bus_db(0.0), -80.0, 1e-9);  // taken as at least 0.0001
  EXPECT_NEAR(audio::bus_db(-3.0), -80.0, 1e-9);
  // The limit belongs to the muted side: 0.01 is silent and 0.011 is not.
  EXPECT_TRUE(audio::bus_muted(0.0));
  EXPECT_TRUE(audio::bus_muted(0.01));
  EXPECT_FALSE(audio::bus_muted(0.011));
  EXPECT_NEAR(audio::db_to_gain(-6.0206), 0.5, 1e-4);
}

TEST(SfxBus, DistanceRule) {
  struct Case {
    double d;
    std::optional<double> cut;
  };
  // Nothing is cut up to 7, then 0.9 dB for each unit beyond: (17 - 7) * 0.9 = 9 and (32 - 7) *
  // 0.9 = 22.5. At 32.5 there is no value, which means the sound is not played at all.
  const Case cases[] = {{0, 0.0}, {7, 0.0}, {17, 9.0}, {32, 22.5}, {32.5, std::nullopt}, {1e9, std::nullopt}};
  for (const Case& c : cases) {
    const auto got = audio::distance_db(c.d);
    ASSERT_EQ(got.has_value(), c.cut.has_value()) << c.d;
    if (got) {
      EXPECT_NEAR(*got, *c.cut, 1e-9) << c.d;
    }
  }
  // A distance that is not a number counts as out of reach.
  EXPECT_FALSE(audio::distance_db(std::nan("")).has_value());
}

TEST_F(SfxTest, LoadsOnlyListedEffectsWhoseFilesExist) {
  // A file without an entry in the name list, the reverse of swing, which is listed but has no
  // file. Neither may reach the output.
  engine::files::write(dir.file("sfx_not_a_sound.wav"), "RIFF");
  EXPECT_EQ(sfx->loaded_effects(), 3u);
  EXPECT_TRUE(sfx->has_effect("hit"));
  EXPECT_FALSE(sfx->has_effect("swing"));  // listed, no file
  sfx->play("swing");
  sfx->play("not_a_sound");
  EXPECT_TRUE(state.plays.empty());
}

TEST_F(SfxTest, DistanceFromTheListener) {
  sfx->set_listener([] { return std::optional<glm::vec3>(glm::vec3(0, 0, 0)); });
  const struct {
    float x;
    bool plays;
    double db;
  } cases[] = {{7, true, -2.0}, {17, true, -11.0}, {32.5f, false, 0}};
  for (const auto& c : cases) {
    // Steps past the repeat guard; otherwise the second "hit" would be dropped for coming too soon
    // and not judged by its distance.
    now += 100;
    state.plays.clear();
    end_all_effects();
    sfx->play("hit", glm::vec3(0, 0, c.x), -2.0);
    ASSERT_EQ(state.plays.size(), c.plays ? 1u : 0u) << c.x;
    if (c.plays) {
      EXPECT_NEAR(gain_db(state.plays[0].voice), c.db, 1e-4) << c.x;
    }
  }
  // Without a listener (title screen) the position is ignored.
  sfx->set_listener({});
  now += 100;
  state.plays.clear();
  // 500 is far out of reach, so the sound is heard at its full level only because the position is
  // ignored.
  sfx->play("hit", glm::vec3(0, 0, 500), 0.0);
  ASSERT_EQ(state.plays.size(), 1u);
  EXPECT_NEAR(gain_db(state.plays[0].voice), 0.0, 1e-4);
  // A session without a local hero reports none: positions are ignored too.
  sfx->set_listener([] { return std::optional<glm::vec3>(); });
  now += 100;
  sfx->play("hit", glm::vec3(0, 0, 500), 0.0);
  EXPECT_EQ(state.plays.size(), 2u);
}

TEST_F(SfxTest, RepeatGuardThinsBurstsPerName) {
  sfx->play("hit");
  now += 34;
  sfx->play("hit");    // too soon
  sfx->play("click");  // another name has its own guard
  EXPECT_EQ(state.plays.size(), 2u);
  now += 1;  // 35 ms after the first
  sfx->play("hit");
  EXPECT_EQ(state.plays.size(), 3u);
  // A play dropped for distance still holds the guard.
  sfx->set_listener([] { return std::optional<glm::vec3>(glm::vec3(0)); });
  now += 100;
  sfx->play("explode", glm::vec3(100, 0, 0));
  now += 10;
  // 10 ms after the dropped play, so still held back.
  sfx->play("explode");
  EXPECT_EQ(state.plays.size(), 3u);
  now += 30;
  // 40 ms after the dropped play but only 30 ms after the refused one. That it sounds shows that a
  // refused call does not restart the guard.
  sfx->play("explode");
  EXPECT_EQ(state.plays.size(), 4u);
}

TEST_F(SfxTest, VoicesFillInOrderThenOneIsCutOff) {
  for (int i = 0; i < Sfx::EFFECT_VOICES; ++i) {
    // 40 ms is just over the 35 ms guard, so each "hit" really asks for a voice.
    now += 40;
    sfx->play("hit");
    EXPECT_EQ(state.plays.back().voice, i);
    EXPECT_FALSE(state.plays.back().loop);
    EXPECT_GE(state.plays.back().pitch, 0.94f);
    EXPECT_LE(state.plays.back().pitch, 1.06f);
  }
  // Every effect voice is busy now, so each further play has to take over one that is sounding.
  // Which one is left open.
  for (int i = 0; i < 20; ++i) {
    now += 40;
    sfx->play("hit");
    EXPECT_LT(state.plays.back().voice, Sfx::EFFECT_VOICES);  // never a music voice
  }
  state.playing[5] = false;
  now += 40;
  sfx->play("click");
  // A free voice is preferred to cutting one off, wherever it lies.
  EXPECT_EQ(state.plays.back().voice, 5);
}

TEST_F(SfxTest, BusVolumesApplyToPlayingVoices) {
  sfx->play("hit", std::nullopt, -3.0);
  const int v = state.plays.back().voice;
  // The first volume is for music, the second for effects. 0.5 lowers the playing voice by 6.02 dB
  // on top of its own -3.
  sfx->set_volumes(0.6, 0.5);
  EXPECT_NEAR(gain_db(v), -3.0 - 6.0206, 1e-3);
  sfx->set_volumes(0.6, 0.0);
  // Muting gives a gain of exactly 0, not the faint -80 dB that the decibel rule alone would
  // leave.
  EXPECT_EQ(state.gain[v], 0.0f);
  sfx->music("title");
  sfx->set_volumes(0.0, 0.9);
  EXPECT_EQ(state.gain[Sfx::MUSIC_A], 0.0f);
}

TEST_F(SfxTest, MusicCrossFades) {
  sfx->music("title");
  ASSERT_EQ(state.plays.size(), 1u);
  EXPECT_EQ(state.plays[0].voice, Sfx::MUSIC_A);
  EXPECT_TRUE(state.plays[0].loop);
  EXPECT_EQ(state.plays[0].sample, music_file_id("title"));
  EXPECT_NEAR(sfx->voice_db(Sfx::MUSIC_A), -40.0, 1e-9);
  sfx->update(0.75);
  // A fade lasts 1.5 seconds and is linear in decibels: halfway from -40 to -6 is -23.
  EXPECT_NEAR(sfx->voice_db(Sfx::MUSIC_A), -23.0, 1e-9);
  sfx->update(0.75);
  EXPECT_NEAR(sfx->voice_db(Sfx::MUSIC_A), -6.0, 1e-9);
  EXPECT_FALSE(sfx->fading());

  // The same key again does not restart the track.
  sfx->music("title");
  EXPECT_EQ(state.plays.size(), 1u);

  sfx->music("camp");
  ASSERT_EQ(state.plays.size(), 2u);
  EXPECT_EQ(state.plays[1].voice, Sfx::MUSIC_B);
  // One full fade: A sinks and is stopped at the end, while B rises to -6 in the same time.
  sfx->update(1.5);
  EXPECT_FALSE(state.playing[Sfx::MUSIC_A]);  // faded out and stopped
  EXPECT_NEAR(sfx->voice_db(Sfx::MUSIC_B), -6.0, 1e-9);
  EXPECT_EQ(sfx->cur_music(), "camp");
}

TEST_F(SfxTest, MissingTrackFallsBackToAdventure) {
  sfx->music("cave");
  ASSERT_EQ(state.plays.size(), 1u);
  EXPECT_EQ(state.plays[0].sample, music_file_id("adventure"));
  EXPECT_EQ(sfx->cur_music(), "cave");  // remembered although its file is missing
  // Longer than the fade, so no fade is under way when the next track is asked for.
  sfx->update(2.0);
  sfx->music("../title");  // a key is never a path
  // title does exist in the folder, so the fallback shows that the key was not used to build a
  // path to it.
  EXPECT_EQ(state.plays.back().sample, music_file_id("adventure"));
}

TEST_F(SfxTest, SecondMusicCallDuringAFadeCancelsItFirst) {
  sfx->music("title");
  sfx->update(2.0);  // A at -6 dB
  sfx->music("camp");
  sfx->update(0.5);  // A fading out, B fading in
  // A third of the fade has passed, so B stands near -40 + 34 / 3 = -28.7. The value is kept
  // because the next fade has to start from it.
  const double b_db = sfx->voice_db(Sfx::MUSIC_B);
  EXPECT_GT(b_db, -40.0);
  EXPECT_LT(b_db, -6.0);
  sfx->music("adventure");
  // The cancelled fade's outgoing voice (A) stopped; A takes the new track, B fades out from
  // where it had got to.
  EXPECT_EQ(state.plays.back().voice, Sfx::MUSIC_A);
  EXPECT_EQ(state.plays.back().sample, music_file_id("adventure"));
  EXPECT_NEAR(sfx->voice_db(Sfx::MUSIC_B), b_db, 1e-9);
  sfx->update(0.75);
  // B sinks from where it was and not from -6, which would be heard as a jump. Halfway from about
  // -28.7 to -40 is about -34.3.
  EXPECT_NEAR(sfx->voice_db(Sfx::MUSIC_B), b_db + (-40.0 - b_db) * 0.5, 1e-9);
  EXPECT_NEAR(sfx->voice_db(Sfx::MUSIC_A), -23.0, 1e-9);
  sfx->update(0.75);
  EXPECT_FALSE(state.playing[Sfx::MUSIC_B]);
  EXPECT_TRUE(state.playing[Sfx::MUSIC_A]);
  EXPECT_NEAR(sfx->voice_db(Sfx::MUSIC_A), -6.0, 1e-9);
}

TEST(SfxSilent, RunsWithoutADevice) {
  test_support::TempDir dir;
  engine::files::write(dir.file(audio::sfx_file("hit")), "RIFF");
  Sfx sfx(std::make_unique<engine::audio::SilentOut>(Sfx::VOICES), dir.path());
  EXPECT_FALSE(sfx.active());
  // The effect's file exists, but without a device nothing is loaded.
  EXPECT_EQ(sfx.loaded_effects(), 0u);
  sfx.play("hit", glm::vec3(1, 2, 3));
  sfx.music("title");
  sfx.set_volumes(0.3, 0.2);
  sfx.update(5.0);
  // The wanted track is remembered even though nothing can play it.
  EXPECT_EQ(sfx.cur_music(), "title");
}

TEST(SfxDevice, OpensTheDummyDriverOrStaysSilent) {
  // The tests run with SDL_AUDIODRIVER=dummy; either way nothing may fail.
  test_support::TempDir dir;
  auto sfx = Sfx::open(dir.path());
  // Whether or not a device opens, the caller gets a usable object and need not test for null. The
  // folder is empty, so the calls below also run without any sound files.
  ASSERT_NE(sfx, nullptr);
  sfx->set_volumes();
  sfx->play("click");
  sfx->music("title");
  sfx->update(0.1);
}
