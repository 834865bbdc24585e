// Tutorial: seven hints on the first story mission, one at a time (move, attack, bow, roll,
// potion, artifact, follow the trail). Each sits in a gold-edged panel near the top, makes its
// button pulse, and gives way when the child has done the thing or after a few seconds. It reads
// only the local hero; its time stops under any screen. At the end the profile's `tutorial` flag
// goes off and is saved; leaving the mission earlier keeps it on.
#pragma once
#include <array>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/node.h"

namespace engine {
class Control;
class Label;
}  // namespace engine

namespace ui {

class Hud;

class Tutorial : public engine::Node {
 public:
  struct Step {
    std::string_view text;
    std::string_view button;  // "" for none
  };
  static constexpr std::array<Step, 7> STEPS = {{
      // Says "lower left" and "finger" even with the left hand and with keys or a pad.
      {"왼쪽 아래 화면을 손가락으로 끌어서\n움직여 보세요!", ""},
      {"적이 나타났어요!\n칼 버튼을 누르면 공격해요!", "attack"},
      {"잘했어요! 활 버튼을 길게 누르면\n멀리 있는 적에게 화살을 쏴요!", "bow"},
      {"파란 버튼으로 데굴데굴 구르면\n공격을 피할 수 있어요!", "roll"},
      {"빨간 물약을 누르면 체력이 회복돼요!", "potion"},
      {"1번 유물 버튼을 눌러 보세요!\n특별한 힘이 나와요!", "art1"},
      {"반짝이는 길을 따라가면\n목표에 도착할 수 있어요!", ""},
  }};
  static constexpr double ENEMY_NEAR = 12.0;

  Tutorial();
  void setup(Hud* hud);
  void process(double dt) override;

  int step = 0;
  double shown_t = 0;
  double moved = 0;
  glm::vec3 last_pos{0.0f};
  bool done = false;
  engine::Control* panel() const { return _panel; }
  engine::Label* label() const { return _lbl; }

 private:
  void _show(int i);
  bool _passed(double dt);
  Hud* _hud = nullptr;
  engine::Control* _panel = nullptr;
  engine::Label* _lbl = nullptr;
};

}  // namespace ui
