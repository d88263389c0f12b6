#include "interactive/serial_printing.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/directory_listing.h"
#include "base/failure.h"
#include "base/ignoring_case.h"
#include "printing/print_server.h"
#include "printing/serial_port.h"
#include "files/text_file.h"

namespace zek {

namespace {

bool EndsInPs(std::string_view name) {
  return name.size() >= 3 && EqualIgnoringCase(name.substr(name.size() - 3), ".PS");
}

// The file the user named, found ignoring the letter case when its exact name is
// missing and opened for reading, or FatalError saying why it cannot be.
std::unique_ptr<TextFileReader> OpenFileToPrint(const std::string& name) {
  const Result<std::string> found = FindFileIgnoringCase(name);
  if (!found) throw FatalError(found.Message());
  Result<std::unique_ptr<TextFileReader>> file = TextFileReader::Open(*found);
  if (!file) throw FatalError(file.Message());
  return std::move(file).Value();
}

// The next bytes of the file to print, or FatalError saying why they cannot be read.
size_t ReadOrFail(TextFileReader& file, char* buffer, size_t size) {
  const Result<size_t> got = file.Read(buffer, size);
  if (!got) throw FatalError(got.Message());
  return *got;
}

// Asks for the name of the file to print until it ends in ".PS" (in any case), sounding
// a tone for any other; empty when the user leaves.
std::string AskFileName(Services& services) {
  for (;;) {
    std::string name = services.InputText("ENTER NAME OF *.PS FILE TO PRINT");
    if (name.empty() || EndsInPs(name)) return name;
    services.Tone(50, 1);
  }
}

void ShowAndWait(Services& services, std::string_view message) {
  if (services.CursorColumn() != 1) services.PrintLine();
  services.PrintLine(message);
  services.PrintLine("Hit any key to return to the menu");
  services.DiscardKeys();
  services.WaitKey();
}

const char* const kNoPrintServer = "No print server answers; COM1 and COM2 still work";

// The computer's printer that "P" prints on: the one ZEK_LOGO_PRINTER names, else the
// default destination, else the print server's first printer; empty when there is no
// print server, it has no printer, or none by the name asked for.
std::string FindComputerPrinter() {
  const std::unique_ptr<PrintServer> server = PrintServer::Connect();
  if (!server) return {};
  const std::vector<std::string>& printers = server->Printers();
  if (printers.empty()) return {};
  const char* setting = std::getenv("ZEK_LOGO_PRINTER");
  const std::string wanted = setting && *setting ? setting : server->DefaultPrinter();
  if (wanted.empty()) return printers.front();
  for (const std::string& printer : printers)
    if (EqualIgnoringCase(printer, wanted)) return printer;
  return {};
}

// The answer to the port question: a port number rounded down, or "P" for the
// computer's printer when that answer is offered; otherwise "P" is a word like any other.
struct PortAnswer {
  bool computerPrinter = false;
  float port = 0;
};

PortAnswer AskPort(Services& services, bool offersComputerPrinter) {
  for (;;) {
    const std::string answer = services.InputText("WHICH COM PORT? DEFAULT=COM1: ENTER 1 OR 2 (Enter only to exit)");
    if (offersComputerPrinter && answer.size() == 1 && std::toupper(static_cast<unsigned char>(answer[0])) == 'P')
      return {true, 0};
    float port = 0;
    if (ParseNumber(answer, port)) return {false, std::floor(port)};
    services.PrintLine("Redo from start");
  }
}

// Sends the file unchanged, as one PostScript job, to the computer's printer.
void PrintOnComputerPrinter(Services& services, const std::string& printer) {
  const std::string name = AskFileName(services);
  if (name.empty()) return;
  const std::unique_ptr<TextFileReader> file = OpenFileToPrint(name);
  std::string buffer(64 * 1024, '\0');
  size_t got = ReadOrFail(*file, buffer.data(), buffer.size());
  // Anything else would come out as pages of its text, or not at all.
  const std::string& path = file->Path();
  if (got < 2 || buffer.compare(0, 2, "%!") != 0) throw FatalError(path + " is not PostScript: it does not begin with %!");

  const std::unique_ptr<PrintServer> server = PrintServer::Connect();
  if (!server) throw FatalError(kNoPrintServer);
  const std::unique_ptr<PrintJob> job =
      server->StartJob(printer, path.substr(path.rfind('/') + 1), "application/postscript");
  for (; got > 0; got = ReadOrFail(*file, buffer.data(), buffer.size())) job->Write({buffer.data(), got});
  const int number = job->Finish();
  ShowAndWait(services, path + " went to the printer " + printer + " as job " + std::to_string(number));
}

// Sends the chosen file, or throws FatalError for whatever stops it. The port or the
// print job and the file are closed on every way out by their owners.
void RunSerialPrinting(Services& services) {
  const Result<std::vector<std::string>> listing = ListDirectory("*.PS");
  if (!listing) throw FatalError(listing.Message());
  for (const std::string& line : *listing) services.PrintLine(line);

  const std::string computerPrinter = FindComputerPrinter();
  if (!computerPrinter.empty()) services.PrintLine("Or enter P to print on the computer's printer " + computerPrinter);
  const PortAnswer answer = AskPort(services, !computerPrinter.empty());
  if (answer.computerPrinter) {
    PrintOnComputerPrinter(services, computerPrinter);
    return;
  }
  float port = answer.port;
  if (port == 0) return;
  if (port < 1 || port > 2) port = 1;
  const std::unique_ptr<SerialPort> serial = SerialPort::Open(port == 2 ? 2 : 1, SerialWriteTimeoutMs());

  const std::string name = AskFileName(services);
  if (name.empty()) return;
  const std::unique_ptr<TextFileReader> file = OpenFileToPrint(name);
  // The port is emptied at its first byte when it is a file; printing a file to itself
  // would empty it and send nothing.
  if (serial->IsFile(file->Identity()))
    throw FatalError("Cannot print " + file->Path() + " to " + serial->Name() + ": the port is that very file");
  // Each line goes out with a carriage return alone: the printer is sent no line feeds.
  std::string line;
  for (;;) {
    const Result<bool> read = file->ReadLine(line);
    if (!read) throw FatalError(read.Message());
    if (!*read) break;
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
    ShowAndWait(services, failure.what());
  }
}

}  // namespace zek
