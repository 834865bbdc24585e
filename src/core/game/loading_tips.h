// The tips the loading overlay shows, one picked at random per load.
#pragma once
#include <array>
#include <string_view>

namespace core::game {

inline constexpr std::array<std::string_view, 7> LOADING_TIPS = {
    "팁: 구르기로 적의 공격을 피할 수 있어요!",
    "팁: 에메랄드로 대장장이에게 장비를 살 수 있어요.",
    "팁: 친구가 쓰러지면 옆에 서 있으면 살릴 수 있어요.",
    "팁: 유물 버튼(1,2,3)을 눌러 특별한 힘을 써 보세요!",
    "팁: 레벨이 오르면 인벤토리에서 마법 부여를 할 수 있어요.",
    "팁: 붐링이 반짝이면 얼른 도망가요!",
    "팁: 반짝이는 길을 따라가면 목표에 갈 수 있어요.",
};

inline constexpr std::string_view CAMP_HEADLINE = "캠프";
inline constexpr std::string_view CAMP_SUBTITLE = "잠깐 쉬어 가요";

}  // namespace core::game
