#pragma once
#include "console/services.h"

namespace zek {

// Menu choice "2": copies a .PS file to a serial printer, then returns to the menu.
void PrintFileToSerialPort(Services& services);

}  // namespace zek
