// Ray casts: nearest hit, layer masks, triggers on request, unlimited length, compound
// children and objects that left the scene; and the wheels' gathered casts, which find what
// a single cast finds.
#include "engine/physics/PhysicsWorldImpl.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace jr::test {
namespace {

using Json = nlohmann::json;

// Sends rays through hand-built scenes and checks which collider answers, at what distance and
// with which normal. RayCastTest sets up three walls and asks the public PhysicsWorld::raycast,
// often with no step in between, so a cast has to see objects just added. GatheredCastTest goes
// below that interface to the world's Impl, where it runs the same segment as a single cast and as
// gather followed by castAmong, and requires equal answers.
class RayCastTest : public PhysicsFixture {
 protected:
  // Three walls across the x axis at x = 5 (layer 1), 10 (layer 2, a trigger) and 15 (layer 3).
  void SetUp() override {
    // Each wall is 1 m thick, so a ray from the origin meets it half a metre before its centre: at
    // 4.5, 9.5 and 14.5.
    near_ = &add("Near", {{"colliders", {box({1, 4, 4})}}}, {5, 0, 0});
    // Written after add() has activated the object; casts have to go by the new layer even if no
    // step has run since.
    near_->layer = 1;
    trigger_ = &add("Trigger", {{"colliders", {box({1, 4, 4}, true)}}}, {10, 0, 0});
    trigger_->layer = 2;
    far_ = &add("Far", {{"colliders", {box({1, 4, 4})}}}, {15, 0, 0});
    far_->layer = 3;
  }

  bool cast(RayQuery query, RayHit& hit) { return physics.raycast(query, hit); }

