#pragma once
// The owned power-ups, as the two lists of buttons the match offers. Lives on the
// front-end controller's object, so the menu and the match scene reach the same one.
#include <vector>

#include "frontend/StoreCatalogue.h"
#include "platform/World.h"

class Store : public crease::Component {
 public:
  using STORE = storecat::STORE;
  static Store* SharedInstance() { return crease::SharedInstance<Store>::get(); }

  // Start: builds both lists from the ownership keys, in STORE order.
  void Start() override;

  // The key of the power-up is 1. An id outside the catalogue is never owned (logged).
  bool isUnLock(int storeId) const;
  // Buys it: nothing when owned; the insufficient-coins popup when the stored balance is
  // short; else the success popup, key 1, the price off the balance, and the id added to
  // its list (the walkover never joins a list).
  void UnLock(int storeId);
  // Used up: key 0, and out of its list.
  void Lock(int storeId);

  std::vector<STORE> StoreBattingUnLockList;  // owned SPRING_BAT .. BAT_MAD_UMPIRE
  std::vector<STORE> StoreBowlingUnLockList;  // owned FIRE_BALL .. BALL_MAD_UMPIRE

 private:
  void addToList(STORE id);
};
