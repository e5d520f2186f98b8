// enablasparentmesh: draws its object's mesh exactly while its parent's mesh is drawn.
#include "mission/enablasparentmesh.h"

namespace jr {

void enablasparentmesh::onCreate() {
  SceneObject parent = object().parent();
  // Without a parent par is null and onFrame() changes nothing.
  par = parent ? parent.drawable() : Drawable{};
  thi = object().drawable();
}

void enablasparentmesh::onFrame() {
  if (par && thi) thi->enabled = par->enabled;
}

void enablasparentmesh::describe(ClassTable<enablasparentmesh>& t) {
  t.field(JR_MEMBER(par));
  t.field(JR_MEMBER(thi));
}

}  // namespace jr
