// The loading overlay's widgets.
#include "ui/loading/loading_overlay.h"

#include "engine/widgets/widgets.h"
#include "ui/ui_theme.h"

namespace ui {

// Builds the loading overlay as one detached control tree and hands its ownership to the caller,
// who decides where it goes and when it leaves.
std::unique_ptr<engine::Control> make_loading_overlay(const std::string& headline, const std::string& sub,
                                                      const std::string& tip) {
  auto root = std::make_unique<engine::Control>();
  root->set_name("Loading");
  root->set_layer(LOADING_LAYER);
  root->set_anchors_and_offsets_preset(engine::Preset::FULL_RECT);
  // Alpha 1 keeps whatever lies behind from showing through.
  auto* bg = root->make_child<engine::ColorRect>(engine::Color(0.04f, 0.035f, 0.06f, 1.0f));
  bg->set_anchors_and_offsets_preset(engine::Preset::FULL_RECT);
  // An 800 by 200 column whose top-left corner sits 400 left of and 80 above the centre.
  auto* col = root->make_child<engine::VBoxContainer>();
  // All four anchors meet at the parent's centre, so the offsets below are distances from it and
  // the column keeps its size whatever the window measures.
  for (auto side : {engine::SIDE_LEFT, engine::SIDE_TOP, engine::SIDE_RIGHT, engine::SIDE_BOTTOM}) col->set_anchor(side, 0.5f);
  col->set_offset(engine::SIDE_LEFT, -400);
  col->set_offset(engine::SIDE_TOP, -80);
  col->set_offset(engine::SIDE_RIGHT, 400);
  col->set_offset(engine::SIDE_BOTTOM, 120);
  col->add_child(UiTheme::label(headline, 48, {1.0f, 0.92f, 0.6f}, engine::HAlign::CENTER));
  col->add_child(UiTheme::label(sub, 24, {0.85f, 0.85f, 0.9f}, engine::HAlign::CENTER));
  // An empty control that sets the tip apart from the subtitle.
  auto* spacer = col->make_child<engine::Control>();
  spacer->set_custom_minimum_size({0, 20});
  col->add_child(UiTheme::label(tip, 20, {0.7f, 0.9f, 1.0f}, engine::HAlign::CENTER));
  return root;
}

}  // namespace ui
