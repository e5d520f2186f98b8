/*
 * Simulates short-lived particles in a fixed pool and draws them as soft spots turned to the
 * camera. An update takes in the emitters of a draw list, spawns what they released since the last
 * update, forgets emitters no longer listed, then moves and ages the pool. Drawing turns the
 * living particles on the wanted layers into one array of quads and changes none of them, so one
 * update can serve several cameras. Construction, drawing and destruction need a current GL
 * context.
 */
#include "app/window/ParticleField.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "core/Core.h"

namespace jr {

namespace {

constexpr int kBurstLimit = 512;  // particles one update lets out of a single emitter
// Position 3, texture coordinates 2, colour 4: the offsets 3 and 5 in draw depend on this order.
constexpr int kFloatsPerCorner = 9;

}  // namespace

ParticleField::ParticleField() {
  Particle dead;
  dead.age = kLifetime;
  // An age of kLifetime marks a slot as dead, so the pool starts empty.
  particles_.assign(kCapacity, dead);
  sources_.reserve(64);
  // Room for the full pool at four corners each, so draw can write without checking or growing.
  vertices_.resize(static_cast<size_t>(kCapacity) * 4 * kFloatsPerCorner);
  // A round spot, opaque in the middle and fading to clear at the rim.
  constexpr int kSize = 32;
  unsigned char spot[kSize * kSize * 4];
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
      const float fade = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      unsigned char* p = spot + (y * kSize + x) * 4;
      p[0] = p[1] = p[2] = 255;
      // The root keeps the spot fuller towards its rim: halfway out, fade is 0.5 and alpha about
      // 180 rather than 128.
      p[3] = static_cast<unsigned char>(std::lround(255 * std::sqrt(fade)));
    }
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, spot);
  glBindTexture(GL_TEXTURE_2D, 0);
}

ParticleField::~ParticleField() {
  if (texture_) glDeleteTextures(1, &texture_);
}

// Slots are reused in a ring. Lifetimes are equal, so when the pool is full the slot overwritten
// holds the oldest particle.
void ParticleField::spawn(Vec3 at, Rgba color, int layer) {
  Particle& p = particles_[next_];
  next_ = (next_ + 1) % kCapacity;
  p.position =
      at + Vec3{random_.range(-0.1f, 0.1f), random_.range(-0.1f, 0.1f), random_.range(-0.1f, 0.1f)};
  p.velocity =
      Vec3{random_.range(-0.4f, 0.4f), random_.range(0.6f, 1.4f), random_.range(-0.4f, 0.4f)};
  p.color = color;
  p.age = 0;
  p.layer = layer;
}

void ParticleField::update(const std::vector<SceneObject>& objects, float seconds) {
  scratch_.fill(objects);
  update(scratch_, seconds);
}

void ParticleField::update(const DrawList& list, float seconds) {
  seconds = std::max(seconds, 0.0f);
  for (Source& s : sources_) s.seen = false;
  for (const DrawEmitter& listed : list.emitters) {
    const ParticleEmitterState* state = listed.emitter;
    const ParticleEmitterState* emitter = state;
    Source* source = nullptr;
    for (Source& s : sources_)
      if (s.emitter == state) source = &s;
    if (!source) {
      // A new source counts earlier bursts as seen, so an emitter coming into the list does not
      // replay its past.
      sources_.push_back(Source{state, emitter->emitted, 0, false});
      source = &sources_.back();
    }
    source->seen = true;
    // `emitted` is a running total and the difference is what is new. A total that went down gives
    // 0, and anything beyond the limit is dropped, not saved for later.
    int count = std::clamp(emitter->emitted - source->burstsSeen, 0, kBurstLimit);
    source->burstsSeen = emitter->emitted;
    if (emitter->playing && seconds > 0) {
      // The fraction is carried over so that low rates still add up: at 10 per second and steps of
      // 0.25 seconds, 2.5 owed lets out 2 and keeps 0.5, and the next step lets out 3.
      source->owed += std::max(emitter->emissionRate, 0.0f) * seconds;
      const int due = static_cast<int>(source->owed);
      source->owed -= static_cast<float>(due);
      count += std::min(due, kBurstLimit);
    }
    for (int i = 0; i < count; ++i) spawn(listed.position, emitter->startColor, listed.layer);
  }
  for (size_t i = 0; i < sources_.size();) {
    // The last source fills the gap, and `i` stays put because the one moved in has yet to be
    // checked.
    if (!sources_[i].seen) {
      sources_[i] = sources_.back();
      sources_.pop_back();
    } else {
      ++i;
    }
  }
  live_ = 0;
  for (Particle& p : particles_) {
    if (p.age >= kLifetime) continue;
    p.age += seconds;
    p.position = p.position + p.velocity * seconds;
    // The cap stops a step longer than 1.25 seconds from reversing the velocity.
    p.velocity = p.velocity * (1 - std::min(1.0f, 0.8f * seconds));  // the air slows it
    if (p.age < kLifetime) ++live_;
  }
}

void ParticleField::draw(const CameraView& view, LayerMask mask) {
  if (live_ == 0) return;
  // The camera's own right and up axes span each quad, which is what makes it face the viewer.
  const Vec3 right = view.rotation * Vec3{1, 0, 0}, up = view.rotation * Vec3{0, 1, 0};
  float* v = vertices_.data();
  int corners = 0;
  static const float kCorner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (const Particle& p : particles_) {
    if (p.age >= kLifetime || (layerBit(p.layer) & mask) == 0) continue;
    const float t = p.age / kLifetime;
    // Particles grow and fade with age: at half their life, half the width is 0.375 and alpha is
    // 0.425 of the colour's own.
    const float half = 0.15f + 0.45f * t;
    const float alpha = p.color.a * (1 - t) * 0.85f;
    for (const auto& c : kCorner) {
      const Vec3 at = p.position + right * (c[0] * half) + up * (c[1] * half);
      *v++ = at.x;
      *v++ = at.y;
      *v++ = at.z;
      *v++ = (c[0] + 1) / 2;
      *v++ = (c[1] + 1) / 2;
      *v++ = p.color.r;
      *v++ = p.color.g;
      *v++ = p.color.b;
      *v++ = alpha;
    }
    corners += 4;
  }
  // Living particles may all be on layers outside the mask.
  if (corners == 0) return;
  // Soft and see-through: tested against the scene's depth, never written into it.
  glDepthMask(GL_FALSE);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  const GLsizei stride = kFloatsPerCorner * sizeof(float);
  // The pointers lead into vertices_, which GL reads at glDrawArrays, so the array must stay
  // untouched until then. Blending is not set here and has to be on already.
  glVertexPointer(3, GL_FLOAT, stride, vertices_.data());
  glTexCoordPointer(2, GL_FLOAT, stride, vertices_.data() + 3);
  glColorPointer(4, GL_FLOAT, stride, vertices_.data() + 5);
  glDrawArrays(GL_QUADS, 0, corners);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_TEXTURE_2D);
  glDepthMask(GL_TRUE);
}

}  // namespace jr
