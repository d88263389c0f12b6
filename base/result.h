#pragma once
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace zek {

// A failure that the caller handles: one line in the program's words, without the
// program's name in front ("--radius takes a number of cm, not \"x\"").
struct Fault {
  std::string Message;
};

// What a step that may fail gives back: its value, or the Fault that stopped it
// (base/failure.h has where a Fault ends the program).
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Fault fault) : state_(std::in_place_index<1>, std::move(fault)) {}

  bool Ok() const { return state_.index() == 0; }
  explicit operator bool() const { return Ok(); }

  // The value; only when Ok.
  T& Value() & { return std::get<0>(state_); }
  const T& Value() const& { return std::get<0>(state_); }
  T&& Value() && { return std::get<0>(std::move(state_)); }
  T& operator*() & { return Value(); }
  const T& operator*() const& { return Value(); }
  T* operator->() { return &Value(); }
  const T* operator->() const { return &Value(); }

  // The fault; only when not Ok.
  const Fault& Failure() const { return std::get<1>(state_); }
  const std::string& Message() const { return Failure().Message; }

 private:
  std::variant<T, Fault> state_;
};

// A step that gives nothing but may fail.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Fault fault) : fault_(std::move(fault)) {}

  bool Ok() const { return !fault_; }
  explicit operator bool() const { return Ok(); }
  const Fault& Failure() const { return *fault_; }
  const std::string& Message() const { return fault_->Message; }

 private:
  std::optional<Fault> fault_;
};

}  // namespace zek
