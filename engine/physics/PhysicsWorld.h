// Rigid-body physics on Bullet behind the core physics kinds. The world owns one
// PhysicsWorld; the frame loop calls step() for each physics step that is due and then
// delivers the gathered contact and trigger events to scripts.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Collider.h"
#include "core/FieldCodec.h"
#include "core/Layers.h"
#include "core/RayQuery.h"
#include "core/Vec.h"

namespace jr {

struct ObjectRecord;

/// A contact or trigger event gathered during a step, delivered after it.
struct PhysicsEvent {
  enum class Kind { Contact, TriggerEnter };
  Kind kind = Kind::Contact;
  ObjectRef receiver;     // the object whose scripts get the event
  ContactReport contact;  // for Contact
  Collider other;         // for TriggerEnter: the collider that entered or was entered
};

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vec3 gravity() const;
  void setGravity(Vec3 g);

  /// Layer names and the layer collision matrix.
  void setLayerName(int layer, std::string name);
  const std::string& layerName(int layer) const;
  int layerFromName(std::string_view name) const;  // kNoLayer when undefined
  void setLayersCollide(int a, int b, bool collide);
  bool layersCollide(int a, int b) const;

  /// Reads the physics components of a scene-file object ("body", "colliders", "wheel") into
  /// its record, through their tables (ComponentReader.h); false on any error, which goes to
  /// the reader.
  bool readComponents(const nlohmann::json& objectData, ObjectRecord& record, FieldReader& r);
  /// Copies the physics components of `source` onto `copy` (a template copy).
  void copyComponents(const ObjectRecord& source, ObjectRecord& copy);

  /// An object with physics components entered or left the active scene (or was destroyed);
  /// the world calls these as activation changes.
  void activate(ObjectRecord& record);
  void deactivate(ObjectRecord& record);

  /// One physics step of `dt` seconds: teleports bodies whose objects were moved, integrates,
  /// writes body poses back to their objects and gathers events.
  void step(float dt);
  /// Events gathered by the last step; the world delivers and then clears them.
  std::vector<PhysicsEvent>& events();
  /// Empties the events and keeps their contact point buffers for the next ones, so that new
  /// contacts in a running game allocate nothing.
  void clearEvents();

  bool raycast(const RayQuery& query, RayHit& hit) const;

  struct Impl;
  /// The inside, for the handles of core/ (engine/physics only).
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace jr
