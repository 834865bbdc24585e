// A node with a place in 3D: position, rotation as Euler angles, scale and visibility. The base
// of every scene object the renderer shows (meshes, skeletons, cameras, lights) and of the game's
// own spatial objects. Plain data only: nothing here touches GL.
//
// Rotation composes as Ry(y) * Rx(x) * Rz(z): the turn about z acts first, then x, then y, all
// in the parent's frame. The local transform is T(position) * R * S(scale). A Node3D whose parent
// is not a Node3D starts a new frame at the world origin.
#pragma once
#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/node.h"

namespace engine {

// Ry(e.y) * Rx(e.x) * Rz(e.z), radians.
glm::mat4 euler_rotation(const glm::vec3& e);

class Node3D : public Node {
 public:
  explicit Node3D(std::string name = {}) : Node(std::move(name)) {}

  const glm::vec3& position() const { return _position; }
  void set_position(const glm::vec3& p) { _position = p; _matrix.reset(); }
  const glm::vec3& rotation() const { return _rotation; }
  void set_rotation(const glm::vec3& euler) { _rotation = euler; _matrix.reset(); }
  void set_rotation_degrees(const glm::vec3& deg);
  const glm::vec3& scale() const { return _scale; }
  void set_scale(const glm::vec3& s) { _scale = s; _matrix.reset(); }

  // Sets the whole local transform; position/rotation/scale setters go back to composing.
  void set_transform(const glm::mat4& m) { _matrix = m; _position = glm::vec3(m[3]); }
  // Turns the node so its -z axis points at `target` (world space), keeping its position.
  void look_at(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});

  virtual glm::mat4 transform() const;
  glm::mat4 global_transform() const;
  glm::vec3 global_position() const { return glm::vec3(global_transform()[3]); }

  bool visible() const { return _visible; }
  void set_visible(bool v) { _visible = v; }
  // Visible itself and every Node3D above it.
  bool is_visible_in_tree() const;

 private:
  glm::vec3 _position{0}, _rotation{0}, _scale{1};
  std::optional<glm::mat4> _matrix;
  bool _visible = true;
};

}  // namespace engine
