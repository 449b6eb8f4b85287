/*
 * Records the marker's parent object at Awake; without a parent, the reference is left untouched.
 */
#include "bowling/NearPointScript.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"

void NearPointScript::Awake() {
  if (crease::Transform* p = transform().parent()) parent = &p->gameObject();
}
