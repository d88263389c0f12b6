#pragma once
#include <deque>
#include <string>
#include <vector>

#include "console/backend.h"
#include "console/key_script.h"

namespace zek {

struct ToneRecord {
  float hertz = 0;
  float ticks = 0;
};

// Drives the program from a key script, with the screens in memory only. Keys arrive one
// per poll; discarding waiting keys never eats a key of the script. When the script is
// used up and the program wants another key, the run ends: PollKey throws ProgramEnd
// with status 3. Waits take no time.
class HeadlessBackend : public Backend {
 public:
  static constexpr int ScriptEndedStatus = 3;

  HeadlessBackend(bool graphics, std::deque<ScriptStep> script)
      : graphics_(graphics), script_(std::move(script)) {}

  bool OpenGraphics() override { return graphics_; }
  void OpenText() override {}
  void Present(bool, GraphicsScreen&, const TextScreen&) override {}
  std::string PollKey() override;
  void DiscardKeys() override {}
  void Tone(float hertz, float ticks) override { tones_.push_back({hertz, ticks}); }
  void WaitUntil(std::chrono::steady_clock::time_point) override {}

  const std::vector<ToneRecord>& Tones() const { return tones_; }
  bool ScriptUsedUp() const { return script_.empty(); }

 private:
  bool graphics_;
  std::deque<ScriptStep> script_;
  std::vector<ToneRecord> tones_;
};

}  // namespace zek
