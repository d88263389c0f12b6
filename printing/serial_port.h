#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "base/result.h"
#include "files/text_file.h"

namespace zek {

// The device that stands for COM1 or COM2: /dev/ttyS0 and /dev/ttyS1, unless
// ZEK_LOGO_COM1 or ZEK_LOGO_COM2 names another device (a USB adapter, a pty).
std::string SerialDevicePath(int port);

// How long a write to a serial port may make no progress before it fails: 3000 ms,
// unless ZEK_LOGO_SERIAL_TIMEOUT gives another whole number of milliseconds (1 or more).
int SerialWriteTimeoutMs();

// A serial port open for output: raw 9600 baud, 8 data bits, no parity, 1 stop bit,
// modem lines ignored, no flow control and no output processing, so the bytes written
// are the bytes sent. A device that is not a terminal is written to as it is; a file is
// emptied just before its first byte, so that it holds what was sent and nothing is lost
// when nothing is sent. The destructor closes the port and adds nothing to what was sent.
class SerialPort {
 public:
  static constexpr int DefaultWriteTimeoutMs = 3000;

  // Opens COM`port` (1 or 2), whose writes fail with "Device timeout" once the device
  // has taken nothing for `writeTimeoutMs`; or the fault naming the port, the device and
  // the system's reason. Opening does not wait for the modem lines.
  static Result<std::unique_ptr<SerialPort>> Open(int port, int writeTimeoutMs = DefaultWriteTimeoutMs);
  ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // Sends all of `bytes`, or gives the fault: "Device timeout" when the device takes
  // nothing for the write timeout, else the system's reason.
  Result<void> Write(std::string_view bytes);

  // "COM1 (/dev/ttyS0)"
  const std::string& Name() const { return name_; }
  // Whether the port is the file of that identity.
  bool IsFile(const FileIdentity& file) const;

 private:
  SerialPort(std::string name, int fd, bool regularFile, int writeTimeoutMs)
      : name_(std::move(name)), fd_(fd), emptyFirst_(regularFile), writeTimeoutMs_(writeTimeoutMs) {}
  // The fault of a write, after which what is still queued is dropped at close.
  Fault Fail(const std::string& reason);

  std::string name_;
  int fd_;
  bool emptyFirst_;  // a regular file not yet emptied
  int writeTimeoutMs_;
  bool stuck_ = false;  // a write failed; what is still queued is dropped at close
};

}  // namespace zek
