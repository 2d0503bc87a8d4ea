/*
 * Starts the desktop game through `RunProgram`. The lambda can answer success unconditionally,
 * because a failure leaves it as an exception.
 */
#include <cstdlib>

#include "host/desktop.h"
#include "host/system.h"

int main(int argc, char** argv) {
  using namespace mirvo;
  const Program game{.name = "mirvo",
                     .description = "Zelvane Mirvo, a match-3 game. The mouse is your finger and Escape goes back.",
                     .defaults = ThisComputer()};
  return RunProgram(game, {argv, argv + argc}, [](const Launch& launch) {
    RunOnDesktop(launch);
    return EXIT_SUCCESS;
  });
}
