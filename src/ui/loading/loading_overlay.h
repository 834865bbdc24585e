// The loading overlay: a full-window layer above everything else in play (layer 50) with the
// level's headline, subtitle and a tip. Game shows one per load and removes it three frames
// after the session is built.
#pragma once
#include <memory>
#include <string>

#include "engine/widgets/control.h"

namespace ui {

inline constexpr int LOADING_LAYER = 50;

std::unique_ptr<engine::Control> make_loading_overlay(const std::string& headline, const std::string& sub,
                                                      const std::string& tip);

}  // namespace ui
