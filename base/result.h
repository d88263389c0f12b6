#pragma once
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace zek {

// What kind of fault a Fault is. A failure stopped the work (a file that cannot be
// written, a module of another build): a command ends with status 1. A refusal is of a
// value that the user gave (an option, a query's parameter, a key script): a command ends
// with status 2 before it touches anything, and the page says it beside the field, in
// words of each kind.
enum class FaultKind {
  Failure,
  ForeignModule,  // a module of another build: a broken install, never to fall back from
  Refused,        // a value that is not what the option takes
  Unknown,        // a name that no option has
  Twice,          // an option given twice
  Missing,        // an option without its value
  Ambiguous,      // a number whose comma could group thousands or part the decimals
  AboveLimit,     // a value above what this server gives
  Conflict,       // values that do not go together
};

// A failure that the caller handles: one line in the program's words, without the
// program's name in front ("--radius takes a number of cm, not \"x\""), and its kind.
struct Fault {
  std::string Message;
  FaultKind Kind = FaultKind::Failure;

  // Whether it refuses a value of the user's (status 2) rather than tells a failure.
  bool Refusal() const { return Kind != FaultKind::Failure && Kind != FaultKind::ForeignModule; }
};

// A value of the user's refused, for the reason `message`.
inline Fault Refused(std::string message, FaultKind kind = FaultKind::Refused) {
  return Fault{std::move(message), kind};
}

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
