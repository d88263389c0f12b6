/*
 * Gathers log lines in memory and writes them out in batches. Add and AddMade each append a line
 * to the same buffer and end in Added, which either flushes a large buffer itself or tells the
 * caller, once a batch, to arrange a Flush. Flush empties the buffer and arms that signal again.
 */
#include "serve/access_log.h"

#include <unistd.h>

#include <charconv>

namespace zek {

namespace {

// Lines gathered beyond this many bytes are written at once.
constexpr size_t kGathered = 16384;

void AppendPrintable(std::string& out, std::string_view text) {
  constexpr char kHex[] = "0123456789abcdef";
  // Unsigned, so that c >> 4 stays an index from 0 to 15; a newline (0x0a) comes out as \x0a.
  for (const unsigned char c : text) {
    if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') {
      const char escape[4] = {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
      out.append(escape, 4);
    } else {
      out += static_cast<char>(c);
    }
  }
}

void AppendNumber(std::string& out, size_t number) {
  // Room enough for the 20 digits of the largest 64-bit number.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  out.append(digits, end);
}

}  // namespace

void AccessLog::AppendTail(std::string& out, std::string_view method, std::string_view target,
                           std::string_view version, int status, size_t length) {
  out += " \"";
  AppendPrintable(out, method);
  if (!target.empty()) {
    out += ' ';
    AppendPrintable(out, target);
    out += ' ';
    AppendPrintable(out, version);
  }
  out += "\" ";
  AppendNumber(out, static_cast<size_t>(status));
  out += ' ';
  AppendNumber(out, length);
  out += '\n';
}

bool AccessLog::Add(std::string_view client, std::string_view method, std::string_view target,
                    std::string_view version, int status, size_t length) {
  lines_ += "zek-logo: ";
  lines_ += client;
  AppendTail(lines_, method, target, version, status, length);
  return Added();
}

bool AccessLog::AddMade(std::string_view client, std::string_view tail) {
  lines_ += "zek-logo: ";
  lines_ += client;
  lines_ += tail;
  return Added();
}

bool AccessLog::Added() {
  if (lines_.size() >= kGathered) {
    // A Flush arranged earlier may still come after this one; with an empty buffer it writes
    // nothing.
    Flush();
    return false;
  }
  if (due_) return false;
  due_ = true;
  return true;
}

void AccessLog::Flush() {
  due_ = false;
  size_t written = 0;
  while (written < lines_.size()) {
    const ssize_t n = ::write(file_, lines_.data() + written, lines_.size() - written);
    // What a failed write leaves over is dropped by the clear below, so the buffer does not keep
    // growing.
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  lines_.clear();
}

}  // namespace zek
