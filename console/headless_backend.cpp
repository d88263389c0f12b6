/*
 * Plays the script from its front: a key leaves at once, an idle step after its last empty poll.
 */
#include "console/headless_backend.h"

#include "base/failure.h"

namespace zek {

std::string HeadlessBackend::PollKey() {
  if (script_.empty()) throw ProgramEnd{ScriptEndedStatus};
  ScriptStep& step = script_.front();
  if (step.idlePolls > 0) {
    if (--step.idlePolls == 0) script_.pop_front();
    return {};
  }
  std::string key = std::move(step.key);
  script_.pop_front();
  return key;
}

}  // namespace zek
