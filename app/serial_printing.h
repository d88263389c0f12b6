#pragma once
#include "app/program_state.h"
#include "platform/services.h"

namespace zek {

// Menu choice "2": copies a .PS file to a serial printer, then returns to the menu.
void PrintFileToSerialPort(ProgramState& state, Services& services);

}  // namespace zek
