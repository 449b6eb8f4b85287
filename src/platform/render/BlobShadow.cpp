/*
 * Keeps enabled blob shadows in a registry; the destructor takes them out as well.
 */
#include "platform/render/BlobShadow.h"

#include "platform/render/Registry.h"

namespace crease {
BlobShadow::~BlobShadow() { Registry<BlobShadow>::remove(this); }
void BlobShadow::OnEnable() { Registry<BlobShadow>::add(this); }
void BlobShadow::OnDisable() { Registry<BlobShadow>::remove(this); }
}  // namespace crease
