#pragma once
// The front end's frame loop, on the controller's object: every frame it turns the back key
// into the shared back-key flag; every GUI pass it runs the current screen's handler, routes
// a back press that screen left alone, draws the exit confirmation over the main menu and
// the loading overlay over everything.
#include "platform/DumpSection.h"
#include "platform/World.h"

class UIManager : public crease::Component {
 public:
  bool store_popup_exit = false;  // the exit confirmation is open
  int backkeypresscount = 0;      // back presses on the main menu while it is open

  // Every frame, after input: a back press outside loading, help and settings raises the flag.
  void PreUpdate() override;
  // Every GUI pass, in the order the front end relies on.
  void OnGUI() override;
  void Awake() override;
  void OnDestroy() override;

  void PopUp_Exit();

 private:
  crease::DumpSection dump_;
  void routeBackKey();
};
