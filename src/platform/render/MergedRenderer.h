#pragma once
// Draws the rigid parts of one animated model (a character, a set of stumps) in a few calls
// instead of one per part: the parts' meshes merged into one, each vertex carrying its slot,
// and every slot's current render matrix, colour, texture transform and lighting uploaded as
// uniform arrays with each draw. Up to kMaxTextures pictures share a call (one texture unit
// each), so a character is one call and one more for its planar shadow.
//
// The parts stay ordinary MeshRenderers the game reads and changes as before: a part switched
// off (or on an object switched off) draws with a matrix of zero scale, so toggling it builds
// nothing; a new colour shows at once; a new picture for all the parts that shared the old
// one (a kit) shows without a build; a swapped mesh, a picture that splits a shared one, a
// blended material or a changed layer builds the merged mesh again (the last two builds are
// kept, so a mesh swapped back and forth builds once each way). A part that can not join (a
// blended material, a layer not the model's, no mesh) is drawn on its own, as before.
//
// A skinned part (MeshRenderer::Skin) joins the same way: its vertices name up to four of the
// call's matrices with their weights, and the call carries its joints' matrices (joint render
// matrix times inverse bind) beside the rigid parts' own, so a skinned body with its rigid bat
// and helmet is still one call.
//
// Each call has a far run as well: the parts' far levels of detail (MeshRenderer::Part::far),
// drawn by a camera that sees the model small and by the planar shadow.
//
// Added to a model's root by instantiateModel; collects the renderers under it then.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace crease {

class Mesh;
class MeshRenderer;
class Texture;

class MergedRenderer : public Component {
 public:
  static constexpr int kMaxSlots = 24;     // parts (node and primitive) in one call
  static constexpr int kMaxMatrices = 32;  // rigid parts' placements and skins' joints in one call
  static constexpr int kMaxTextures = 4;   // pictures in one call

  ~MergedRenderer() override;
  void OnEnable() override;
  void OnDisable() override;

  // Takes the renderers under the object (itself included) as its members, from another
  // merged renderer that had them too.
  void collect();
  size_t memberCount() const { return members_.size(); }
  // Calls one frame of the model takes (its shadow not counted), after the last prepare.
  size_t callCount() const { return build_.groups.size(); }
  int builds() const { return builds_; }

  // The renderer's, once a frame before the cameras draw (a GL context is current): checks the
  // build, reads the parts' matrices and looks. False when nothing of it is to be drawn.
  bool prepare(uint64_t frame);
  bool prepared(uint64_t frame) const { return preparedFrame_ == frame; }
  // The world-space sphere round the parts shown this frame.
  vec4 bounds() const { return bounds_; }

  // One call's worth: its slots' uniforms, as prepare left them, and its pictures.
  struct Call {
    bool doubleSided = false;
    int slots = 0, matrices = 0;
    std::array<unsigned, kMaxTextures> textures{};  // GL names per unit (0: none)
    uint32_t firstIndex = 0, indexCount = 0;
    uint32_t farFirstIndex = 0, farIndexCount = 0;  // the same call at the parts' far level of detail
    std::array<vec4, kMaxSlots> color, uv, look;  // per slot; look: emissive rgb, lit + 2 * (unit + 1)
    std::array<mat4, kMaxMatrices> model;          // per matrix
    std::array<bool, kMaxMatrices> casts{};        // shown and casting a shadow
  };
  const std::vector<Call>& calls() const { return calls_; }
  // A slot not shown: every vertex at one point, so its triangles cover nothing.
  static const mat4& hiddenMatrix();
  Mesh* mesh() const { return build_.mesh.get(); }
  bool castsShadow() const { return castsShadow_; }

 private:
  friend class MeshRenderer;
  void forget(MeshRenderer& r);

  struct Slot {
    int member = 0, part = 0, unit = -1;
  };
  // What fills one of a call's matrices: a member's own placement (joint -1) or a joint of its skin.
  struct Source {
    int member = 0, joint = -1;
  };
  struct Group {
    bool doubleSided = false;
    std::array<int, kMaxTextures> unitSlot{};  // a slot whose picture fills each unit
    int units = 0;
    std::vector<Slot> slots;
    std::vector<Source> matrices;
    uint32_t firstIndex = 0, indexCount = 0;
    uint32_t farFirstIndex = 0, farIndexCount = 0;
    // The first matrix of a member's placement or skin in this call, or -1.
    int matrixOf(int member, int joint) const;
  };
  struct Build {
    std::shared_ptr<Mesh> mesh;
    std::vector<Group> groups;
    std::vector<char> joined;          // per member
    std::vector<const Mesh*> meshes;   // per member part, in order, of the joined members
    std::vector<uint32_t> firstMesh;   // per member, into meshes
    std::vector<uint32_t> joints;      // per member: its skin's joints (0 for a rigid one)
  };

  bool joins(const MeshRenderer* r) const;
  bool fits(const Build& b) const;
  Build make() const;
  void adopt(Build b);

  std::vector<MeshRenderer*> members_;
  Build build_;
  std::vector<Build> spare_;
  std::vector<Call> calls_;
  std::vector<mat4> memberMatrix_;
  std::vector<mat4> jointMatrix_;       // the skinned members' joints, member by member
  std::vector<uint32_t> firstJoint_;    // per member, into jointMatrix_
  std::vector<char> memberShown_;
  vec4 bounds_{0};
  bool castsShadow_ = false;
  bool stale_ = true;
  int builds_ = 0;
  uint64_t preparedFrame_ = ~uint64_t(0);
};

}  // namespace crease
