// Skid marks: every drawable of the trail shape leaves a dark strip on the road along the
// path its object moves (a trail rides on a skidding wheel, then stays behind when the skid
// ends); each stretch fades out over the drawable's fade time and the strip goes with its
// object. The points live in buffers taken once, so a frame allocates nothing.
#pragma once

#include <vector>

#include "core/Layers.h"
#include "core/ObjectRef.h"
#include "core/SceneObject.h"
#include "core/Vec.h"
#include "engine/draw/DrawList.h"

namespace jr {

class World;

class SkidMarks {
 public:
  static constexpr int kTrails = 64;        // strips at once; a further trail is not drawn
  static constexpr int kPoints = 256;       // points of one strip; a longer one stops growing
  static constexpr float kSpacing = 0.25f;  // metres between the points laid
  static constexpr float kReach = 0.5f;     // metres below a trail that the ground is looked for
  static constexpr float kJump = 3;         // metres moved in one frame that no skid covers

  struct Point {
    Vec3 at;
    float age = 0;  // seconds since it was laid
  };
  struct Trail {
    ObjectRef object;
    int layer = 0;
    Rgba color;
    float halfWidth = 0;  // metres
    float fadeTime = 0;   // seconds a stretch takes to fade; 0 keeps it
    int count = 0;        // points laid; the last one follows the object
    Vec3 from;            // where the object was when last followed
    bool seen = false;
    Point* points = nullptr;  // kPoints of them
  };

  SkidMarks();

  /// Follows this frame's trail shapes over `seconds` of game time: a trail's last point moves
  /// with its object and a new one is laid every kSpacing metres; every point ages. With a
  /// world, points lie on the ground found just below the object (a trail rides a little above it).
  void update(const DrawList& list, float seconds, const World* ground = nullptr);
  /// The same for these objects (tools and tests).
  void update(const std::vector<SceneObject>& objects, float seconds,
              const World* ground = nullptr);
  /// Draws the strips of the layers in `mask` in the current matrices (GL).
  void draw(LayerMask mask);

  int trailCount() const;
  /// The strip of a trail object, or null when none follows it.
  const Trail* trailOf(SceneObject object) const;
  /// The opacity of a point of `trail`: the colour's alpha, fading with the point's age.
  static float opacity(const Trail& trail, const Point& point);

 private:
  std::vector<Trail> trails_;    // kTrails slots; a free one has no object
  std::vector<Point> points_;    // kTrails × kPoints
  std::vector<float> vertices_;  // scratch: x y z r g b a per strip corner
  DrawList scratch_;             // for update() from objects
};

}  // namespace jr
