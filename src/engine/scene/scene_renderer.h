// The walk from the Node tree to the renderer: collects the camera, environment, sun, point lights
// and every visible mesh under a root into a SceneFrame, and draws the off-screen views first.
// Called once a frame by the entry (render_scene) and by tools; the tree itself never sees GL.
#pragma once
#include <vector>

#include "engine/node.h"
#include "engine/render/frame.h"

namespace engine {

class Renderer;
class SubView3D;

// Fills `out` from the scene under root. Hidden Node3Ds hide their subtree; SubView3D children
// are scenes of their own and are listed in `views` (when given) instead of walked. The camera is
// the current one, else the first met; the sun is the first visible directional light; the
// environment the first WorldEnvironment. More than MAX_POINT_LIGHTS point lights: the nearest
// to the camera win.
void collect_frame(const Node& root, SceneFrame& out, std::vector<SubView3D*>* views = nullptr);

// Draws every active view under root (each into its texture), then root's scene into the output.
// Call between Renderer::begin_frame and end_frame.
void render_scene(Renderer& renderer, const Node& root);

}  // namespace engine
