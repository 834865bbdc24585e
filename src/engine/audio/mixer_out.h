// AudioOut on SDL2_mixer: one mixer channel per voice. SDL_mixer has no per-channel pitch, so a
// pitched play uses a resampled copy of the sample, made on first use for each 1% step of pitch
// and kept with the sample.
#pragma once
#include <memory>
#include <string>

#include "engine/audio/audio_out.h"

namespace engine::audio {

// Opens the default sound device with `voices` voices, mixing 16-bit samples at `rate` Hz in
// `channels` channels. Give it the format the sample files are written in: a file in the mixer's
// own format loads as a plain copy, anything else is converted whole while it loads. SDL adapts
// the mix to the device on its audio thread. nullptr and a reason in *error when no device opens
// (no driver, no hardware, SDL_AUDIODRIVER pointing nowhere).
std::unique_ptr<AudioOut> open_mixer(int voices, std::string* error, int rate = 44100, int channels = 2);

}  // namespace engine::audio
