/*
 * Merges the meshes of the renderers under one object into a few indexed runs and works out each
 * frame's uniforms for them. collect gathers the members, and prepare, run once a frame after it,
 * checks that the current build still fits, falls back to a kept spare or makes a new one, then
 * fills calls_, bounds_ and castsShadow_ for the draw. Slots refer to members by index and not by
 * pointer, so the order and length of members_ must hold still between two collects.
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

constexpr size_t kSpareBuilds = 2;

}  // namespace

const mat4& MergedRenderer::hiddenMatrix() {
  static const mat4 m = [] {
    mat4 z(0);
    // W stays 1, so a hidden vertex lands on the origin as a proper point and not on (0, 0, 0, 0).
    z[3][3] = 1;
    return z;
  }();
  return m;
}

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
  preparedFrame_ = ~uint64_t(0);
}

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
    // Pushed last to first, so the stack pops siblings in their own order and the members follow
    // the tree from the top down.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
  }
  memberMatrix_.assign(members_.size(), mat4(1));
  memberShown_.assign(members_.size(), 0);
  build_ = {};
  spare_.clear();
  stale_ = true;
}

void MergedRenderer::forget(MeshRenderer& r) {
  // The entry is emptied, not erased, as erasing would shift the indexes that the slots and the
  // per-member arrays use; joins turns a null member down.
  for (MeshRenderer*& m : members_)
    if (m == &r) m = nullptr;
  r.mergedBy_ = nullptr;
  r.joined_ = false;
  stale_ = true;
}

bool MergedRenderer::joins(const MeshRenderer* r) const {
  if (!r || r->destroyPending() || r->gameObject().layer() != gameObject().layer()) return false;
  bool any = false;
  // One blended part keeps the whole renderer out; parts with no mesh are passed over, but at
  // least one mesh is needed.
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
    // firstMesh has one entry more than there are members, so the last range has an end too:
    // members with 3 and 2 parts give {0, 3, 5}, and the second one's count is 5 - 3 = 2.
    const uint32_t first = b.firstMesh[i], count = b.firstMesh[i + 1] - first;
    if (r->parts.size() != count) return false;
    for (uint32_t k = 0; k < count; ++k)
      if (r->parts[k].mesh.get() != b.meshes[first + k]) return false;
  }
  // Each slot's member is known to join by now, so it is not null. Pictures are compared with the
  // unit's owner and not with a stored one: a new picture on all the sharers passes, while a
  // change on only some of them fails.
  for (const Group& g : b.groups)
    for (const Slot& s : g.slots) {
      const Material& m = members_[size_t(s.member)]->partMaterial(size_t(s.part));
      if (m.doubleSided != g.doubleSided) return false;
      const Texture* want = nullptr;
      if (s.unit >= 0) {
        const Slot& owner = g.slots[size_t(g.unitSlot[size_t(s.unit)])];
        want = members_[size_t(owner.member)]->partMaterial(size_t(owner.part)).texture.get();
        if (!want) return false;
      }
      if (m.texture.get() != want) return false;
    }
  return true;
}

MergedRenderer::Build MergedRenderer::make() const {
  Build b;
  b.joined.assign(members_.size(), 0);
  b.firstMesh.assign(members_.size() + 1, 0);
  for (size_t i = 0; i < members_.size(); ++i) {
    b.firstMesh[i] = uint32_t(b.meshes.size());
    if (!joins(members_[i])) continue;
    b.joined[i] = 1;
    const MeshRenderer& r = *members_[i];
    for (size_t k = 0; k < r.parts.size(); ++k) {
      b.meshes.push_back(r.parts[k].mesh.get());
      if (!r.parts[k].mesh) continue;
      const Material& m = r.partMaterial(k);
      const Texture* tex = m.texture.get();
      // The first call with room for the part: its culling, a free slot, its picture or a free unit.
      Group* into = nullptr;
      int unit = -1;
      for (Group& g : b.groups) {
        // With 30 single-sided parts that share one picture, the first call takes 24 and the other
        // 6 go to a second.
        if (g.doubleSided != m.doubleSided || g.slots.size() >= size_t(kMaxSlots)) continue;
        unit = -1;
        if (tex) {
          for (int u = 0; u < g.units; ++u) {
            const Slot& owner = g.slots[size_t(g.unitSlot[size_t(u)])];
            if (members_[size_t(owner.member)]->partMaterial(size_t(owner.part)).texture.get() == tex) unit = u;
          }
          if (unit < 0 && g.units >= kMaxTextures) continue;
        }
        into = &g;
        break;
      }
      if (!into) {
        b.groups.emplace_back();
        into = &b.groups.back();
        into->doubleSided = m.doubleSided;
        unit = -1;
      }
      if (tex && unit < 0) {
        // The part pushed just below becomes the unit's owner, so the slot count before the push
        // is its index.
        unit = into->units++;
        into->unitSlot[size_t(unit)] = int(into->slots.size());
      }
      into->slots.push_back({int(i), int(k), unit});
    }
  }
  b.firstMesh[members_.size()] = uint32_t(b.meshes.size());

  // The vertices call by call, each call's indices one run.
  Primitive p;
  std::vector<float> slots;
  for (Group& g : b.groups) {
    g.firstIndex = uint32_t(p.indices.size());
    for (size_t s = 0; s < g.slots.size(); ++s) {
      const Slot& slot = g.slots[s];
      const Primitive& d = members_[size_t(slot.member)]->parts[size_t(slot.part)].mesh->data();
      const uint32_t base = uint32_t(p.positions.size());
      p.positions.insert(p.positions.end(), d.positions.begin(), d.positions.end());
      p.normals.insert(p.normals.end(), d.normals.begin(), d.normals.end());
      p.uvs.insert(p.uvs.end(), d.uvs.begin(), d.uvs.end());
      p.colors.insert(p.colors.end(), d.colors.begin(), d.colors.end());
      // Slot numbers start again at 0 in each call, since they index that call's uniform arrays.
      slots.insert(slots.end(), d.positions.size(), float(s));
      for (uint32_t i : d.indices) p.indices.push_back(base + i);
    }
    g.indexCount = uint32_t(p.indices.size()) - g.firstIndex;
  }
  b.mesh = Mesh::merged(std::move(p), std::move(slots));
  // No mesh came of it, whether nothing joined or the vertex data was incomplete; with no groups,
  // adopt leaves each joined_ false and prepare returns false.
  if (!b.mesh) b.groups.clear();
  return b;
}

void MergedRenderer::adopt(Build b) {
  if (build_.mesh || !build_.groups.empty()) {
    spare_.insert(spare_.begin(), std::move(build_));
    if (spare_.size() > kSpareBuilds) spare_.pop_back();
  }
  build_ = std::move(b);
  for (size_t i = 0; i < members_.size(); ++i)
    if (members_[i]) members_[i]->joined_ = build_.joined[i] && !build_.groups.empty();
  calls_.resize(build_.groups.size());
}

bool MergedRenderer::prepare(uint64_t frame) {
  if (stale_ || !fits(build_)) {
    stale_ = false;
    auto it = std::find_if(spare_.begin(), spare_.end(), [&](const Build& b) { return fits(b); });
    if (it != spare_.end()) {
      // Taken out of spare_ before adopt, which inserts there and would leave the iterator
      // invalid.
      Build b = std::move(*it);
      spare_.erase(it);
      adopt(std::move(b));
    } else {
      ++builds_;
      adopt(make());
    }
  }
  // Set even when nothing is to be drawn, so prepared tells that the frame was handled and the
  // return value tells whether to draw.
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
  }
  // Past here at least one shown member has joined and so owns a slot, which makes lo and hi
  // finite.
  if (!anyShown) return false;

  vec3 lo(INFINITY), hi(-INFINITY);
  castsShadow_ = false;
  for (size_t gi = 0; gi < build_.groups.size(); ++gi) {
    const Group& g = build_.groups[gi];
    Call& c = calls_[gi];
    c.doubleSided = g.doubleSided;
    c.slots = int(g.slots.size());
    c.firstIndex = g.firstIndex;
    c.indexCount = g.indexCount;
    for (int u = 0; u < kMaxTextures; ++u) {
      // Calls are reused from frame to frame, so units this group leaves unused are cleared of
      // earlier names.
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
      // A lit slot on unit 0 gives 1 + 2 * 1 = 3, an unlit one with no picture 0.
      c.look[s] = vec4(m.emissive, (m.lit ? 1.0f : 0.0f) + 2.0f * float(unit + 1));
      c.casts[s] = memberShown_[i] && r.castShadows;
      castsShadow_ = castsShadow_ || c.casts[s];
      if (!memberShown_[i]) {
        // A hidden slot keeps its place in the arrays, because the vertices hold its number, but
        // adds nothing to the bounds.
        c.model[s] = hiddenMatrix();
        continue;
      }
      const mat4& w = memberMatrix_[i];
      c.model[s] = w;
      const Mesh& mesh = *r.parts[size_t(slot.part)].mesh;
      const vec3 mid = vec3(w * vec4((mesh.boundsMin() + mesh.boundsMax()) * 0.5f, 1));
      const float stretch = std::max({glm::length(vec3(w[0])), glm::length(vec3(w[1])), glm::length(vec3(w[2]))});
      // Half the box's diagonal times the longest axis, so the sphere holds the box however it is
      // turned or unevenly scaled.
      const float radius = glm::length(mesh.boundsMax() - mesh.boundsMin()) * 0.5f * stretch;
      lo = glm::min(lo, mid - vec3(radius));
      hi = glm::max(hi, mid + vec3(radius));
    }
  }
  bounds_ = vec4((lo + hi) * 0.5f, glm::length(hi - lo) * 0.5f);
  return true;
}

}  // namespace crease
