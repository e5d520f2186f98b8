// Filling the draw list from the world's records.
#include "engine/draw/DrawList.h"

#include <algorithm>
#include <cmath>

#include "core/Core.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/store/ObjectRecord.h"
#include "engine/store/StoredObjects.h"
#include "engine/world/EngineWorld.h"

namespace jr {

namespace {

// Turns object records into the flat lists of a frame. The fill overloads gather live records in
// records_, and fillFrom then makes two passes: one over the records in the order given, for
// everything placed in the world, and one down the tree from the parentless records, for the
// screen elements. Both passes leave out objects that are not active in the hierarchy. Cameras and
// lights are copied into their entries, while the other component states are only pointed to.
bool boxFace(const ObjectRecord& record, Vec2& size, Vec3& centre) {
  for (const auto& collider : record.colliders)
    if (collider && collider->shape == ColliderComponent::Shape::Box) {
      size = {collider->size.x, collider->size.y};
      centre = collider->center;
      return true;
    }
  return false;
}

// The walk starts at the record itself, so its own rectangle counts as well as one on an ancestor.
bool underScreenRect(const ObjectRecord& record) {
  for (const ObjectRecord* at = &record; at; at = at->parent)
    if (at->rect) return true;
  return false;
}

constexpr float kFlat = 1e-4f;  // a scale below which an axis has collapsed

/// How far the drawn shapes under `record` reach sideways from `centre`, in metres; a shape
/// flattened to nothing or laid as a trail reaches nowhere.
float sidewaysReach(ObjectRecord& record, Vec3 centre, const DrawList::MeshBounds& meshBounds) {
  float reach = 0;
  if (const DrawableState* d = record.drawable.get();
      d && d->enabled && d->shape != MeshShape::None && d->shape != MeshShape::Trail) {
    Pose pose = SceneObject(record.ref()).pose();
    const Vec3 scale = pose.lossyScale();
    // One collapsed axis is enough to leave out this shape, but its children are still measured
    // below.
    if (std::fabs(scale.x) >= kFlat && std::fabs(scale.y) >= kFlat && std::fabs(scale.z) >= kFlat) {
      Vec3 at = pose.position() - centre;
      float across = 0;
      Vec3 low, high;
      if (!d->mesh.empty() && meshBounds && meshBounds(d->mesh, low, high)) {
        // A mesh is made in metres: half its bounds around their middle, which need not be
        // the object's origin.
        const Vec3 half = scaled(high - low, scale) * 0.5f;
        // The middle is turned with the object before it is added. Unrotated at the centre with
        // scale 1, bounds from (0, 0, 0) to (2, 1, 4) have their middle at (1, 0.5, 2), so the
        // reach is sqrt(1 + 4) + 2, about 4.24.
        at = at + pose.rotation() * scaled((high + low) * 0.5f, scale);
        // A mirrored object has a negative scale, which would turn these halves negative.
        across = std::max(std::fabs(half.x), std::fabs(half.z));
      } else {
        const Vec3 size = scaled(d->size, scale);
        across = std::max(size.x, size.z) / 2;
      }
      reach = std::sqrt(at.x * at.x + at.z * at.z) + across;
    }
  }
  // Children are measured from the same centre, not from their parent, so the farthest one counts
  // and nothing is summed.
  for (ObjectRecord* child : record.children)
    reach = std::max(reach, sidewaysReach(*child, centre, meshBounds));
  return reach;
}

bool byCreation(const ObjectRecord* a, const ObjectRecord* b) {
  return a->creationOrder < b->creationOrder;
}

bool bySiblingOrder(const ObjectRecord* a, const ObjectRecord* b) {
  return a->siblingOrder < b->siblingOrder;
}

}  // namespace

// A dead object takes no clicks. A button counts by being there, without a look at its state.
bool takesClicks(SceneObject object) {
  const ObjectRecord* record = liveRecord(object.ref());
  if (!record) return false;
  if (record->button) return true;
  for (const auto& slot : record->scripts)
    if (slot->script && slot->script->scriptClass().has(Moment::PointerReleased)) return true;
  return false;
}

// Clearing a vector keeps its capacity, which lets the next fill reuse the storage.
void DrawList::clear() {
  shapes.clear();
  cameras.clear();
  lights.clear();
  bodies.clear();
  panels.clear();
  elements.clear();
  emitters.clear();
  sounds.clear();
  hasListener = false;
  listener = {};
}

void DrawList::fill(const EngineWorld& world) { fill(world.storedObjects()); }

void DrawList::fill(const StoredObjects& objects) {
  records_.clear();
  objects.appendObjects(records_);
  // Later choices depend on this order: the first light is the sun and the first enabled listener
  // is the one heard.
  std::sort(records_.begin(), records_.end(), byCreation);
  fillFrom(records_);
}

// Keeps the caller's order and does not sort; dead handles are dropped, and an object given twice
// is listed twice.
void DrawList::fill(const std::vector<SceneObject>& objects) {
  records_.clear();
  for (SceneObject object : objects)
    if (ObjectRecord* r = liveRecord(object.ref())) records_.push_back(r);
  fillFrom(records_);
}

void DrawList::fillFrom(const std::vector<ObjectRecord*>& records) {
  clear();
  for (ObjectRecord* r : records) {
    if (!r->activeInHierarchy) continue;
    const SceneObject object(r->ref());
    // Spares objects that show nothing the cost of a pose. The test must cover each kind listed
    // below, or an object with only that kind is skipped. It may be looser: a disabled image
    // passes here and is refused later.
    const bool shows =
        (r->drawable && r->drawable->enabled && r->drawable->shape != MeshShape::None) ||
        (r->camera && r->camera->enabled) || (r->light && r->light->enabled) ||
        (r->body && !r->body->isKinematic) || r->image || r->text || r->particles ||
        (r->sound && r->sound->playing) || r->listener;
    if (!shows) continue;
    Pose pose = object.pose();
    const Vec3 position = pose.position();
    const Quat rotation = pose.rotation();
    if (const DrawableState* d = r->drawable.get(); d && d->enabled && d->shape != MeshShape::None)
      shapes.push_back({object, position, rotation, pose.lossyScale(), r->layer, d});
    if (r->camera && r->camera->enabled)
      cameras.push_back({object, position, rotation, *r->camera});
    if (r->light && r->light->enabled) lights.push_back({position, pose.forward(), *r->light});
    if (r->body && !r->body->isKinematic) {
      const float reach = sidewaysReach(*r, position, meshBounds);
      // A body without a drawn shape has reach 0 and gets no entry.
      if (reach > 0) bodies.push_back({object, position, reach, r->layer});
    }
    const UiImageState* image = r->image && r->image->enabled ? r->image.get() : nullptr;
    const UiTextState* text =
        r->text && r->text->enabled && !r->text->text.empty() ? r->text.get() : nullptr;
    if ((image || text) && !underScreenRect(*r)) {
      DrawPanel panel;
      panel.object = object;
      panel.position = position;
      panel.rotation = rotation;
      panel.scale = pose.lossyScale();
      panel.layer = r->layer;
      panel.image = image;
      panel.text = text;
      panel.hasFace = boxFace(*r, panel.faceSize, panel.faceCentre);
      Vec3 unused;
      // Only the size of the parent's face is kept; its centre is dropped.
      panel.hasParentFace = r->parent && boxFace(*r->parent, panel.parentFaceSize, unused);
      panels.push_back(panel);
    }
    if (r->particles) emitters.push_back({r->particles.get(), position, r->layer});
    if (r->sound && r->sound->playing && !r->sound->clip.empty())
      sounds.push_back({r->sound.get(), position});
    if (r->listener && r->listener->enabled && !hasListener) {
      hasListener = true;
      listener = position;
    }
  }
  // The screen interface in tree order from the roots, in their order among themselves.
  roots_.clear();
  for (ObjectRecord* r : records)
    if (!r->parent) roots_.push_back(r);
  // The sort is stable, so roots with equal sibling order stay in the order of the records.
  std::stable_sort(roots_.begin(), roots_.end(), bySiblingOrder);
  for (ObjectRecord* r : roots_) addElements(*r, -1);
}

// An inactive record cuts off its whole subtree. One without rectangle or canvas adds no element
// but hands its parent index on: under a root canvas at index 0, a plain child adds nothing and
// its grandchild with a rectangle gets parent 0.
void DrawList::addElements(ObjectRecord& record, int parent) {
  if (!record.activeInHierarchy) return;
  if (record.rect || record.canvas) {
    DrawElement element;
    element.object = SceneObject(record.ref());
    element.rect = record.rect.get();
    element.parent = parent;
    element.image = record.image && record.image->enabled ? record.image.get() : nullptr;
    element.text = record.text && record.text->enabled ? record.text.get() : nullptr;
    element.textField = record.textField.get();
    // A press on a field gives it the keyboard.
    element.clickable = element.textField || takesClicks(element.object);
    element.scroll = record.scroll && record.scroll->enabled ? record.scroll.get() : nullptr;
    element.canvas = record.canvas.get();
    // Taken before the push, the size is the index this element is about to get, and the children
    // below receive it. An index stays right when the vector grows and moves its storage.
    parent = static_cast<int>(elements.size());
    elements.push_back(element);
  }
  for (ObjectRecord* child : record.children) addElements(*child, parent);
}

}  // namespace jr
