// The profile tree's shape: its defaults, the type-checked merge of a stored tree into them and
// the clean-up of numbers and item records after loading. Used by Profile.
#pragma once
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace core::profile_tree {

using Json = nlohmann::json;

// The longest hero name, in characters: the character panel's limit; longer stored names are cut.
inline constexpr std::size_t MAX_NAME_CHARS = 10;

// The default tree; `pin_hash` is the hash of the default parent PIN.
Json defaults(const std::string& pin_hash);

// Merges `src` into `dst`: records are completed key by key, everything else is replaced whole.
// A stored value whose type differs from the default's keeps the default, and its path
// ("settings", "parent.lives") is added to `issues`. Keys the defaults do not know are kept.
void merge(Json& dst, const Json& src, std::vector<std::string>& issues, const std::string& path = "");

// After merging: drops optional keys of a wrong type, makes the numbers whole and in range
// (counts past the int range are clamped to it), cuts a name longer than MAX_NAME_CHARS, and
// repairs item records (uids unique, power at least 1, rarity 0..2, sane enchant slots).
// Every repair adds a note to `issues`.
void normalise(Json& data, std::vector<std::string>& issues);

// A uid for a new item: `next_uid`, which then moves on, while it is below INT_MAX (INT_MAX is
// never a uid); past that, the lowest uid not in `taken` (next_uid stays at INT_MAX).
int take_uid(int& next_uid, const std::set<int>& taken);

// Repairs one item record in place (power, rarity, enchant slots); false when it is no item
// at all (not a record, no string `id`). Shared by loading and by make_item's callers.
bool normalise_item(Json& item, std::vector<std::string>& issues);

}  // namespace core::profile_tree
