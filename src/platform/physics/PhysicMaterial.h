#pragma once
// How a surface answers the ball: bounciness and friction, and how two surfaces that meet
// combine theirs. Plain data on each collider.
#include <algorithm>
#include <cstdint>

namespace crease {

// When the two colliders ask for different rules, the one later in this list wins, so a
// rubber-like Maximum on the pitch is not averaged away by the ball.
enum class PhysicMaterialCombine : uint8_t { Average, Minimum, Multiply, Maximum };

struct PhysicMaterial {
  float bounciness = 0.0f;       // 0 (dead) to 1 (keeps its speed along the normal)
  float dynamicFriction = 0.6f;  // while sliding: speed lost per unit of normal impulse
  float staticFriction = 0.6f;   // a slide slower than this share of the normal impulse stops
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
};

constexpr float combineMaterial(float a, float b, PhysicMaterialCombine ruleA, PhysicMaterialCombine ruleB) {
  switch (std::max(ruleA, ruleB)) {
    case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
    case PhysicMaterialCombine::Minimum: return std::min(a, b);
    case PhysicMaterialCombine::Multiply: return a * b;
    case PhysicMaterialCombine::Maximum: return std::max(a, b);
  }
  return (a + b) * 0.5f;
}

// What the solver uses for one contact.
struct CombinedMaterial {
  float bounciness, dynamicFriction, staticFriction;
};

constexpr CombinedMaterial combineMaterials(const PhysicMaterial& a, const PhysicMaterial& b) {
  return {combineMaterial(a.bounciness, b.bounciness, a.bounceCombine, b.bounceCombine),
          combineMaterial(a.dynamicFriction, b.dynamicFriction, a.frictionCombine, b.frictionCombine),
          combineMaterial(a.staticFriction, b.staticFriction, a.frictionCombine, b.frictionCombine)};
}

}  // namespace crease
