#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace zek {

// An event loop's part of the access log: a line an answer,
//   zek-logo: CLIENT "METHOD TARGET VERSION" STATUS LENGTH
// (the request's words left out when it could not be read, bytes that would break the line
// or its quotes written as \xHH), gathered and written to the file in one write for the
// lines of a busy moment.
class AccessLog {
 public:
  explicit AccessLog(int file) : file_(file) {}
  ~AccessLog() { Flush(); }
  AccessLog(const AccessLog&) = delete;
  AccessLog& operator=(const AccessLog&) = delete;

  // Adds the line (written at once when enough have gathered): true when it is the first
  // since the last write, and the caller is to arrange a Flush once the work ready now is
  // done.
  bool Add(std::string_view client, std::string_view method, std::string_view target, std::string_view version,
           int status, size_t length);
  // Adds a line made before, whole but for the client's address: `tail` is what follows it.
  bool AddMade(std::string_view client, std::string_view tail);

  // The line's words after the client: ` "GET /logo.svg HTTP/1.1" 200 4242\n`.
  static void AppendTail(std::string& out, std::string_view method, std::string_view target, std::string_view version,
                         int status, size_t length);

  void Flush();

 private:
  bool Added();

  int file_;
  std::string lines_;
  bool due_ = false;
};

}  // namespace zek
