#include "interactive/serial_printing.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/directory_listing.h"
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
// missing and opened for reading, or the fault saying why it cannot be.
Result<std::unique_ptr<TextFileReader>> OpenFileToPrint(const std::string& name) {
  const Result<std::string> found = FindFileIgnoringCase(name);
  if (!found) return found.Failure();
  return TextFileReader::Open(*found);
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
Result<void> PrintOnComputerPrinter(Services& services, const std::string& printer) {
  const std::string name = AskFileName(services);
  if (name.empty()) return {};
  const Result<std::unique_ptr<TextFileReader>> file = OpenFileToPrint(name);
  if (!file) return file.Failure();
  std::string buffer(64 * 1024, '\0');
  Result<size_t> got = (*file)->Read(buffer.data(), buffer.size());
  if (!got) return got.Failure();
  // Anything else would come out as pages of its text, or not at all.
  const std::string& path = (*file)->Path();
  if (*got < 2 || buffer.compare(0, 2, "%!") != 0) return Fault{path + " is not PostScript: it does not begin with %!"};

  const std::unique_ptr<PrintServer> server = PrintServer::Connect();
  if (!server) return Fault{kNoPrintServer};
  const Result<std::unique_ptr<PrintJob>> job =
      server->StartJob(printer, path.substr(path.rfind('/') + 1), "application/postscript");
  if (!job) return job.Failure();
  while (*got > 0) {
    if (Result<void> sent = (*job)->Write({buffer.data(), *got}); !sent) return sent;
    got = (*file)->Read(buffer.data(), buffer.size());
    if (!got) return got.Failure();
  }
  const Result<int> number = (*job)->Finish();
  if (!number) return number.Failure();
  ShowAndWait(services, path + " went to the printer " + printer + " as job " + std::to_string(*number));
  return {};
}

// Sends the chosen file, or gives the fault that stops it. The port or the print job and
// the file are closed on every way out by their owners.
Result<void> RunSerialPrinting(Services& services) {
  const Result<std::vector<std::string>> listing = ListDirectory("*.PS");
  if (!listing) return listing.Failure();
  for (const std::string& line : *listing) services.PrintLine(line);

  const std::string computerPrinter = FindComputerPrinter();
  if (!computerPrinter.empty()) services.PrintLine("Or enter P to print on the computer's printer " + computerPrinter);
  const PortAnswer answer = AskPort(services, !computerPrinter.empty());
  if (answer.computerPrinter) return PrintOnComputerPrinter(services, computerPrinter);
  float port = answer.port;
  if (port == 0) return {};
  if (port < 1 || port > 2) port = 1;
  const Result<std::unique_ptr<SerialPort>> serial = SerialPort::Open(port == 2 ? 2 : 1, SerialWriteTimeoutMs());
  if (!serial) return serial.Failure();

  const std::string name = AskFileName(services);
  if (name.empty()) return {};
  const Result<std::unique_ptr<TextFileReader>> file = OpenFileToPrint(name);
  if (!file) return file.Failure();
  // The port is emptied at its first byte when it is a file; printing a file to itself
  // would empty it and send nothing.
  if ((*serial)->IsFile((*file)->Identity()))
    return Fault{"Cannot print " + (*file)->Path() + " to " + (*serial)->Name() + ": the port is that very file"};
  // Each line goes out with a carriage return alone: the printer is sent no line feeds.
  std::string line;
  for (;;) {
    const Result<bool> read = (*file)->ReadLine(line);
    if (!read) return read.Failure();
    if (!*read) return {};
    line += '\r';
    if (Result<void> sent = (*serial)->Write(line); !sent) return sent;
  }
}

}  // namespace

void PrintFileToSerialPort(Services& services) {
  services.Clear();
  services.PrintLine("You must have a file ending in .PS below and a printer connected by serial cable");
  // A mistyped name or an unplugged cable must not cost the user the session: the
  // failure is shown and the menu comes back.
  if (const Result<void> printed = RunSerialPrinting(services); !printed) ShowAndWait(services, printed.Message());
}

}  // namespace zek
