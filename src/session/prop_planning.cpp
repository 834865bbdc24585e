// The level's planned props as entities: the planner (world/prop_plan.h) decides types, places
// and ids the same on every device; here they become Props in the session's table.
#include <memory>

#include "core/profile/json_value.h"
#include "core/profile/profile.h"
#include "entities/prop/prop.h"
#include "session/world.h"
#include "world/prop_plan.h"

namespace session {

namespace {

world::PlannedProp as_planned(const entities::Prop& pr) {
  world::PlannedProp p;
  p.id = pr.id;
  p.type = pr.type;
  p.pos = pr.position();
  p.passable = pr.passable;
  p.held = pr.held;
  return p;
}

}  // namespace

entities::Prop* World::prop(int id) const { return static_cast<entities::Prop*>(props.get(id)); }

void World::_plan_props() {
  world::PropPlanInput in;
  in.kind = kind;
  in.mission = mission ? &*mission : nullptr;
  in.seed = seed_value;
  in.gift_ready = core::pjson::to_bool(core::pjson::get(profile().data, "gift_ready"), false);
  in.genlog = _ctx.genlog;
  // The planner blocks cells as it goes (its later tests see them), so its records are final.
  for (const world::PlannedProp& p : world::plan_props(lv, cell_blocks, in)) {
    entities::PropData data{p.sub, p.cells, p.room};
    entities::Prop* pr = _add_prop(p.id, p.type, p.pos, data);
    pr->passable = p.passable;
    pr->held = p.held;
    if (p.opened) pr->set_open(true);
  }
}

entities::Prop* World::_add_prop(int pid, const std::string& t, glm::vec3 p, const entities::PropData& data) {
  auto node = std::make_unique<entities::Prop>();
  entities::Prop* pr = node.get();
  pr->setup(&api(), pid, t, p, data);
  if (ents) ents->add_child(std::move(node));
  else add_child(std::move(node));
  props.put(pid, pr);
  return pr;
}

void World::_prop_block(entities::Prop& pr, bool block) {
  world::PlannedProp p = as_planned(pr);
  world::prop_block(lv, cell_blocks, p, block);
  pr.passable = p.passable;
  pr.held = p.held;
}

}  // namespace session
