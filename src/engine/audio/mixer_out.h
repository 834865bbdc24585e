// AudioOut on SDL2_mixer: one mixer channel per voice. SDL_mixer has no per-channel pitch, so a
// pitched play uses a resampled copy of the sample, made on first use for each 1% step of pitch
// and kept with the sample.
#pragma once
#include <memory>
#include <string>

#include "engine/audio/audio_out.h"

namespace engine::audio {

// Opens the default sound device with `voices` voices; nullptr and a reason in *error when no
// device opens (no driver, no hardware, SDL_AUDIODRIVER pointing nowhere).
std::unique_ptr<AudioOut> open_mixer(int voices, std::string* error);

}  // namespace engine::audio
