/*
 * Maps a COM port number to a device path, opens and configures the device, and sends bytes to it
 * under a deadline. Open hands over a port whose descriptor never blocks, so a Write waits in poll
 * alone, where the time can be limited. A failed Write goes through Fail, which sets the flag that
 * makes the destructor discard the queued output before it closes the descriptor.
 */
#include "printing/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "base/broken_pipe.h"

namespace zek {

std::string SerialDevicePath(int port) {
  // Any number other than 2 stands for the first port, and a variable set to nothing counts as
  // unset.
  const char* setting = std::getenv(port == 2 ? "ZEK_LOGO_COM2" : "ZEK_LOGO_COM1");
  if (setting && *setting) return setting;
  return port == 2 ? "/dev/ttyS1" : "/dev/ttyS0";
}

int SerialWriteTimeoutMs() {
  const char* setting = std::getenv("ZEK_LOGO_SERIAL_TIMEOUT");
  if (!setting || !*setting) return SerialPort::DefaultWriteTimeoutMs;
  char* end = nullptr;
  errno = 0;
  const long ms = std::strtol(setting, &end, 10);
  // The whole text must be a number: "500ms" leaves `end` on the "m" and gives the default, as do
  // 0 and 3600001.
  if (errno != 0 || *end != '\0' || ms < 1 || ms > 3600000) return SerialPort::DefaultWriteTimeoutMs;
  return static_cast<int>(ms);
}

namespace {

// Raw 9600 baud 8N1 without flow control; false with errno set when the settings
// cannot be made.
bool Configure(int fd) {
  termios settings{};
  if (tcgetattr(fd, &settings) != 0) return false;
  cfmakeraw(&settings);
  settings.c_iflag &= ~(IXON | IXOFF | IXANY);
  settings.c_oflag &= ~OPOST;
  settings.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
  settings.c_cflag |= CS8 | CLOCAL;
  if (cfsetospeed(&settings, B9600) != 0 || cfsetispeed(&settings, B9600) != 0) return false;
  return tcsetattr(fd, TCSANOW, &settings) == 0;
}

}  // namespace

Result<std::unique_ptr<SerialPort>> SerialPort::Open(int port, int writeTimeoutMs) {
  const std::string device = SerialDevicePath(port);
  const std::string name = "COM" + std::to_string(port == 2 ? 2 : 1) + " (" + device + ")";
  // Without O_NONBLOCK the open would wait for carrier detect.
  const int fd = open(device.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    return Fault{"Cannot open " + name + ": " + std::strerror(error)};
  }
  // ENOTTY means the device has no line settings to make, as with a regular file, and is no reason
  // to refuse it.
  if (!Configure(fd) && errno != ENOTTY) {
    // Kept before close, which may change errno.
    const int error = errno;
    close(fd);
    return Fault{"Cannot set up " + name + ": " + std::strerror(error)};
  }
  struct stat info {};
  const bool regularFile = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  return std::unique_ptr<SerialPort>(new SerialPort(name, fd, regularFile, writeTimeoutMs));
}

bool SerialPort::IsFile(const FileIdentity& file) const {
  struct stat info {};
  // An inode number is unique only within its device, so both must match; a failed fstat counts as
  // another file.
  return fstat(fd_, &info) == 0 &&
         file == FileIdentity{static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino)};
}

SerialPort::~SerialPort() {
  // A port whose far end stopped taking bytes would otherwise hold the close until the
  // driver gives up on sending them.
  if (stuck_) tcflush(fd_, TCOFLUSH);
  close(fd_);
}

Fault SerialPort::Fail(const std::string& reason) {
  stuck_ = true;
  return Fault{reason};
}

Result<void> SerialPort::Write(std::string_view bytes) {
  using Clock = std::chrono::steady_clock;
  const BrokenPipeIgnored brokenPipeIgnored;
  if (emptyFirst_ && !bytes.empty()) {
    // The flag is cleared only once this succeeds, so a later Write after a failure tries again to
    // empty the file.
    if (ftruncate(fd_, 0) != 0) return Fail("Cannot write to " + name_ + ": " + std::strerror(errno));
    emptyFirst_ = false;
  }
  auto deadline = Clock::now() + std::chrono::milliseconds(writeTimeoutMs_);
  while (!bytes.empty()) {
    const ssize_t written = write(fd_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<size_t>(written));
      // Progress restarts the clock, so the limit is on a stall and not on the transfer: at 3000
      // ms, a minute of sending succeeds if some bytes go at least every 3 seconds.
      deadline = Clock::now() + std::chrono::milliseconds(writeTimeoutMs_);
      continue;
    }
    // A full queue or an interrupting signal is no failure; both go on to the wait below.
    if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
      return Fail("Cannot write to " + name_ + ": " + std::strerror(errno));
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return Fail("Device timeout");
    pollfd ready{fd_, POLLOUT, 0};
    // Running out of time is not handled here: the loop tries one more write, and the check of
    // `left` then gives the timeout.
    if (poll(&ready, 1, static_cast<int>(left)) < 0 && errno != EINTR)
      return Fail("Cannot write to " + name_ + ": " + std::strerror(errno));
  }
  return {};
}

}  // namespace zek
