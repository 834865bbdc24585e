// The SDL2_mixer sound output.
#include "engine/audio/mixer_out.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

namespace engine::audio {

namespace {

constexpr int PITCH_STEPS = 100;  // pitch variants are kept per 1/100

// One resampled copy. The chunk reads straight out of bytes, so the buffer must outlive it and
// must not be resized once the chunk exists.
struct Variant {
  std::vector<Uint8> bytes;  // owned by us: Mix_QuickLoad_RAW does not copy
  Mix_Chunk* chunk = nullptr;
};

struct Sample {
  Mix_Chunk* chunk = nullptr;
  std::map<int, Variant> pitched;  // pitch step -> resampled copy
};

// Takes over the device that open_mixer opened and closes it on destruction. A SampleId is an
// index into _samples, which only grows, so ids stay valid for the object's life.
class MixerOut final : public AudioOut {
 public:
  MixerOut(int voices, int channels, Uint16 format) : _voices(voices), _channels(channels), _format(format) {}

  ~MixerOut() override {
    // Channels stop first so that nothing is reading a chunk as it is freed, and the chunks go
    // before the mixer closes. For a pitched chunk Mix_FreeChunk releases only the header; its
    // bytes go later, with _samples.
    Mix_HaltChannel(-1);
    for (Sample& s : _samples) {
      for (auto& [step, v] : s.pitched) Mix_FreeChunk(v.chunk);
      Mix_FreeChunk(s.chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool active() const override { return true; }
  int voice_count() const override { return _voices; }

  SampleId load_wav(const std::string& path) override {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) return NO_SAMPLE;
    _samples.push_back(Sample{chunk, {}});
    return static_cast<SampleId>(_samples.size() - 1);
  }

  void play(int voice, SampleId sample, float gain, float pitch, bool loop) override {
    if (!valid_voice(voice) || sample < 0 || sample >= static_cast<SampleId>(_samples.size())) return;
    // Any resampling is done before the voice is halted, so the old sound is not cut short by that
    // work. The gain is set before the start, or the first moments would play at the voice's
    // previous volume.
    Mix_Chunk* chunk = pitched(_samples[static_cast<std::size_t>(sample)], pitch);
    Mix_HaltChannel(voice);
    set_gain(voice, gain);
    Mix_PlayChannel(voice, chunk, loop ? -1 : 0);
  }

  void stop(int voice) override {
    if (valid_voice(voice)) Mix_HaltChannel(voice);
  }

  bool playing(int voice) const override { return valid_voice(voice) && Mix_Playing(voice) != 0; }

  void set_gain(int voice, float gain) override {
    if (!valid_voice(voice)) return;
    // Half gain becomes 64 of the mixer's 128 steps, and gains above 1 are held at 1. NaN must be
    // caught first because clamp would let it through; it and infinity give silence.
    const float g = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 0.0f;
    Mix_Volume(voice, static_cast<int>(std::lround(g * MIX_MAX_VOLUME)));
  }

 private:
  bool valid_voice(int voice) const { return voice >= 0 && voice < _voices; }

  // The sample at a pitch, resampled once per 1% step (16-bit formats only; others play as is).
  Mix_Chunk* pitched(Sample& s, float pitch) {
    // A pitch of 1.257 becomes step 126, while 1.004 becomes 100 and plays the original chunk.
    // Pitches that round to zero or below also play the original, which keeps the division by
    // factor valid.
    const int step = static_cast<int>(std::lround((std::isfinite(pitch) ? pitch : 1.0f) * PITCH_STEPS));
    if (step == PITCH_STEPS || step <= 0 || (_format != AUDIO_S16SYS)) return s.chunk;
    auto found = s.pitched.find(step);
    if (found != s.pitched.end()) return found->second.chunk;

    const double factor = static_cast<double>(step) / PITCH_STEPS;
    const std::size_t frame_bytes = sizeof(Sint16) * static_cast<std::size_t>(_channels);
    const std::size_t in_frames = s.chunk->alen / frame_bytes;
    // A factor of 2 turns 1000 frames into 500, and a factor of 0.5 turns them into 2000.
    const std::size_t out_frames = static_cast<std::size_t>(static_cast<double>(in_frames) / factor);
    if (in_frames < 2 || out_frames < 2) return s.chunk;
    std::vector<Sint16> in(in_frames * static_cast<std::size_t>(_channels));
    std::memcpy(in.data(), s.chunk->abuf, in.size() * sizeof(Sint16));
    Variant v;
    v.bytes.resize(out_frames * frame_bytes);
    auto* out = reinterpret_cast<Sint16*>(v.bytes.data());
    for (std::size_t f = 0; f < out_frames; ++f) {
      const double pos = static_cast<double>(f) * factor;
      // Linear interpolation: at factor 1.5, output frame 3 reads position 4.5, midway between
      // input frames 4 and 5. The limits repeat the last frame where there is no next one, and
      // each channel is blended only with itself.
      const std::size_t i0 = std::min(static_cast<std::size_t>(pos), in_frames - 1);
      const std::size_t i1 = std::min(i0 + 1, in_frames - 1);
      const double k = pos - static_cast<double>(i0);
      for (int c = 0; c < _channels; ++c) {
        const double a = in[i0 * static_cast<std::size_t>(_channels) + static_cast<std::size_t>(c)];
        const double b = in[i1 * static_cast<std::size_t>(_channels) + static_cast<std::size_t>(c)];
        out[f * static_cast<std::size_t>(_channels) + static_cast<std::size_t>(c)] =
            static_cast<Sint16>(std::lround(a + (b - a) * k));
      }
    }
    v.chunk = Mix_QuickLoad_RAW(v.bytes.data(), static_cast<Uint32>(v.bytes.size()));
    // On failure the original plays and nothing is cached, so the next play at this step tries
    // again.
    if (!v.chunk) return s.chunk;
    Mix_Chunk* chunk = v.chunk;
    s.pitched.emplace(step, std::move(v));  // the vector's buffer moves with it, unchanged
    return chunk;
  }

  int _voices;
  int _channels;
  Uint16 _format;
  std::vector<Sample> _samples;
};

}  // namespace

std::unique_ptr<AudioOut> open_mixer(int voices, std::string* error, int rate, int channels) {
  auto fail = [&](const char* what) -> std::unique_ptr<AudioOut> {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("SDL audio");
  // About 23 ms of buffer at any rate. No change of format is allowed: the device's own is
  // reached by SDL's conversion of the mix, never by converting every sample as it loads.
  const int chunk = rate <= 24000 ? 512 : 1024;
  if (Mix_OpenAudioDevice(rate, AUDIO_S16SYS, channels, chunk, nullptr, 0) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail("Mix_OpenAudio");
  }
  // The mixer is asked what it really opened with, since pitched() relies on the sample format and
  // channel count to find the frames.
  int freq = 0, got_channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &got_channels);
  Mix_AllocateChannels(voices);
  return std::make_unique<MixerOut>(voices, got_channels > 0 ? got_channels : channels, format);
}

}  // namespace engine::audio
