/*
 * Looks up both meshes once, then copies the parent's enabled flag to its own each frame.
 */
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
  t.field("par", &enablasparentmesh::par);
  t.field("thi", &enablasparentmesh::thi);
}

}  // namespace jr
