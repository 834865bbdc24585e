// The sound output the game's Sfx service plays through: a fixed set of voices, each playing one
// loaded sample at a gain and a pitch factor. The SDL2_mixer implementation (mixer_out.h) is the
// real one; tests hand Sfx a fake, and a machine without a sound device gets SilentOut.
// Knows nothing of the game: buses, names and fades live in core/audio.
#pragma once
#include <string>

namespace engine::audio {

using SampleId = int;  // index of a loaded sample; NO_SAMPLE when none
inline constexpr SampleId NO_SAMPLE = -1;

class AudioOut {
 public:
  virtual ~AudioOut() = default;

  // True when a real device is open (false for SilentOut).
  virtual bool active() const = 0;
  virtual int voice_count() const = 0;

  // Loads a WAV file once; NO_SAMPLE when it is missing or unreadable.
  virtual SampleId load_wav(const std::string& path) = 0;

  // Starts `sample` on `voice` (cutting off what it played) at a linear gain (1 = as recorded)
  // and a pitch factor (1 = as recorded; also changes the length, like a tape).
  virtual void play(int voice, SampleId sample, float gain, float pitch, bool loop) = 0;
  virtual void stop(int voice) = 0;
  virtual bool playing(int voice) const = 0;
  virtual void set_gain(int voice, float gain) = 0;
};

// No device: loads nothing, plays nothing, never fails.
class SilentOut final : public AudioOut {
 public:
  explicit SilentOut(int voices) : _voices(voices) {}
  bool active() const override { return false; }
  int voice_count() const override { return _voices; }
  SampleId load_wav(const std::string&) override { return NO_SAMPLE; }
  void play(int, SampleId, float, float, bool) override {}
  void stop(int) override {}
  bool playing(int) const override { return false; }
  void set_gain(int, float) override {}

 private:
  int _voices;
};

}  // namespace engine::audio
