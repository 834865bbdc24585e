// Profile: the player's whole progress in three save slots, kept safe on disk.
// One instance per run (the entry creates it after Data and calls start()); the screens, World,
// Game and Net read and write `data` directly and call save() afterwards. Settings and parent
// options are read through get_setting() and par(), which apply this run's developer overrides
// and the arena's masks. Main thread only.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/profile/pin_hash.h"
#include "core/profile/profile_files.h"
#include "core/profile/profile_signal.h"
#include "engine/rng.h"

namespace core {

using Json = nlohmann::json;

// The PIN a fresh profile opens the parent menu with; a fresh slot stores only its hash.
inline constexpr const char* DEFAULT_PARENT_PIN = "7391";

struct ProfileConfig {
  std::string data_dir;                          // "": the app's data folder (engine::files)
  std::string default_pin = DEFAULT_PARENT_PIN;  // the parent PIN of a fresh profile
  PinHashCost pin_cost;                          // tests pass PinHashCost::minimum()
  // The install's hash of DEFAULT_PARENT_PIN, made at build time, so a first start need not spend
  // a slow hash before the title; "" or an unreadable file: hashed when first needed.
  std::string default_pin_hash_file;
  std::optional<uint64_t> seed;                  // the own generator's seed; entropy when absent
  engine::Rng* process_rng = nullptr;            // the process-wide generator; Rng::global() when null
  std::function<long long()> clock_ms;           // monotonic milliseconds; steady_clock when empty
  profile_files::WriteFn write_file;             // whole-file synced write; engine::files when empty
  profile_files::ReadFn read_file;               // whole-file read of profile files; engine::files when empty
};

// What the save-slot panel shows of a slot without loading it.
struct SlotSummary {
  std::string name = "?";
  int level = 1;
  int skin = 0;
};

class Profile {
 public:
  static constexpr int MAX_SLOTS = 3;
  static constexpr const char* SLOT_FILE = "slot.txt";
  static constexpr const char* PIN_FILE = "parent_pin.txt";
  // Parent options the arena ignores in both modes, and also in the fair mode.
  static constexpr std::array<std::string_view, 4> PVP_OFF_ALWAYS = {"god", "one_hit", "auto_revive", "magnet"};
  static constexpr std::array<std::string_view, 6> PVP_OFF_FAIR = {"dmg_mult",       "hp_mult",   "speed_mult",
                                                                   "cd_mult", "potion_cd_mult", "inf_arrows"};

  explicit Profile(ProfileConfig config = {});

  int slot = 0;                               // the current save slot, 0..2
  Json data = Json::object();                 // the current profile tree
  Json setting_overrides = Json::object();    // developer flags; win over saved settings, never saved
  Json overrides = Json::object();            // developer flags; win over saved parent options, never saved
  std::string pvp_mode;                       // "", "fair" or "boost"; set by World for arena levels
  // Named developer switches for this run, never saved: "mission_tab" (string), "room_view"
  // (int), and the booleans "perf_drop", "fx_test", "near_table", "boss_test". Set by the
  // tuning flags; read by the play session and the mission screen.
  Json debug_meta = Json::object();
  ProfileSignal changed;                      // raised after every save that reached the disk

  // Start step: reads "slot.txt", applies a "--slot=" among the user arguments (without
  // rewriting "slot.txt"), then loads the slot.
  void start(const std::vector<std::string>& user_args = {});
  // The "--slot=" override for this run: clamps to 0..2, loads that slot, keeps "slot.txt".
  void override_slot(int n);
  // The slot a "--slot=" argument names (clamped), or nullopt when there is none.
  static std::optional<int> slot_flag(const std::vector<std::string>& user_args);

  // File names and paths. A path is "" when the game has no data folder.
  static std::string slot_file_name(int n);
  std::string slot_path(int n) const;
  std::string save_path() const;
  std::string folder() const;

  // Reads slot n's file, else its ".bak"; nullopt when neither holds a profile. Changes nothing.
  std::optional<SlotSummary> slot_summary(int n) const;
  // Saves, changes slot, writes "slot.txt", loads the new slot.
  void switch_slot(int n);
  // A new default profile tree (without the starter items).
  Json defaults();
  // Replaces `data` with the current slot's stored tree, recovering from damage, and saves.
  void load_profile();
  // Writes `data` to the current slot's file; true when it reached the disk whole. A failure
  // leaves the old files as they were and says so in a "[profile]" line.
  bool save();
  // Starts the current slot over, keeping its parent options and settings.
  void reset_all();

  // Settings: this run's override, else the saved value, else def.
  Json get_setting(std::string_view k, const Json& def = Json()) const;
  double setting_float(std::string_view k, double def) const;
  int setting_int(std::string_view k, int def) const;
  bool setting_bool(std::string_view k, bool def) const;
  std::string setting_str(std::string_view k, const std::string& def) const;
  bool set_setting(std::string_view k, const Json& v);

