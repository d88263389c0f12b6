#include "app/serial_printing.h"

#include <cctype>
#include <cmath>
#include <memory>
#include <string>

#include "platform/directory_listing.h"
#include "platform/failure.h"
#include "platform/serial_port.h"
#include "platform/text_file.h"

namespace zek {

namespace {

bool EndsInPs(const std::string& name) {
  std::string last = name.size() > 3 ? name.substr(name.size() - 3) : name;
  for (char& c : last) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return last == ".PS";
}

// Sends the chosen file, or throws FatalError for whatever stops it. The port and the
// file are closed on every way out by their owners.
void RunSerialPrinting(Services& services) {
  for (const std::string& line : ListDirectory("*.PS")) services.PrintLine(line);

  float port = std::floor(services.InputNumber("WHICH COM PORT? DEFAULT=COM1: ENTER 1 OR 2 (Enter only to exit)"));
  if (port == 0) return;
  if (port < 1 || port > 2) port = 1;
  const std::unique_ptr<SerialPort> serial = SerialPort::Open(port == 2 ? 2 : 1, SerialWriteTimeoutMs());

  std::string name;
  for (;;) {
    name = services.InputText("ENTER NAME OF *.PS FILE TO PRINT");
    if (name.empty()) return;
    if (EndsInPs(name)) break;
    services.Tone(50, 1);
  }
  const std::unique_ptr<TextFileReader> file = TextFileReader::Open(FindFileIgnoringCase(name));
  // The port is emptied at its first byte when it is a file; printing a file to itself
  // would empty it and send nothing.
  if (serial->IsFile(file->Identity()))
    throw FatalError("Cannot print " + file->Path() + " to " + serial->Name() + ": the port is that very file");
  // Each line goes out with a carriage return alone: the printer is sent no line feeds.
  std::string line;
  while (file->ReadLine(line)) {
    line += '\r';
    serial->Write(line);
  }
}

}  // namespace

void PrintFileToSerialPort(Services& services) {
  services.Clear();
  services.PrintLine("You must have a file ending in .PS below and a printer connected by serial cable");
  try {
    RunSerialPrinting(services);
  } catch (const FatalError& failure) {
    // A mistyped name or an unplugged cable must not cost the user the session: the
    // failure is shown and the menu comes back.
    if (services.CursorColumn() != 1) services.PrintLine();
    services.PrintLine(failure.what());
    services.PrintLine("Hit any key to return to the menu");
    services.DiscardKeys();
    services.WaitKey();
  }
}

}  // namespace zek
