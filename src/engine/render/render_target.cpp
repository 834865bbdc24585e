// Framebuffer objects; see render_target.h.
#include "engine/render/render_target.h"

#include <epoxy/gl.h>

#include "engine/log.h"
#include "engine/render/driver_allocations.h"

namespace engine {

// Zeroes the names as it deletes them, so a second call, such as the destructor's, does nothing.
void RenderTarget::release() {
  if (_fbo) glDeleteFramebuffers(1, &_fbo);
  // A colour texture handed to ensure() belongs to its caller and must outlive this framebuffer,
  // so only an own one is deleted.
  if (_color && _own_color) glDeleteTextures(1, &_color);
  if (_depth) glDeleteTextures(1, &_depth);
  if (_depth_rb) glDeleteRenderbuffers(1, &_depth_rb);
  _fbo = _color = _depth = _depth_rb = 0;
  _w = _h = 0;
  _bytes = 0;
}

int64_t RenderTarget::ensure(Kind kind, int w, int h, unsigned colour_texture) {
  w = w < 1 ? 1 : w;
  h = h < 1 ? 1 : h;
  // Everything that shapes the storage is part of this test, the outside texture's name included;
  // a repeat call with the same arguments costs nothing and reports 0 bytes.
  if (_fbo && kind == _kind && w == _w && h == _h && colour_texture == _external) return 0;
  // Read before release(), which sets _bytes to 0.
  int64_t before = _bytes;
  DriverAllocations driver;
  release();
  _kind = kind;
  _w = w;
  _h = h;
  _external = colour_texture;
  glGenFramebuffers(1, &_fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
  int64_t bytes = 0;
  if (kind == Kind::DEPTH_ONLY) {
    glGenTextures(1, &_depth);
    glBindTexture(GL_TEXTURE_2D, _depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depth, 0);
    // With no colour attachment, drawing and reading colour must both be switched off, or desktop
    // GL may call the framebuffer incomplete.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    // A 24-bit depth texel is counted as 4 bytes.
    bytes += int64_t(w) * h * 4;
  } else {
    if (colour_texture) {
      _color = colour_texture;
      _own_color = false;
    } else {
      _own_color = true;
      glGenTextures(1, &_color);
      glBindTexture(GL_TEXTURE_2D, _color);
      if (kind == Kind::HDR)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, w, h, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
      else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      // Only storage made here is counted; an outside texture adds nothing.
      bytes += int64_t(w) * h * (kind == Kind::HDR ? 8 : 4);
    }
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
    glGenRenderbuffers(1, &_depth_rb);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth_rb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth_rb);
    bytes += int64_t(w) * h * 4;
  }
  if (kind == Kind::HDR && glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    // Some GLES 3.0 devices cannot draw into half floats: fall back to 8 bits (no values above 1).
    log_f("render", "no half-float render targets; the scene buffer has 8 bits per channel");
    glBindTexture(GL_TEXTURE_2D, _color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The colour texels were counted at 8 bytes and now take 4, so half is taken back.
    bytes -= int64_t(w) * h * 4;
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    log_f("render", "framebuffer %dx%d is incomplete", w, h);
  _bytes = bytes;
  // The result is a difference and can be negative: an own COLOR8 target of 100x100 counts 80,000
  // bytes with its depth buffer, one of 50x50 counts 20,000, so shrinking returns -60,000.
  return bytes - before;
}

// Sets the viewport to the full target; a caller that wants a part of it must narrow it
// afterwards.
void RenderTarget::bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
  glViewport(0, 0, _w, _h);
}

}  // namespace engine
