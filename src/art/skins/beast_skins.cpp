// Painters of the small creatures and animals: boomling, spiders, slime, gaunter, wolf, llama
// and wispling.
#include "art/skins/skin_brush.h"
#include "art/skins/skin_painters.h"

namespace art::painters {

using engine::Color;

// Each painter opens a Brush on a layout, lays a grained base coat, draws markings over it and
// hands the image out. Boomling hashes its coat texel by texel, while the others use fill. Later
// calls overwrite earlier texels, so base coats must come before details. Grain depends only on
// texel position, seed and amount, so a skin comes out the same every time.
engine::Image boomling() {
  Brush b("boomling");
  const Color G[6] = {hx("#3e8a32"), hx("#4fa83e"), hx("#5cbc48"), hx("#78d060"), hx("#2e6a26"), hx("#c8d8c0")};
  // Every texel, used or not, gets one of five greens or a pale speck: no holes at all.
  for (int y = 0; y < b.img.height(); ++y)
    for (int x = 0; x < b.img.width(); ++x) {
      // The hash can reach exactly 1, and 4.99 still truncates to 4, so the index stays among the
      // five greens; a factor of 5 could pick the speck colour G[5].
      const int i = int(Skins::_h(x, y, 11) * 4.99);
      b.put(x, y, Skins::_h(x, y, 12) < 0.04 ? G[5] : G[i]);
    }
  b.pattern("head", "F", {"", "", ".kk..kk.", ".kk..kk.", "...kk...", "..kkkk..", "..kkkk..", "..k..k.."},
            {{'k', hx("#0e0e0e")}});
  // A member of a local object is not moved implicitly on return, so std::move is needed to avoid
  // copying the image.
  return std::move(b.img);
}

// Both variants share one layout; cave only swaps the two base colours, and the leg shade and back
// marking are derived from those.
engine::Image spider(bool cave) {
  Brush b("spider");
  const Color body = hx(cave ? "#14404a" : "#2e2624"), abdomen = hx(cave ? "#1e5a66" : "#3e3430");
  b.fill("body", body, 0.1, 2);
  b.fill("head", body, 0.1, 3);
  b.fill("abdomen", abdomen, 0.12, 4);
  b.pattern("abdomen", "T",
            {"", "", "....mm....", "...m..m...", "....mm....", "", "", "...m..m...", "....mm...."},
            {{'m', lt(abdomen, 0.15f)}});
  for (int i = 0; i < 4; ++i) b.fill("leg_r" + std::to_string(i), dk(body, 0.1f), 0.1, 5);
  b.pattern("head", "F", {"", "", ".ee..ee.", ".ee..ee.", "..e..e..", "", "...mm..."},
            {{'e', em("#ff2a2a")}, {'m', hx("#0a0a0a")}});
  return std::move(b.img);
}

engine::Image slime() {
  Brush b("slime");
  b.fill("body", hx("#6cc850"), 0.08, 2);
  b.fill("core", hx("#3e9a30"), 0.08, 3);
  b.pattern("body", "F", {"", "", ".ee..ee.", ".eh..eh.", "", "....e..."},
            {{'e', hx("#1a3a14")}, {'h', hx("#c8ffb0")}});
  return std::move(b.img);
}

engine::Image gaunter() {
  Brush b("gaunter");
  for (auto p : {"body", "head", "arm_r", "leg_r"}) b.fill(p, hx("#161418"), 0.18, 2);
  b.pattern("head", "F", {"", "", "", "", "aba..aba"}, {{'a', em("#c050ff")}, {'b', em("#f0b0ff")}});
  return std::move(b.img);
}

engine::Image wolf(bool pet) {
  Brush b("wolf");
  const Color fur = hx("#e0dcd2"), fur2 = hx("#b8b0a4");
  // The grain seed follows the name's length: body gets 2 + 4 = 6, snout 2 + 5 = 7.
  for (std::string_view p : {"body", "head", "snout", "ear_r", "leg_fr", "tail"})
    b.fill(p, fur, 0.07, 2 + int(p.size()));
  b.fill("mane", lt(fur2, 0.2f), 0.1, 3);
  // The darker back has to follow the loop, because fill also paints the top face.
  b.face("body", "T", fur2, 0.1, 1);
  b.face("snout", "F", fur2);
  b.pattern("snout", "F", {"", ".k."}, {{'k', hx("#1a1a1a")}});
  b.pattern("head", "F", {"", "", "k....k"}, {{'k', hx("#1a1a1a")}});
  if (pet) b.band("mane", 5, 6, hx("#d03030"));  // the red collar
  return std::move(b.img);
}

engine::Image llama() {
  Brush b("llama");
  const Color wool = hx("#d8c8a0");
  for (std::string_view p : {"body", "head", "snout", "ear_r", "leg_fr"}) b.fill(p, wool, 0.08, 2 + int(p.size()));
  // A blanket on the back, hanging down the flanks.
  b.face("body", "T", hx("#c03030"), 0.05, 4);
  b.pattern("body", "T", {"yyyyyyyyyyyy", "y..........y", "y..u....u..y", "y..........y"},
            {{'y', hx("#e8c040")}, {'u', hx("#3060c0")}});
  // The faces are named because the default set would also paint the front and back.
  b.band("body", 0, 2, hx("#c03030"), {"R", "L"});
  b.pattern("head", "F", {"", "", "", "", "", "", "", "k......k"}, {{'k', hx("#1a1a1a")}});
  return std::move(b.img);
}

engine::Image wispling() {
  Brush b("wispling");
  const Color body = hx("#a8b8c8");
  for (std::string_view p : {"body", "head", "arm_r"}) b.fill(p, body, 0.08, 2 + int(p.size()));
  b.pattern("head", "F", {"", "", "", "dd....dd", ".ed..de.", "", ".dddddd."},
            {{'d', hx("#3a4a5a")}, {'e', em("#ff4040")}});
  // Pale wings whose alpha is the glow mark.
  b.fill("wing_r", Color(0.85f, 0.92f, 1.0f, Skins::EMIT_A), 0.05, 5);
  return std::move(b.img);
}

}  // namespace art::painters
