// Draws its object's mesh exactly while its parent's mesh is drawn.
#pragma once

#include "core/Core.h"

namespace jr {

class enablasparentmesh : public SceneScript {
 public:
  Drawable par;  // the parent's mesh, taken on creation
  Drawable thi;  // this object's mesh, taken on creation

  void onCreate();
  void onFrame();

  static void describe(ClassTable<enablasparentmesh>& t);
};

}  // namespace jr
