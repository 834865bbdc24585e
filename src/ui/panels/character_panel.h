// CharacterPanel ("내 캐릭터"): the hero's name (at most 10 characters, through the platform's
// text input, so Korean arrives as syllables) and look (one of the eight hero presets), with a
// turning 3D preview wearing the equipped armour. Changes go into the profile at once and reach
// the save file when the panel closes; closing then calls cb.
#pragma once
#include <string>
#include <vector>

#include "core/profile/profile_tree.h"
#include "ui/panels/title_panel.h"

namespace art {
class BoxModel;
}
namespace engine {
class SubViewRect;
class Node3D;
}

namespace ui {

class CharacterPanel : public TitlePanel {
 public:
  static constexpr int MAX_NAME = int(core::profile_tree::MAX_NAME_CHARS);  // loading cuts to it too
  static constexpr int VIEW_W = 330, VIEW_H = 380;
  static constexpr float TURN_RATE = 0.7f;  // rad per second
  static constexpr const char* DEFAULT_NAME = "모험가";

  explicit CharacterPanel(PanelServices services);
  void setup(std::function<void()> cb = {}) override;
  // A join failure is the co-op panel's to show.
  bool join_failed(const std::string&) override { return false; }

  engine::LineEdit* name_field() const { return _name; }
  const std::vector<engine::Button*>& preset_buttons() const { return _presets; }
  art::BoxModel* model() const { return _model; }
  engine::SubViewRect* preview() const { return _view; }
  // How many times the preview model was built (set-up, then every pick).
  int model_builds() const { return _builds; }

  // The name a field text stores: the text, or "모험가" when it is empty or only spaces.
  static std::string stored_name(const std::string& text);

 protected:
  void _on_close() override;
  void ui_process(double dt) override;

 private:
  void _build_grid();
  void _build_model();
  void _pick(int index);

  engine::LineEdit* _name = nullptr;
  engine::GridContainer* _grid = nullptr;
  std::vector<engine::Button*> _presets;
  engine::SubViewRect* _view = nullptr;
  engine::Node3D* _stage = nullptr;
  art::BoxModel* _model = nullptr;
  float _yaw = 0;
  int _builds = 0;
};

}  // namespace ui
