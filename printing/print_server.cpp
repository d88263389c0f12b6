#include "printing/print_server.h"

#include <cups/cups.h>

#include <cerrno>

#include "base/broken_pipe.h"
#include "base/failure.h"

namespace zek {

struct PrintServer::Connection {
  explicit Connection(http_t* connection) : http(connection) {}
  ~Connection() { httpClose(http); }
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
  cupsSetPasswordCB2(NoPassword, nullptr);
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              PrintServer::TimeoutMs, nullptr);
  if (http) httpSetTimeout(http, PrintServer::TimeoutMs / 1000.0, GiveUp, nullptr);
  return http;
}

// The names of the server's printers and classes; false when the server does not answer.
bool ReadPrinters(http_t* http, std::vector<std::string>& names) {
  ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
  ipp_t* response = cupsDoRequest(http, request, "/");
  // A server without printers answers "not found".
  if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) {
    ippDelete(response);
    return true;
  }
  if (!response || cupsLastError() > IPP_STATUS_OK_CONFLICTING) {
    ippDelete(response);
    return false;
  }
  for (ipp_attribute_t* name = ippFindAttribute(response, "printer-name", IPP_TAG_NAME); name;
       name = ippFindNextAttribute(response, "printer-name", IPP_TAG_NAME))
    names.emplace_back(ippGetString(name, 0, nullptr));
  ippDelete(response);
  return true;
}

}  // namespace

PrintServer::PrintServer(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}
PrintServer::~PrintServer() = default;

std::unique_ptr<PrintServer> PrintServer::Connect() {
  const BrokenPipeIgnored brokenPipeIgnored;
  http_t* http = OpenConnection();
  if (!http) return nullptr;
  std::unique_ptr<PrintServer> server(new PrintServer(std::make_unique<Connection>(http)));
  if (!ReadPrinters(http, server->printers_)) return nullptr;
  if (cups_dest_t* destination = cupsGetNamedDest(http, nullptr, nullptr)) {
    server->default_ = destination->name;
    cupsFreeDests(1, destination);
  }
  return server;
}

std::unique_ptr<PrintJob> PrintServer::StartJob(const std::string& printer, const std::string& title,
                                                const std::string& format) {
  const BrokenPipeIgnored brokenPipeIgnored;
  http_t* http = connection_->http;
  const int id = cupsCreateJob(http, printer.c_str(), title.c_str(), 0, nullptr);
  std::unique_ptr<PrintJob> job(new PrintJob(*this, printer, id));
  if (id == 0) job->Refused();
  if (cupsStartDocument(http, printer.c_str(), id, title.c_str(), format.c_str(), 1) != HTTP_STATUS_CONTINUE)
    job->Refused();
  return job;
}

PrintJob::~PrintJob() {
  if (finished_ || id_ == 0) return;
  // The job's own connection is in the middle of a document, or broken; the job is
  // cancelled over a new one.
  const BrokenPipeIgnored brokenPipeIgnored;
  if (http_t* http = OpenConnection()) {
    cupsCancelJob2(http, printer_.c_str(), id_, 0);
    httpClose(http);
  }
}

void PrintJob::Refused() {
  const int error = httpError(server_.connection_->http);
  if (error == ETIMEDOUT || error == EAGAIN || error == EWOULDBLOCK)
    throw FatalError("The print server stopped answering while " + printer_ + " took the job");
  throw FatalError("The printer " + printer_ + " refused the job: " + cupsLastErrorString());
}

void PrintJob::Write(std::string_view bytes) {
  const BrokenPipeIgnored brokenPipeIgnored;
  if (cupsWriteRequestData(server_.connection_->http, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE) Refused();
}

int PrintJob::Finish() {
  const BrokenPipeIgnored brokenPipeIgnored;
  if (cupsFinishDocument(server_.connection_->http, printer_.c_str()) > IPP_STATUS_OK_CONFLICTING) Refused();
  finished_ = true;
  return id_;
}

}  // namespace zek
