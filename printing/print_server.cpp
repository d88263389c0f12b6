#include "printing/print_server.h"

#include <cups/cups.h>

#include <cerrno>

#include "base/broken_pipe.h"
#include "base/loaded_library.h"

namespace zek {

namespace {

// libcups is loaded when a print server is first wanted, not with the program: its
// loading, and that of the libraries it needs, would cost every run more than its work.
// These are all the functions of it that the program calls.
#define ZEK_CUPS_FUNCTIONS(X) X(cupsSetPasswordCB2) X(httpConnect2) X(cupsServer) X(ippPort) \
   X(cupsEncryption) X(httpSetTimeout) X(ippNewRequest) X(ippAddString) X(cupsDoRequest) X(cupsLastError) \
   X(ippDelete) X(ippFindAttribute) X(ippFindNextAttribute) X(ippGetString) X(cupsGetNamedDest) \
   X(cupsFreeDests) X(cupsCreateJob) X(cupsStartDocument) X(cupsCancelJob2) X(httpClose) X(httpError) \
   X(cupsLastErrorString) X(cupsWriteRequestData) X(cupsFinishDocument)

struct CupsLibrary {
  ZEK_CUPS_FUNCTIONS(ZEK_LIBRARY_POINTER)
};

// The library's functions, or null when it cannot be loaded; loaded once, and kept.
const CupsLibrary* LoadedCups() {
  return LoadedLibrary<CupsLibrary>("libcups.so.2", [](void* library, CupsLibrary& functions) {
    return true ZEK_CUPS_FUNCTIONS(ZEK_LIBRARY_FIND);
  });
}

// The library once PrintServer::Connect has found it.
const CupsLibrary& Cups() { return *LoadedCups(); }

}  // namespace

struct PrintServer::Connection {
  explicit Connection(http_t* connection) : http(connection) {}
  ~Connection() { Cups().httpClose(http); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  http_t* http;
};

namespace {

// Called when a wait on the server has gone TimeoutMs without progress: the wait fails.
int GiveUp(http_t*, void*) { return 0; }

// A server that asks who the user is gets no answer, rather than a password prompt that
// would write over the screen and wait on the terminal.
const char* NoPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

// A connection whose every wait is bounded, or nullptr when no server can be reached.
http_t* OpenConnection() {
  Cups().cupsSetPasswordCB2(NoPassword, nullptr);
  http_t* http = Cups().httpConnect2(Cups().cupsServer(), Cups().ippPort(), nullptr, AF_UNSPEC, Cups().cupsEncryption(), 1,
                              PrintServer::TimeoutMs, nullptr);
  if (http) Cups().httpSetTimeout(http, PrintServer::TimeoutMs / 1000.0, GiveUp, nullptr);
  return http;
}

// The names of the server's printers and classes; false when the server does not answer.
bool ReadPrinters(http_t* http, std::vector<std::string>& names) {
  ipp_t* request = Cups().ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
  Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
  ipp_t* response = Cups().cupsDoRequest(http, request, "/");
  // A server without printers answers "not found".
  if (Cups().cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) {
    Cups().ippDelete(response);
    return true;
  }
  if (!response || Cups().cupsLastError() > IPP_STATUS_OK_CONFLICTING) {
    Cups().ippDelete(response);
    return false;
  }
  for (ipp_attribute_t* name = Cups().ippFindAttribute(response, "printer-name", IPP_TAG_NAME); name;
       name = Cups().ippFindNextAttribute(response, "printer-name", IPP_TAG_NAME))
    names.emplace_back(Cups().ippGetString(name, 0, nullptr));
  Cups().ippDelete(response);
  return true;
}

}  // namespace

PrintServer::PrintServer(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}
PrintServer::~PrintServer() = default;

std::unique_ptr<PrintServer> PrintServer::Connect() {
  // Without the library, no print server can answer.
  if (!LoadedCups()) return nullptr;
  const BrokenPipeIgnored brokenPipeIgnored;
  http_t* http = OpenConnection();
  if (!http) return nullptr;
  std::unique_ptr<PrintServer> server(new PrintServer(std::make_unique<Connection>(http)));
  if (!ReadPrinters(http, server->printers_)) return nullptr;
  if (cups_dest_t* destination = Cups().cupsGetNamedDest(http, nullptr, nullptr)) {
    server->default_ = destination->name;
    Cups().cupsFreeDests(1, destination);
  }
  return server;
}

Result<std::unique_ptr<PrintJob>> PrintServer::StartJob(const std::string& printer, const std::string& title,
                                                        const std::string& format) {
  const BrokenPipeIgnored brokenPipeIgnored;
  http_t* http = connection_->http;
  const int id = Cups().cupsCreateJob(http, printer.c_str(), title.c_str(), 0, nullptr);
  std::unique_ptr<PrintJob> job(new PrintJob(*this, printer, id));
  if (id == 0) return job->Refused();
  if (Cups().cupsStartDocument(http, printer.c_str(), id, title.c_str(), format.c_str(), 1) != HTTP_STATUS_CONTINUE)
    return job->Refused();
  return job;
}

PrintJob::~PrintJob() {
  if (finished_ || id_ == 0) return;
  // The job's own connection is in the middle of a document, or broken; the job is
  // cancelled over a new one.
  const BrokenPipeIgnored brokenPipeIgnored;
  if (http_t* http = OpenConnection()) {
    Cups().cupsCancelJob2(http, printer_.c_str(), id_, 0);
    Cups().httpClose(http);
  }
}

Fault PrintJob::Refused() const {
  const int error = Cups().httpError(server_.connection_->http);
  if (error == ETIMEDOUT || error == EAGAIN || error == EWOULDBLOCK)
    return Fault{"The print server stopped answering while " + printer_ + " took the job"};
  return Fault{"The printer " + printer_ + " refused the job: " + Cups().cupsLastErrorString()};
}

Result<void> PrintJob::Write(std::string_view bytes) {
  const BrokenPipeIgnored brokenPipeIgnored;
  if (Cups().cupsWriteRequestData(server_.connection_->http, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE)
    return Refused();
  return {};
}

Result<int> PrintJob::Finish() {
  const BrokenPipeIgnored brokenPipeIgnored;
  if (Cups().cupsFinishDocument(server_.connection_->http, printer_.c_str()) > IPP_STATUS_OK_CONFLICTING)
    return Refused();
  finished_ = true;
  return id_;
}

}  // namespace zek
