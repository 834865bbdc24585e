// Unique ids for render resources; see resource.h.
#include "engine/render/resource.h"

#include <atomic>

namespace engine {

namespace {
uint64_t next_id() {
  // Only ever counts up; ids are never reused, so a stale GPU cache entry can't be mistaken.
  static std::atomic<uint64_t> counter{0};
  return ++counter;
}
}  // namespace

RenderResource::RenderResource() : _id(next_id()) {}
// A copy is a new resource with its own GPU copy.
RenderResource::RenderResource(const RenderResource&) : _id(next_id()) {}
RenderResource& RenderResource::operator=(const RenderResource&) {
  touch();
  return *this;
}

}  // namespace engine
