#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace zek {

class PrintJob;

// The computer's print server, found as its client is set up: CUPS_SERVER (a host, a
// host:port or the path of a local socket), the client configuration files, else the
// local server. No wait on it lasts longer than TimeoutMs: a server that does not answer
// in that time counts as none. The server is never asked for a password.
class PrintServer {
 public:
  static constexpr int TimeoutMs = 3000;

  // Connects and reads the server's printers; nullptr when no print server answers.
  static std::unique_ptr<PrintServer> Connect();
  ~PrintServer();
  PrintServer(const PrintServer&) = delete;
  PrintServer& operator=(const PrintServer&) = delete;

  // The names of the printers and classes of printers, as the server spells them.
  const std::vector<std::string>& Printers() const { return printers_; }
  // The user's default destination (LPDEST or PRINTER, else the user's or the
  // computer's lpoptions, else the server's default), without an instance; empty when
  // there is none.
  const std::string& DefaultPrinter() const { return default_; }

  // Begins a job of one document of the given MIME type on `printer`; the fault when the
  // printer refuses it. `title` names the job and its document.
  Result<std::unique_ptr<PrintJob>> StartJob(const std::string& printer, const std::string& title,
                                             const std::string& format);

 private:
  friend class PrintJob;
  struct Connection;
  explicit PrintServer(std::unique_ptr<Connection> connection);

  std::unique_ptr<Connection> connection_;
  std::vector<std::string> printers_;
  std::string default_;
};

// A job whose document is being sent. Every failure is a fault naming the printer and
// the server's reason. Destroyed before Finish, the job is cancelled, so
// that nothing half sent is printed.
class PrintJob {
 public:
  ~PrintJob();
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  // Sends the next bytes of the document as they are.
  Result<void> Write(std::string_view bytes);
  // Ends the document, and with it the job; the job's number.
  Result<int> Finish();
  const std::string& Printer() const { return printer_; }

 private:
  friend class PrintServer;
  PrintJob(PrintServer& server, std::string printer, int id) : server_(server), printer_(std::move(printer)), id_(id) {}
  // Why the server stopped the job.
  Fault Refused() const;

  PrintServer& server_;
  std::string printer_;
  int id_;
  bool finished_ = false;
};

}  // namespace zek
