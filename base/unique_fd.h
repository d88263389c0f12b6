#pragma once
#include <unistd.h>

#include <utility>

namespace zek {

// An open file descriptor that closes itself. Reset is async-signal-safe, so that a
// signal handler may close one that it finds in a table.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd() { Reset(); }
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      Reset();
      fd_ = other.Release();
    }
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  explicit operator bool() const { return Valid(); }

  // Gives up the descriptor without closing it.
  int Release() { return std::exchange(fd_, -1); }
  // Closes the descriptor; false (with errno) when close reports a failure, which for
  // a file just written may be the first sign of a full disk.
  bool Reset() {
    if (fd_ < 0) return true;
    return close(std::exchange(fd_, -1)) == 0;
  }

 private:
  int fd_ = -1;
};

}  // namespace zek
