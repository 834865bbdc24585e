// Profile: the hero's items (making, adding, equipping) and the starter kit.
#include <algorithm>

#include "core/profile/json_value.h"
#include "core/profile/profile.h"

namespace core {

using namespace core::pjson;

void Profile::_give_starter() {
  static constexpr const char* STARTER[][2] = {
      {"sword", "melee"}, {"bow", "ranged"}, {"hunters_armor", "armor"}, {"totem_regen", "art1"}};
  Json& items = array_at(data, "items");
  Json& equip = object_at(data, "equip");
  for (const auto& [id, place] : STARTER) {
    int uid = std::max(1, to_int(get(data, "next_uid"), 1));
    data["next_uid"] = uid + 1;
    items.push_back(Json{{"uid", uid}, {"id", id}, {"power", 1}, {"rarity", 0}, {"slots", Json::array()}});
    equip[place] = uid;
  }
  data["new_items"] = 0;
}

}  // namespace core
