#pragma once
// NearPointScript: on a fielder's interception marker (tagged "NearPointToBall"). It records
// the parent the scene gave the marker, the fielder it belongs to, before the fielder takes
// it off him to mark where he runs. Its own volume does nothing.
#include "platform/Component.h"
#include "platform/World.h"

class NearPointScript : public crease::Component {
 public:
  void Awake() override;
  crease::Ref<crease::GameObject> parent;
};
