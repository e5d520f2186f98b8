// Reads the physics components of a scene-file object ("body", "colliders", "wheel").
// Every problem becomes an error "field: message" naming the exact key
// ("colliders[1].sise: unknown key"); reading goes on to report as many as it can.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/physics/PhysicsComponents.h"

namespace jr {

class ComponentReader {
 public:
  explicit ComponentReader(std::vector<std::string>& errors) : errors_(errors) {}

  void readBody(const nlohmann::json& data, BodyComponent& body);
  void readCollider(const nlohmann::json& data, const std::string& where,
                    ColliderComponent& collider);
  void readWheel(const nlohmann::json& data, WheelComponent& wheel);
  void readFrictionCurve(const nlohmann::json& data, const std::string& where,
                         FrictionCurve& curve);

 private:
  void fail(const std::string& where, std::string_view message);
  bool expectObject(const nlohmann::json& data, const std::string& where);
  float number(const nlohmann::json& data, const std::string& where, float fallback);
  float positive(const nlohmann::json& data, const std::string& where, float fallback);
  float nonNegative(const nlohmann::json& data, const std::string& where, float fallback);
  bool boolean(const nlohmann::json& data, const std::string& where, bool fallback);
  Vec3 vector(const nlohmann::json& data, const std::string& where, Vec3 fallback);
  void readMesh(const nlohmann::json& data, const std::string& where, ColliderComponent& c);
  void readHeights(const nlohmann::json& data, const std::string& where, ColliderComponent& c);

  std::vector<std::string>& errors_;
};

}  // namespace jr
