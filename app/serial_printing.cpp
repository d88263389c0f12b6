#include "app/serial_printing.h"

namespace zek {

void PrintFileToSerialPort(ProgramState&, Services&) {}

}  // namespace zek
