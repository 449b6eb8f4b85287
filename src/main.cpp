#include "platform/App.h"
#include "scenes/Game.h"

int main(int argc, char** argv) {
  crease::App app;
  game::configure(app);
  return app.run(argc, argv);
}
