// The SDL2 window and GL context; see window.h.
#include "engine/render/window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstring>

#include "engine/log.h"
#include "engine/render/driver_allocations.h"


namespace engine {

// Owns SDL's video subsystem, the window and its GL context, which open() acquires in that order
// and close() releases in reverse. open() begins with close(), so opening again replaces the old
// window, and a failure after the subsystem has started also goes through close() and leaves
// nothing half made. close() tests and resets each handle, so it can run at any stage and more
// than once. Without a window the size and display queries return neutral values and the other
// calls do nothing.
Window::~Window() { close(); }

bool Window::open(const WindowOptions& options) {
  close();
  int video = 0;
  {
    DriverAllocations driver;
    video = SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
  if (video != 0) {
    log_f("render", "no video driver: %s", SDL_GetError());
    return false;
  }
  // Remembered so that close() gives back this one initialisation and no more; SDL counts them per
  // subsystem.
  _sdl_inited = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  _headless = driver && std::strcmp(driver, "offscreen") == 0;
  _gles = options.gles;

  // SDL reads these attributes while creating the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, _gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, _gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.hidden || _headless) flags |= SDL_WINDOW_HIDDEN;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  {
    DriverAllocations driver;
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
  }
  if (!_window) {
    // Logged before close(), whose own SDL calls could replace the error text.
    log_f("render", "cannot create the window: %s", SDL_GetError());
    close();
    return false;
  }
  {
    DriverAllocations driver;
    _context = SDL_GL_CreateContext(_window);
  }
  if (!_context) {
    log_f("render", "cannot create an OpenGL context: %s", SDL_GetError());
    close();
    return false;
  }
  {
    DriverAllocations driver;
    SDL_GL_MakeCurrent(_window, _context);
    // The swap interval applies to the current context, so this follows SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(options.vsync && !_headless ? 1 : 0);
  }
  log_f("render", "%s | %s", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
        reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

void Window::close() {
  if (_context) SDL_GL_DeleteContext(_context);
  _context = nullptr;
  if (_window) SDL_DestroyWindow(_window);
  _window = nullptr;
  if (_sdl_inited) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  _sdl_inited = false;
}

glm::ivec2 Window::size() const {
  if (!_window) return {0, 0};
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_window, &w, &h);
  return {w, h};
}

float Window::dpi() const {
  if (!_window) return 0;
  float d = 0;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window), &d, nullptr, nullptr) != 0) return 0;
  return d;
}

// Pixels per window unit: a window 1280 units wide with 2560 drawable pixels gives 2. A zero width
// gives 1 instead of dividing by it.
float Window::content_scale() const {
  if (!_window) return 1;
  int ww = 0, wh = 0;
  SDL_GetWindowSize(_window, &ww, &wh);
  glm::ivec2 d = size();
  return ww > 0 ? float(d.x) / float(ww) : 1.0f;
}

void Window::set_title(const std::string& title) {
  if (_window) SDL_SetWindowTitle(_window, title.c_str());
}

void Window::set_size(int width, int height) {
  if (_window) SDL_SetWindowSize(_window, width, height);
}

void Window::set_fullscreen(bool on) {
  // The desktop mode covers the screen at its present resolution without a mode switch; 0 goes
  // back to a window.
  if (_window) SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::swap() {
  if (_window) SDL_GL_SwapWindow(_window);
}

void Window::make_current() {
  if (_window && _context) SDL_GL_MakeCurrent(_window, _context);
}

}  // namespace engine
