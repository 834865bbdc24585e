// Build-time tool: synthesises the game's sound effects and music into an audio folder
// (assets/audio): sfx_<name>.wav for the 47 effects and music_<key>.wav for every music key.
// The build runs it; files whose bytes would not change are left alone.
//   synth_audio <folder>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/audio/sound_names.h"
#include "core/audio/synth/synth.h"
#include "engine/files.h"

namespace {

bool write_if_changed(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string content(bytes.begin(), bytes.end());
  if (auto old = engine::files::read(path); old && *old == content) return true;
  return engine::files::write_atomic(path, content);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <audio folder>\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  int failed = 0;
  using namespace core::audio;
  for (std::string_view name : SFX_NAMES) {
    const auto wav = synth::encode_wav(synth::render_effect(name));
    if (!write_if_changed(dir + "/" + sfx_file(name), wav)) ++failed;
  }
  for (std::string_view key : MUSIC_KEYS) {
    const auto wav = synth::encode_wav(synth::render_music(key));
    if (!write_if_changed(dir + "/" + music_file(key), wav)) ++failed;
  }
  if (failed) {
    std::fprintf(stderr, "[audio] %d sound files could not be written to %s\n", failed, dir.c_str());
    return 1;
  }
  return 0;
}
