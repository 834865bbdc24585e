// Small building blocks of the constant content tables: a fixed-capacity key/value list
// (perks, built-in enchantments) and a short inline text (mission ids made at run time).
// Used by every table header under core/data; both are literal types, so tables stay constexpr.
#pragma once
#include <array>
#include <cstddef>
#include <initializer_list>
#include <ostream>
#include <string_view>

namespace core::data {

// An ordered list of (key, value) pairs with room for CAP entries. Keys are unique by
// construction of the tables; lookups walk the list in its order.
template <typename V, std::size_t CAP>
struct KeyValues {
  struct Entry {
    std::string_view key;
    V value{};
  };

  std::array<Entry, CAP> entries{};
  std::size_t count = 0;

  constexpr KeyValues() = default;
  // More entries than CAP fails to compile in a constant table (out-of-bounds write).
  constexpr KeyValues(std::initializer_list<Entry> list) {
    for (const Entry& e : list) entries[count++] = e;
  }

  constexpr const Entry* begin() const { return entries.data(); }
  constexpr const Entry* end() const { return entries.data() + count; }
  constexpr std::size_t size() const { return count; }
  constexpr bool empty() const { return count == 0; }

  constexpr const Entry* find(std::string_view key) const {
    for (const Entry& e : *this)
      if (e.key == key) return &e;
    return nullptr;
  }
  constexpr bool has(std::string_view key) const { return find(key) != nullptr; }
  constexpr V get(std::string_view key, V fallback = V{}) const {
    const Entry* e = find(key);
    return e ? e->value : fallback;
  }
};

// Text of at most 39 bytes held inline, so a record that carries it can be copied freely and
// still be a constant. Longer text is cut at 39 bytes (never happens with the game's own ids).
class ShortText {
 public:
  static constexpr std::size_t CAPACITY = 39;

  constexpr ShortText() = default;
  constexpr ShortText(std::string_view text) { assign(text); }  // NOLINT: implicit on purpose
  constexpr ShortText(const char* text) : ShortText(std::string_view(text)) {}

  constexpr void assign(std::string_view text) {
    _len = text.size() < CAPACITY ? text.size() : CAPACITY;
    for (std::size_t i = 0; i < _len; ++i) _buf[i] = text[i];
    _buf[_len] = '\0';
  }

  constexpr std::string_view view() const { return std::string_view(_buf.data(), _len); }
  constexpr operator std::string_view() const { return view(); }  // NOLINT: implicit on purpose
  constexpr const char* c_str() const { return _buf.data(); }
  constexpr std::size_t size() const { return _len; }
  constexpr bool empty() const { return _len == 0; }

  // One comparison only: ShortText, string literals and std::string all meet it through string_view.
  friend constexpr bool operator==(const ShortText& a, std::string_view b) { return a.view() == b; }
  friend std::ostream& operator<<(std::ostream& out, const ShortText& t) { return out << t.view(); }

 private:
  std::array<char, CAPACITY + 1> _buf{};
  std::size_t _len = 0;
};

}  // namespace core::data
