// The box unwrap (face_rect), part lookup and the skinned box mesh builder of ModelDefs.
// Every part becomes 24 vertices and 36 indices, bound with full weight to one bone.
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "art/models/model_defs.h"

namespace art {

namespace {

// Turns a list of boxes into one skinned surface. Bones come first, because each box then finds
// its bone by index. Vertices stay in model space at rest, scaled by S, so skinning has to undo
// the bone's global rest position. One face index picks the corners, the normal and the texture
// rectangle, so those tables must agree.
struct FaceGeom {
  std::string_view name;
  glm::vec3 normal;
};

// The order has to match the cases of face_corners and FACE_NAMES. R lies at -x because the
// character faces +z.
constexpr std::array<FaceGeom, 6> FACES = {{{"F", {0, 0, 1}},
                                            {"B", {0, 0, -1}},
                                            {"R", {-1, 0, 0}},
                                            {"L", {1, 0, 0}},
                                            {"T", {0, 1, 0}},
                                            {"D", {0, -1, 0}}}};

// Corners top-left, top-right, bottom-right, bottom-left of a face's picture seen from outside.
std::array<glm::vec3, 4> face_corners(int face, glm::vec3 a, glm::vec3 b) {
  const float x0 = a.x, y0 = a.y, z0 = a.z, x1 = b.x, y1 = b.y, z1 = b.z;
  switch (face) {
    case 0: return {{{x0, y1, z1}, {x1, y1, z1}, {x1, y0, z1}, {x0, y0, z1}}};
    case 1: return {{{x1, y1, z0}, {x0, y1, z0}, {x0, y0, z0}, {x1, y0, z0}}};
    case 2: return {{{x0, y1, z0}, {x0, y1, z1}, {x0, y0, z1}, {x0, y0, z0}}};
    case 3: return {{{x1, y1, z1}, {x1, y1, z0}, {x1, y0, z0}, {x1, y0, z1}}};
    case 4: return {{{x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}}};
    default: return {{{x0, y0, z1}, {x1, y0, z1}, {x1, y0, z0}, {x0, y0, z0}}};
  }
}

// Moves a texture coordinate a fixed distance toward its rectangle's centre, so that sampling
// never bleeds into the neighbouring face.
double inset(double c, double centre, double step) {
  if (c < centre) return c + step;
  if (c > centre) return c - step;
  return c;
}

}  // namespace

// T and D sit side by side in the first d rows, with R, F, L, B in the h rows below. A part sized
// 8x12x4 at uv (16, 16) has T at (20, 16), F at (20, 20) and B at (32, 20). The unwrap is 2(w + d)
// wide and d + h high; inf plays no part.
FaceRect ModelDefs::face_rect(const ModelPart& part, std::string_view face) {
  const int w = int(std::ceil(part.s.x));
  const int h = int(std::ceil(part.s.y));
  const int d = int(std::ceil(part.s.z));
  const int u = part.uv.x, v = part.uv.y;
  if (face == "T") return {u + d, v, w, d};
  if (face == "D") return {u + d + w, v, w, d};
  if (face == "R") return {u, v + d, d, h};
  if (face == "F") return {u + d, v + d, w, h};
  if (face == "L") return {u + d + w, v + d, d, h};
  if (face == "B") return {u + 2 * d + w, v + d, w, h};
  return {};
}

ModelPart ModelDefs::find_part(const ModelDef& df, std::string_view name) {
  for (const auto& p : df.parts)
    if (p.n == name) return p;
  return {};
}

ModelMesh ModelDefs::build_mesh(std::string_view kind) { return build_mesh_from(def(kind)); }

ModelMesh ModelDefs::build_mesh_from(const ModelDef& df) {
  ModelMesh out;
  out.tw = df.tw;
  out.th = df.th;
  out.def = df;

  // Bones: the root, then every bone part in list order. A parent not yet listed is the root.
  out.bones.push_back({"root", -1, glm::vec3(0.0f)});
  for (const auto& p : df.parts) {
    if (p.is_overlay()) continue;
    // The lookup sees just the bones pushed so far, so a parent has to precede its children in the
    // part list. BoxPose::globals relies on that order too.
    const int parent = out.bone_index(p.p.empty() ? std::string_view("root") : std::string_view(p.p));
    out.bones.push_back({p.n, parent < 0 ? 0 : parent, p.piv});
  }

  engine::Surface surf;
  const size_t nverts = df.parts.size() * 24;
  surf.positions.reserve(nverts);
  surf.normals.reserve(nverts);
  surf.uvs.reserve(nverts);
  surf.bones.reserve(nverts);
  surf.weights.reserve(nverts);
  surf.indices.reserve(df.parts.size() * 36);
  const double tw = df.tw, th = df.th;
  const double du = 0.02 / tw, dv = 0.02 / th;

  for (const auto& p : df.parts) {
    int b = out.bone_index(p.is_overlay() ? std::string_view(p.bone) : std::string_view(p.n));
    // An overlay whose carrier bone does not exist is bound to the root.
    if (b < 0) b = 0;
    const glm::vec3 lo = p.o - glm::vec3(p.inf);
    // A size of 8 with inf 0.5 spans 9 pixels, while its picture still covers 8 texels.
    const glm::vec3 hi = p.o + p.s + glm::vec3(p.inf);
    for (int f = 0; f < 6; ++f) {
      const auto c = face_corners(f, lo, hi);
      // A mirrored part swaps its side rectangles and flips every picture horizontally.
      std::string_view rect_face = FACES[f].name;
      if (p.mir && rect_face == "R") rect_face = "L";
      else if (p.mir && rect_face == "L") rect_face = "R";
      const FaceRect r = face_rect(p, rect_face);
      const double uL = r.x / tw, uR = (r.x + r.w) / tw;
      const double vT = r.y / th, vB = (r.y + r.h) / th;
      std::array<glm::dvec2, 4> t;
      // Corner 0 is the picture's top left, so giving it uR flips the picture. The centre is
      // unchanged, so the inset still pulls inward.
      if (p.mir) t = {{{uR, vT}, {uL, vT}, {uL, vB}, {uR, vB}}};
      else t = {{{uL, vT}, {uR, vT}, {uR, vB}, {uL, vB}}};
      const double cu = (uL + uR) * 0.5, cv = (vT + vB) * 0.5;
      for (auto& q : t) q = {inset(q.x, cu, du), inset(q.y, cv, dv)};

      const glm::vec3 n = FACES[f].normal;
      std::array<int, 4> order = {0, 1, 2, 3};
      // Corners run clockwise seen from outside, so the cross product points against the normal
      // and the order stays. If one of the face's two extents were negative, swapping corners 1
      // and 3 would restore the winding; the uvs use the same k and stay with their corners.
      if (glm::dot(glm::cross(c[1] - c[0], c[2] - c[0]), n) > 0.0f) order = {0, 3, 2, 1};
      const uint32_t base = uint32_t(surf.positions.size());
      for (int k : order) {
        surf.positions.push_back(c[k] * S);
        surf.normals.push_back(n);
        surf.uvs.push_back(glm::vec2(float(t[k].x), float(t[k].y)));
        surf.bones.push_back({uint16_t(b), 0, 0, 0});
        surf.weights.push_back({1.0f, 0.0f, 0.0f, 0.0f});
      }
      for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) surf.indices.push_back(base + i);
    }
  }
  out.mesh.surfaces.push_back(std::move(surf));
  return out;
}

int ModelMesh::bone_index(std::string_view name) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == name) return int(i);
  return -1;
}

// Offsets along a parent chain add up to the global pivot. With the humanoid's body pivot at y 12
// and its head at 24, the head's offset is 12 * 0.05625 = 0.675.
glm::vec3 ModelMesh::rest_position(int i) const {
  if (i < 0 || i >= int(bones.size())) return glm::vec3(0.0f);
  const auto& b = bones[size_t(i)];
  if (b.parent < 0) return b.piv * ModelDefs::S;
  return (b.piv - bones[size_t(b.parent)].piv) * ModelDefs::S;
}

glm::vec3 ModelMesh::global_rest_position(int i) const {
  if (i < 0 || i >= int(bones.size())) return glm::vec3(0.0f);
  return bones[size_t(i)].piv * ModelDefs::S;
}

}  // namespace art