  // These pointers stay valid while tests add more objects, because the records live in a deque,
  // and emplace_back on a deque does not move its elements.
  ObjectRecord* near_ = nullptr;
  ObjectRecord* trigger_ = nullptr;
  ObjectRecord* far_ = nullptr;
};

TEST_F(RayCastTest, MasksAndTriggerFlagChooseTheNearestHitThatCounts) {
  struct Case {
    const char* what;
    LayerMask layers;
    bool hitTriggers;
    const char* expected;  // nullptr: no hit
    float distance;
  };
  const Case cases[] = {
      {"all layers", kAllLayers, true, "Near", 4.5f},
      {"near layer masked out", ~layerBit(1), true, "Trigger", 9.5f},
      {"triggers ignored", ~layerBit(1), false, "Far", 14.5f},
      {"only the far layer", layerBit(3), true, "Far", 14.5f},
      {"a layer nothing is on", layerBit(7), true, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RayHit hit;
    // The direction is deliberately not of unit length: distances must still come out in metres,
    // 4.5 and not 2.25.
    bool found = cast({.origin = {0, 0, 0},
                       .direction = {2, 0, 0},
                       .layers = c.layers,
                       .hitTriggers = c.hitTriggers},
                      hit);
    ASSERT_EQ(found, c.expected != nullptr);
    // A miss has no object or distance to compare.
    if (!found) continue;
    ObjectRecord* record = hit.object.record();
    EXPECT_EQ(record->name, c.expected);
    EXPECT_EQ(hit.collider, colliderOf(*record));
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_NEAR(hit.point.x, c.distance, 1e-4f);
    // The normal points back towards the ray's start, out of the wall's near face.
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
  }
}

TEST_F(RayCastTest, LengthLimitsTheCastAndUnlimitedReachesFarAndExactly) {
  RayHit hit;
  EXPECT_FALSE(cast({.origin = {0, 0, 0}, .direction = {1, 0, 0}, .length = 4}, hit));
  // The face is at 4.5, so 4 falls short and 4.6 just reaches it.
  EXPECT_TRUE(cast({.origin = {0, 0, 0}, .direction = {1, 0, 0}, .length = 4.6f}, hit));
  EXPECT_FALSE(cast({.origin = {0, 0, 0}, .direction = {-1, 0, 0}}, hit));

  add("Beacon", {{"colliders", {sphere(1)}}}, {0, 0, 7000});
  ASSERT_TRUE(cast({.origin = {0, 0, 0}, .direction = {0, 0, 1}}, hit));
  // The sphere's surface is its radius of 1 m before its centre at 7000. The walls begin at x =
  // 4.5 and leave the z axis free.
  EXPECT_NEAR(hit.distance, 6999, 1e-2f);
  EXPECT_EQ(hit.object.record()->name, "Beacon");
}

TEST_F(RayCastTest, SkippedBodyIsSeenThroughWithItsCompoundChildren) {
  ObjectRecord& crate = add(
      "Crate", {{"body", {{"mass", 1}, {"useGravity", false}}}, {"colliders", {box({1, 4, 4})}}},
      {2, 0, 0});
  add("Lid", {{"colliders", {box({1, 4, 4})}}}, {1, 0, 0}, &crate);  // joins the crate's body
  RayHit hit;
  ASSERT_TRUE(cast({.origin = {0, 0, 0}, .direction = {1, 0, 0}}, hit));
  EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
  // The skip names a body, not an object, so it also covers the lid, an object of its own whose
  // collider spans x = 2.5 to 3.5. Skipping the crate's box alone would make the lid the hit.
  ASSERT_TRUE(cast({.origin = {0, 0, 0}, .direction = {1, 0, 0}, .skipBody = crate.ref()}, hit));
  EXPECT_EQ(hit.object, near_->ref()) << "through the crate and its lid to the first wall";
}

TEST_F(RayCastTest, CastsSeeObjectsAddedThisFrameAndNotThoseThatLeft) {
  ObjectRecord& post = add("Post", {{"colliders", {box({1, 1, 1})}}}, {0, 0, 3});
  RayHit hit;
  // No step has run since the post was added, and none runs after it is deactivated below: casts
  // follow both changes at once.
  ASSERT_TRUE(cast({.origin = {0, 0, 0}, .direction = {0, 0, 1}}, hit));
  EXPECT_EQ(hit.object, post.ref());
  physics.deactivate(post);
  EXPECT_FALSE(cast({.origin = {0, 0, 0}, .direction = {0, 0, 1}}, hit));
}

TEST_F(RayCastTest, HitOnACompoundBodyNamesTheChildCollider) {
  ObjectRecord& truck = add(
      "Truck", {{"body", {{"useGravity", false}}}, {"colliders", {box({2, 1, 4})}}}, {0, 0, -10});
  ObjectRecord& cabin = add("Cabin", {{"colliders", {box({2, 1, 1})}}}, {0, 1, 1}, &truck);
  run(1);
  RayHit hit;
  // In the world the cabin spans z = -9.5 to -8.5 with its top at y = 1.5, so the ray from y = 10
  // travels 8.5 m. The later ray at z = -11 misses the cabin and meets the truck's own box.
  ASSERT_TRUE(cast({.origin = {0, 10, -9}, .direction = {0, -1, 0}}, hit));
  EXPECT_EQ(hit.collider, colliderOf(cabin));
  EXPECT_EQ(hit.object, cabin.ref());
  EXPECT_NEAR(hit.distance, 8.5f, 1e-4f);
  // The hit names the child, while the body it moves with is found through the collider.
  EXPECT_EQ(hit.collider.attachedBody().ref(), truck.ref());
  ASSERT_TRUE(cast({.origin = {0, 10, -11}, .direction = {0, -1, 0}}, hit));
  EXPECT_EQ(hit.collider, colliderOf(truck));
}

TEST_F(RayCastTest, StaticColliderMovedByAScriptIsFoundWhereItNowIs) {
  near_->localPosition = {5, 20, 0};
  near_->poseChangedOutsidePhysics = true;
  // The step takes over the new pose of a collider that has no body.
  run(1);
  RayHit hit;
  ASSERT_TRUE(cast({.origin = {0, 20, 0}, .direction = {1, 0, 0}}, hit));
  EXPECT_EQ(hit.object, near_->ref());
  ASSERT_TRUE(cast({.origin = {0, 0, 0}, .direction = {1, 0, 0}}, hit));
  // The raised wall leaves y = 0 free, so the trigger is next. The query sets no flag, which shows
  // that triggers count by default.
  EXPECT_EQ(hit.object, trigger_->ref());
}

// What a vehicle's wheels cast through (one gathering query, then each segment among what it
// found) hits the same as a cast of its own: planes (level, tilted, from below), boxes, a
// trigger and the vehicle's own body left out, and layer masks.
class GatheredCastTest : public PhysicsFixture {};

TEST_F(GatheredCastTest, FindsWhatASingleCastFinds) {
  add("Level", {{"colliders", {{{"shape", "plane"}}}}});
  add("Tilted", {{"colliders", {{{"shape", "plane"}}}}}, {40, 0, 0}, nullptr,
      Quat::angleAxis(20, Vec3::right()));
  ObjectRecord& block = add("Block", {{"colliders", {box({2, 1, 2})}}}, {0, 0.5f, 5});
  block.layer = 4;
  add("Gate", {{"colliders", {box({2, 2, 2}, true)}}}, {0, 1, 10});
  ObjectRecord& car = add(
      "Car", {{"body", {{"mass", 1000}, {"useGravity", false}}}, {"colliders", {box({2, 1, 4})}}},
      {0, 2, 15});
  // The step comes first because the car's runtime, needed below to leave its own body out, is
  // read straight from the component.
  physics.step(0.02f);
  PhysicsWorld::Impl& impl = physics.impl();
  const BodyRuntime* own = car.body->runtime;
  struct Case {
    const char* what;
    btVector3 from, to;
    LayerMask layers;
  };
  // The slanted segment enters the block's top at (0, 1, 5), exactly halfway, before it could
  // reach the plane. The one for the own body starts inside the car's box, which has to be ignored
  // in favour of the plane below.
  const Case cases[] = {
      {"level plane", {0, 1, -5}, {0, -1, -5}, kAllLayers},
      {"level plane from below", {0, -1, -5}, {0, 1, -5}, kAllLayers},
      {"segment short of the plane", {0, 3, -5}, {0, 1, -5}, kAllLayers},
      {"tilted plane", {40, 5, 3}, {40, -5, 3}, kAllLayers},
      {"block above the plane", {0, 3, 5}, {0, -1, 5}, kAllLayers},
      {"block masked out", {0, 3, 5}, {0, -1, 5}, ~layerBit(4)},
      {"trigger passed through", {0, 3, 10}, {0, -1, 10}, kAllLayers},
      {"own body left out", {0, 2, 15}, {0, -1, 15}, kAllLayers},
      {"slanted across block and plane", {-3, 3, 3}, {3, -1, 7}, kAllLayers},
  };
  std::vector<const btCollisionObject*> nearby;
  int hits = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CastHit single, gathered;
    bool hitSingle = impl.caster.cast(c.from, c.to, c.layers, false, own, single);
    // Taking the smaller and larger coordinates of both ends gives a proper box whichever way the
    // segment runs, even upwards. The extra metre on each side makes it wider than the segment, as
    // one query serving several wheels would be.
    btVector3 boxMin = c.from, boxMax = c.from;
    boxMin.setMin(c.to);
    boxMax.setMax(c.to);
    impl.caster.gather(boxMin - btVector3(1, 1, 1), boxMax + btVector3(1, 1, 1), false, own,
                       nearby);
    // Layers are passed here and not to gather, so the nearby list may hold objects that this
    // segment's mask rules out. Triggers and the own body were already settled while gathering.
    bool hitGathered = impl.caster.castAmong(nearby, c.from, c.to, c.layers, gathered);
    ASSERT_EQ(hitGathered, hitSingle);
    // Both missed, which counts as agreement, but there are no hit values to compare.
    if (!hitSingle) continue;
    ++hits;
    EXPECT_EQ(gathered.collider, single.collider);
    EXPECT_NEAR(gathered.fraction, single.fraction, 1e-5f);
    EXPECT_NEAR(gathered.normal.dot(single.normal), 1, 1e-5f);
    EXPECT_NEAR((gathered.point - single.point).length(), 0, 1e-4f);
  }
  // Guards against agreement by missing everything: of the nine cases, seven are certain to hit.
  EXPECT_GE(hits, 7) << "all but the short segment (and perhaps the plane from below) hit";
}

}  // namespace
}  // namespace jr::test
