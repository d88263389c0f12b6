#pragma once
#include <cstdint>

namespace zek {

// The speaker: tones as a square wave through the default SDL audio output. Tones are
// queued and play one after another while the program goes on. When no audio device
// opens, every tone is skipped without a word.
class SdlAudio {
 public:
  SdlAudio();
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool Available() const { return device_ != 0; }
  // A tone of `hertz` for `ticks` clock ticks of 1/18.2 s; a frequency outside what can
  // be heard, or above half the sample rate, is a pause of that length.
  void Tone(float hertz, float ticks);

 private:
  std::uint32_t device_ = 0;
  int sampleRate_ = 0;
  double phase_ = 0;  // carried from tone to tone so that the wave has no clicks
};

}  // namespace zek