  // Parent options as they apply now: the arena's masks, then overrides, then saved values.
  Json par(std::string_view k, const Json& def = Json()) const;
  double par_float(std::string_view k, double def) const;
  int par_int(std::string_view k, int def) const;
  bool par_bool(std::string_view k, bool def) const;
  bool set_par(std::string_view k, const Json& v);

  // The parent PIN. "parent_pin.txt" (shared by all slots) wins over the slot's own `pin`;
  // both hold only a salted hash. check_pin compares an entered PIN with it.
  bool check_pin(std::string_view entered);
  // Stores a new PIN's hash in "parent_pin.txt" and in the slot, and saves. When the PIN file
  // cannot be written nothing changes and false comes back.
  bool set_pin(std::string_view pin);

  // Whether the expansion's missions and the endless dungeon are open.
  bool lowreach_open() const;

  // Plain reads for Net's player info and the title card.
  std::string name() const;
  int skin() const;
  int level() const;
  int emeralds() const;
  // The difficulty last chosen on the map table (0..3, default 1): the top-level `difficulty`.
  int difficulty() const;
  // The item key worn in an equipment place ("melee", "ranged", "armor", "art1".."art3"), or "".
  std::string equipped_id(std::string_view place) const;

  // ---- items ----
  // Item record: uid (0 until added), id (a key of ITEMS), power >= 1, rarity 0 common,
  // 1 rare, 2 unique, and slots: enchant slot records {opts: keys, pick: index or -1,
  // tier: 0..3}. Records are copies: change the tree through the operations below, or write
  // `data` directly and save.
  static constexpr std::array<std::string_view, 6> PLACES = {"melee", "ranged", "armor", "art1", "art2", "art3"};

  // A new item with its enchantment options drawn from the process-wide generator; not added.
  Json make_item(std::string_view id, int power, int rarity);
  // A loot roll from a drop list (the own generator); not added. An empty list rolls from
  // the default drops.
  Json roll_item(std::span<const std::string_view> drops, int power, double rare_bonus = 0.0);
  Json roll_item(const std::vector<std::string>& drops, int power, double rare_bonus = 0.0);
  // Numbers the item and adds it to the hero's items; returns the stored record, or an empty
  // record when `it` is no item. Does not save.
  Json add_item(Json it);
  // The owned item with that uid, or an empty record.
  Json find_item(int uid) const;
  // The item worn in an equipment place, or an empty record.
  Json equipped(std::string_view place) const;
  // The equipment place that holds the item, or "".
  std::string is_equipped(int uid) const;
  // Wears the item (artifacts: in slot_hint when it names art1..art3, else the first empty
  // artifact place, else art1); saves when something was equipped. Items of an unknown row
  // cannot be worn.
  bool equip(int uid, std::string_view slot_hint = "");
  // Empties an artifact place and saves; weapons and armour can only be replaced.
  bool unequip(std::string_view place);
  // Wears the strongest weapons and armour and fills empty artifact places; saves; returns
  // the number of places changed.
  int equip_best();
  // Breaks an unworn item into emeralds and saves; returns the emeralds, 0 when refused.
  int salvage(int uid);

  // ---- enchanting ----
  int item_spent(const Json& it) const;
  int points_total() const;
  // Free enchantment points; recomputed at most every 500 ms, and after every save.
  int points_free();
  // Buys the next tier of option opt_idx in enchant slot slot_idx; saves on success.
  bool enchant(int uid, int slot_idx, int opt_idx);
  // Enchantment key -> tier of an item: its row's built-in ones and its chosen ones.
  std::map<std::string, int> item_enchants(const Json& it) const;

  // ---- progress ----
  // Adds experience (times the parent option xp_mult) and returns the levels gained; the
  // caller saves after a level-up.
  int add_xp(int amount);
  void add_emeralds(int n);
  // Counts a camp load in `visits` (the shops roll new offers when it changes). At the top of
  // int the count stays, said in a "[profile]" line. Does not save.
  void count_visit();
  // The mean power of the worn items, rounded half away from zero; 1 when nothing is worn.
  int hero_power() const;
  void unlock_mission(std::string_view id);
  // Records a finished mission at a difficulty (0..3) and opens the next; a floor launch id
  // only raises deep_best. Anything else (arena ids, unknown keys) changes nothing. Saves.
  void complete_mission(std::string_view id, int diff);

  // The own generator (loot rolls) and the process-wide one (new items' options); tests seed them.
  engine::Rng& rng() { return _rng; }
  engine::Rng& process_rng() { return *_process_rng; }
  const ProfileConfig& config() const { return _config; }

 private:
  void _give_starter();
  Json* _find(int uid);
  const Json* _find(int uid) const;
  void _check_items(std::vector<std::string>& issues);
  void _normalise(std::vector<std::string>& issues);
  void _migrate_pin_file();
  const std::string& _default_pin_hash();
  long long _now_ms() const;

  ProfileConfig _config;
  engine::Rng _rng;
  engine::Rng* _process_rng;
  std::string _default_hash;
  // The points cache of points_free(): value and the time it was computed.
  int _points_cache = 0;
  long long _points_stamp = -100000;
};

}  // namespace core
