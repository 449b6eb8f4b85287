/*
 * Draws the mesh renderers of a whole model as one merged mesh in as few calls as its limits
 * allow. collect gathers the members from the hierarchy; prepare then runs per frame, checks that
 * the current build still fits them, and otherwise takes back a spare build or makes a new one.
 * After that it fills each call with the frame's matrices, colours, pictures and bounds. Members
 * are known everywhere by their index in members_, so that order must hold between one collect and
 * the next.
 */
#include "platform/render/MergedRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Registry.h"

namespace crease {

namespace {

// Earlier builds kept, so a model that switches back and forth between a few looks need not be
// merged again each time.
constexpr size_t kSpareBuilds = 2;

}  // namespace

// Sends every vertex to the same point, (0, 0, 0, 1), so the triangles have no area and draw
// nothing. The last element keeps w at 1.
const mat4& MergedRenderer::hiddenMatrix() {
  static const mat4 m = [] {
    mat4 z(0);
    z[3][3] = 1;
    return z;
  }();
  return m;
}

// The members point back here, so they are released before this object goes. Entries cleared by
// forget are null.
MergedRenderer::~MergedRenderer() {
  Registry<MergedRenderer>::remove(this);
  for (MeshRenderer* r : members_)
    if (r) {
      r->mergedBy_ = nullptr;
      r->joined_ = false;
    }
}

void MergedRenderer::OnEnable() { Registry<MergedRenderer>::add(this); }

void MergedRenderer::OnDisable() {
  Registry<MergedRenderer>::remove(this);
  // A number no real frame reaches, so the last prepare no longer counts.
  preparedFrame_ = ~uint64_t(0);
}

// Starts over from the hierarchy under this object. Call it again when renderers are added or
// moved; prepare looks only at the members already listed.
void MergedRenderer::collect() {
  for (MeshRenderer* r : members_)
    if (r) r->mergedBy_ = nullptr, r->joined_ = false;
  members_.clear();
  // The members leave this one's draw at once.
  preparedFrame_ = ~uint64_t(0);
  std::vector<Transform*> stack{&transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    if (auto* r = t->gameObject().getComponent<MeshRenderer>()) {
      // Taken over from the model's own root, when the game moves the nodes off it.
      if (r->mergedBy_ && r->mergedBy_ != this) r->mergedBy_->forget(*r);
      r->mergedBy_ = this;
      r->joined_ = false;
      members_.push_back(r);
    }
    const auto& kids = t->children();
    // Pushed in reverse so the stack gives them back in order, which lists the members parent
    // first and children from first to last.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
  }
  memberMatrix_.assign(members_.size(), mat4(1));
  memberShown_.assign(members_.size(), 0);
  // Builds refer to members by index, so none made for the old list can be used again.
  build_ = {};
  spare_.clear();
  stale_ = true;
}

// The entry is set to null, not erased, because erasing would shift the indices that the builds
// and matrix lists rely on.
void MergedRenderer::forget(MeshRenderer& r) {
  for (MeshRenderer*& m : members_)
    if (m == &r) m = nullptr;
  r.mergedBy_ = nullptr;
  r.joined_ = false;
  stale_ = true;
}

// A joint of -1 stands for the member's own placement. Returns -1 when the call does not hold that
// matrix yet.
int MergedRenderer::Group::matrixOf(int member, int joint) const {
  for (size_t i = 0; i < matrices.size(); ++i)
    if (matrices[i].member == member && matrices[i].joint == joint) return int(i);
  return -1;
}

// Whether the renderer can be part of the merged draw. It joins whole or not at all: a single
// blended part keeps it out, since blended surfaces are drawn far to near after the opaque ones.
// Being inactive does not matter here, so hiding a member costs no new build.
bool MergedRenderer::joins(const MeshRenderer* r) const {
  if (!r || r->destroyPending() || r->gameObject().layer() != gameObject().layer()) return false;
  // All joints of a skin must sit in one call, so a longer skin could not fit even into an empty
  // one.
  if (r->skin.joints.size() > size_t(kMaxMatrices)) return false;
  bool any = false;
  for (size_t k = 0; k < r->parts.size(); ++k) {
    if (!r->parts[k].mesh) continue;
    if (r->partMaterial(k).blend) return false;
    any = true;
  }
  return any;
}

// Whether a build still draws the members as they are now.
bool MergedRenderer::fits(const Build& b) const {
  if (b.joined.size() != members_.size()) return false;
  for (size_t i = 0; i < members_.size(); ++i) {
    const MeshRenderer* r = members_[i];
    const bool j = joins(r);
    if (j != bool(b.joined[i])) return false;
    if (!j) continue;
    if (r->skin.joints.size() != b.joints[i]) return false;
    // Members' meshes lie one after another: with 2 and 3 parts, firstMesh is 0, 2, 5. Parts
    // without a mesh are listed as null, so the count matches parts.
    const uint32_t first = b.firstMesh[i], count = b.firstMesh[i + 1] - first;
    if (r->parts.size() != count) return false;
    for (uint32_t k = 0; k < count; ++k)
      if (r->parts[k].mesh.get() != b.meshes[first + k]) return false;
  }
  for (const Group& g : b.groups)
    for (const Slot& s : g.slots) {
      const Material& m = members_[size_t(s.member)]->partMaterial(size_t(s.part));
      // Colour, uv offset, glow and lighting are read anew each frame and may change freely.
      // Culling and the sharing of pictures are fixed in the build.
      if (m.doubleSided != g.doubleSided) return false;
      const Texture* want = nullptr;
      if (s.unit >= 0) {
        // A unit's picture is whatever its owner slot has now. A model may swap pictures without a
        // new build as long as all slots on the unit change alike.
        const Slot& owner = g.slots[size_t(g.unitSlot[size_t(s.unit)])];
        want = members_[size_t(owner.member)]->partMaterial(size_t(owner.part)).texture.get();
        if (!want) return false;
      }
      if (m.texture.get() != want) return false;
    }
  return true;
}

// Sorts the parts into calls by first fit, then writes their vertices and indices in that order.
// Reads the members but changes none of them.
MergedRenderer::Build MergedRenderer::make() const {
  Build b;
  b.joined.assign(members_.size(), 0);
  b.firstMesh.assign(members_.size() + 1, 0);
  b.joints.assign(members_.size(), 0);
  for (size_t i = 0; i < members_.size(); ++i) {
    b.firstMesh[i] = uint32_t(b.meshes.size());
    if (!joins(members_[i])) continue;
    b.joined[i] = 1;
    const MeshRenderer& r = *members_[i];
    const int joints = int(r.skin.joints.size());
    b.joints[i] = uint32_t(joints);
    for (size_t k = 0; k < r.parts.size(); ++k) {
      b.meshes.push_back(r.parts[k].mesh.get());
      if (!r.parts[k].mesh) continue;
      const Material& m = r.partMaterial(k);
      const Texture* tex = m.texture.get();
      // The matrices the part needs in a call that does not have them yet: the member's
      // placement, or every joint of its skin.
      const bool skinned = joints > 0 && !r.parts[k].mesh->data().joints.empty();
      // How many matrices the call would have to add. Joints are added all together, so finding
      // joint 0 means they are all there.
      auto wanted = [&](const Group& g) {
        return skinned ? (g.matrixOf(int(i), 0) < 0 ? joints : 0) : (g.matrixOf(int(i), -1) < 0 ? 1 : 0);
      };
      // The first call with room for the part: its culling, a free slot, its picture or a free unit.
      Group* into = nullptr;
      int unit = -1;
      for (Group& g : b.groups) {
        if (g.doubleSided != m.doubleSided || g.slots.size() >= size_t(kMaxSlots)) continue;
        if (g.matrices.size() + size_t(wanted(g)) > size_t(kMaxMatrices)) continue;
        unit = -1;
        if (tex) {
          for (int u = 0; u < g.units; ++u) {
            const Slot& owner = g.slots[size_t(g.unitSlot[size_t(u)])];
            if (members_[size_t(owner.member)]->partMaterial(size_t(owner.part)).texture.get() == tex) unit = u;
          }
          // The part's picture is not in this call and no unit is free, so the next call is tried.
          if (unit < 0 && g.units >= kMaxTextures) continue;
        }
        into = &g;
        break;
      }
      // An empty call has room for any part that gets here, because joins has already limited the
      // joints.
      if (!into) {
        b.groups.emplace_back();
        into = &b.groups.back();
        into->doubleSided = m.doubleSided;
        unit = -1;
      }
      if (tex && unit < 0) {
        unit = into->units++;
        // The slot pushed below becomes the unit's owner.
        into->unitSlot[size_t(unit)] = int(into->slots.size());
      }
      if (wanted(*into) > 0) {
        if (skinned)
          for (int j = 0; j < joints; ++j) into->matrices.push_back({int(i), j});
        else
          into->matrices.push_back({int(i), -1});
      }
      into->slots.push_back({int(i), int(k), unit});
    }
  }
  // The closing entry, so that the last member's range has an end too.
  b.firstMesh[members_.size()] = uint32_t(b.meshes.size());

  // The vertices call by call, each call's indices one run; then each call's far run: the parts'
  // far meshes where they have one (more vertices), their near ones again where not.
  Primitive p;
  std::vector<float> slots;
  std::vector<vec4> matrices, weights;
  // Adds one slot's vertices to the merged mesh and returns the index of the first, which the
  // caller adds to the part's own indices.
  auto append = [&](const Group& g, size_t s, const Primitive& d) {
    const Slot& slot = g.slots[s];
    const MeshRenderer& r = *members_[size_t(slot.member)];
    const uint32_t base = uint32_t(p.positions.size());
    p.positions.insert(p.positions.end(), d.positions.begin(), d.positions.end());
    p.normals.insert(p.normals.end(), d.normals.begin(), d.normals.end());
    p.uvs.insert(p.uvs.end(), d.uvs.begin(), d.uvs.end());
    p.colors.insert(p.colors.end(), d.colors.begin(), d.colors.end());
    // Each vertex carries its slot number, by which it finds its colour, uv and look within the
    // call.
    slots.insert(slots.end(), d.positions.size(), float(s));
    const int joints = int(r.skin.joints.size());
    const int first = joints > 0 && !d.joints.empty() ? g.matrixOf(slot.member, 0) : -1;
    if (first < 0) {
      // A rigid vertex follows one matrix with full weight, so it takes the same path as a skinned
      // one.
      matrices.insert(matrices.end(), d.positions.size(), vec4(float(g.matrixOf(slot.member, -1)), 0, 0, 0));
      weights.insert(weights.end(), d.positions.size(), vec4(1, 0, 0, 0));
    } else {
      for (size_t v = 0; v < d.positions.size(); ++v) {
        // A joint past the skin's list carries nothing; the rest share its weight.
        vec4 index = vec4(float(first)), weight = vec4(0);
        for (int k = 0; k < 4; ++k)
          if (d.joints[v][k] < joints) {
            index[k] = float(first + d.joints[v][k]);
            weight[k] = d.weights[v][k];
          }
        const float sum = weight.x + weight.y + weight.z + weight.w;
        matrices.push_back(index);
        // With weights 0.5, 0.3 and 0.2 and the last one dropped, the sum is 0.8 and the rest
        // become 0.625 and 0.375. If nothing is left, the vertex follows the skin's first joint.
        weights.push_back(sum > 1e-6f ? weight / sum : vec4(1, 0, 0, 0));
      }
    }
    return base;
  };
  std::vector<std::vector<uint32_t>> nearBase(b.groups.size());
  for (size_t gi = 0; gi < b.groups.size(); ++gi) {
    Group& g = b.groups[gi];
    g.firstIndex = uint32_t(p.indices.size());
    for (size_t s = 0; s < g.slots.size(); ++s) {
      const Primitive& d = members_[size_t(g.slots[s].member)]->parts[size_t(g.slots[s].part)].mesh->data();
      const uint32_t base = append(g, s, d);
      nearBase[gi].push_back(base);
      for (uint32_t i : d.indices) p.indices.push_back(base + i);
    }
    g.indexCount = uint32_t(p.indices.size()) - g.firstIndex;
  }
  for (size_t gi = 0; gi < b.groups.size(); ++gi) {
    Group& g = b.groups[gi];
    g.farFirstIndex = uint32_t(p.indices.size());
    for (size_t s = 0; s < g.slots.size(); ++s) {
      const MeshRenderer::Part& part = members_[size_t(g.slots[s].member)]->parts[size_t(g.slots[s].part)];
      const Mesh* far = part.farMesh();
      if (!far) continue;
      // Without a separate far mesh the near vertices are indexed a second time, not copied.
      const uint32_t base = far == part.mesh.get() ? nearBase[gi][s] : append(g, s, far->data());
      for (uint32_t i : far->data().indices) p.indices.push_back(base + i);
    }
    g.farIndexCount = uint32_t(p.indices.size()) - g.farFirstIndex;
  }
  b.mesh = Mesh::merged(std::move(p), std::move(slots), std::move(matrices), std::move(weights));
  // Without groups, adopt marks no member as joined and prepare returns false.
  if (!b.mesh) b.groups.clear();
  return b;
}

void MergedRenderer::adopt(Build b) {
  if (build_.mesh || !build_.groups.empty()) {
    // The newest goes in front, so the one dropped is the oldest. The empty build that collect
    // leaves is not kept.
    spare_.insert(spare_.begin(), std::move(build_));
    if (spare_.size() > kSpareBuilds) spare_.pop_back();
  }
  build_ = std::move(b);
  firstJoint_.assign(members_.size() + 1, 0);
  for (size_t i = 0; i < members_.size(); ++i) {
    if (members_[i]) members_[i]->joined_ = build_.joined[i] && !build_.groups.empty();
    // Running sum of the joints: members with 0, 20 and 3 of them give 0, 0, 20, 23, so joint j of
    // member i sits at firstJoint_[i] + j.
    firstJoint_[i + 1] = firstJoint_[i] + build_.joints[i];
  }
  jointMatrix_.assign(firstJoint_.back(), mat4(1));
  calls_.resize(build_.groups.size());
}

// Makes everything the draw needs for this frame. Returns false when there is nothing to draw,
// either because no part could be merged or because no joined member is active.
bool MergedRenderer::prepare(uint64_t frame) {
  if (stale_ || !fits(build_)) {
    stale_ = false;
    // Members that have gone back to an earlier state find their old build here and skip the
    // merge.
    auto it = std::find_if(spare_.begin(), spare_.end(), [&](const Build& b) { return fits(b); });
    if (it != spare_.end()) {
      Build b = std::move(*it);
      spare_.erase(it);
      adopt(std::move(b));
    } else {
      ++builds_;
      adopt(make());
    }
  }
  preparedFrame_ = frame;
  if (build_.groups.empty()) return false;

  // Each member's matrix once, however many of its primitives are slots.
  bool anyShown = false;
  for (size_t i = 0; i < members_.size(); ++i) {
    const MeshRenderer* r = members_[i];
    const bool shown = build_.joined[i] && r && r->isActiveAndEnabled();
    memberShown_[i] = shown;
    if (!shown) continue;
    memberMatrix_[i] = r->transform().renderMatrix();
    anyShown = true;
    const auto& joints = r->skin.joints;
    for (size_t j = 0; j < build_.joints[i]; ++j) {
      // A joint the game has destroyed leaves its vertices where the model stands.
      const GameObject* o = joints[j].get();
      const mat4& bind = (*r->skin.inverseBind)[j];
      // The inverse bind matrix takes a vertex from the model's rest pose into the joint's space,
      // and the joint's matrix takes it from there into the world.
      jointMatrix_[firstJoint_[i] + j] = o ? o->transform().renderMatrix() * bind : memberMatrix_[i];
    }
  }
  if (!anyShown) return false;

  vec3 lo(INFINITY), hi(-INFINITY);
  castsShadow_ = false;
  for (size_t gi = 0; gi < build_.groups.size(); ++gi) {
    const Group& g = build_.groups[gi];
    Call& c = calls_[gi];
    c.doubleSided = g.doubleSided;
    c.slots = int(g.slots.size());
    c.matrices = int(g.matrices.size());
    c.firstIndex = g.firstIndex;
    c.indexCount = g.indexCount;
    c.farFirstIndex = g.farFirstIndex;
    c.farIndexCount = g.farIndexCount;
    for (int u = 0; u < kMaxTextures; ++u) {
      c.textures[size_t(u)] = 0;
      if (u >= g.units) continue;
      const Slot& owner = g.slots[size_t(g.unitSlot[size_t(u)])];
      const Material& m = members_[size_t(owner.member)]->partMaterial(size_t(owner.part));
      c.textures[size_t(u)] = m.texture ? m.texture->glName() : 0;
    }
    for (size_t s = 0; s < g.slots.size(); ++s) {
      const Slot& slot = g.slots[s];
      const size_t i = size_t(slot.member);
      const MeshRenderer& r = *members_[i];
      const Material& m = r.partMaterial(size_t(slot.part));
      // A picture that did not decode draws the colour alone, as a single part does.
      const int unit = slot.unit >= 0 && c.textures[size_t(slot.unit)] ? slot.unit : -1;
      c.color[s] = m.color;
      c.uv[s] = vec4(m.textureOffset, m.textureScale);
      // The last number packs two things: lit adds 1, and the picture's unit plus one adds twice
      // its value. Lit with unit 1 gives 5; unlit without a picture gives 0.
      c.look[s] = vec4(m.emissive, (m.lit ? 1.0f : 0.0f) + 2.0f * float(unit + 1));
    }
    for (size_t k = 0; k < g.matrices.size(); ++k) {
      const Source& from = g.matrices[k];
      const size_t i = size_t(from.member);
      const MeshRenderer& r = *members_[i];
      c.casts[k] = memberShown_[i] && r.castShadows;
      castsShadow_ = castsShadow_ || c.casts[k];
      // A hidden member's vertices are still in the merged mesh, so its matrix collapses them. It
      // adds nothing to the bounds either.
      if (!memberShown_[i]) {
        c.model[k] = hiddenMatrix();
        continue;
      }
      const mat4& w = from.joint < 0 ? memberMatrix_[i] : jointMatrix_[firstJoint_[i] + size_t(from.joint)];
      c.model[k] = w;
      // The sphere round what this matrix moves: a rigid part's mesh, or the joint's reach.
      vec3 centre;
      float radius;
      if (from.joint < 0) {
        vec3 mlo(INFINITY), mhi(-INFINITY);
        for (const MeshRenderer::Part& part : r.parts)
          if (part.mesh) mlo = glm::min(mlo, part.mesh->boundsMin()), mhi = glm::max(mhi, part.mesh->boundsMax());
        if (mlo.x > mhi.x) continue;
        centre = (mlo + mhi) * 0.5f;
        radius = glm::length(mhi - mlo) * 0.5f;
      } else {
        // A joint without a known reach, or one that moves no vertices, must not widen the bounds.
        if (!r.skin.reach || size_t(from.joint) >= r.skin.reach->size()) continue;
        const vec4 reach = (*r.skin.reach)[size_t(from.joint)];
        if (reach.w <= 0) continue;
        centre = vec3(reach);
        radius = reach.w;
      }
      const vec3 mid = vec3(w * vec4(centre, 1));
      // The longest axis, so the sphere still holds under uneven scaling.
      const float stretch = std::max({glm::length(vec3(w[0])), glm::length(vec3(w[1])), glm::length(vec3(w[2]))});
      lo = glm::min(lo, mid - vec3(radius * stretch));
      hi = glm::max(hi, mid + vec3(radius * stretch));
    }
  }
  // No sphere was added, so the bounds shrink to a point at this object instead of staying
  // infinite.
  if (lo.x > hi.x) lo = hi = vec3(transform().renderPosition());
  // The sphere round the box of all the spheres: a little too large, but one pass is enough.
  bounds_ = vec4((lo + hi) * 0.5f, glm::length(hi - lo) * 0.5f);
  return true;
}

}  // namespace crease
