// The game's window and its OpenGL 3.3 core context (SDL2 + libepoxy). Used by the entry, the
// renderer, widgets and tools. With SDL_VIDEODRIVER=offscreen (tests, CI, screenshot tools) the
// window is never shown and everything is drawn into framebuffer objects and read back.
// Only one Window exists at a time; it must outlive every Renderer made on it.
#pragma once
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowOptions {
  std::string title = "Boramoe";
  int width = 1280;
  int height = 720;
  bool hidden = false;     // forced on when the video driver is "offscreen"
  bool resizable = true;
  bool vsync = true;
  bool gles = false;       // ask for an OpenGL ES 3.0 context (Android), else desktop 3.3 core
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Creates the window and context and makes it current. False (with a "[render]" line) when
  // no video driver or GL context can be had; the game then runs without pictures.
  bool open(const WindowOptions& options = {});
  void close();
  bool is_open() const { return _window != nullptr; }

  // Drawable size in pixels (may differ from the window size on high-density screens).
  glm::ivec2 size() const;
  // Display facts for the interface: content scale and dots per inch (0 when unknown).
  float content_scale() const;
  float dpi() const;
  bool headless() const { return _headless; }
  bool gles() const { return _gles; }

  void set_title(const std::string& title);
  void set_size(int width, int height);
  void set_fullscreen(bool on);
  // Shows the frame drawn into the default framebuffer.
  void swap();
  void make_current();

  SDL_Window* sdl_window() const { return _window; }
  void* gl_context() const { return _context; }

 private:
  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  bool _headless = false;
  bool _gles = false;
  bool _sdl_inited = false;
};

}  // namespace engine
