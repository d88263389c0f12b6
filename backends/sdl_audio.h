#pragma once
#include <cstdint>

namespace zek {

// The speaker: tones as a square wave through the default SDL audio output. Tones are
// queued and play one after another while the program goes on. The device is opened
// when the first tone comes, as opening it takes a noticeable time that most runs need
// not spend; when none opens, every tone is skipped without a word.
class SdlAudio {
 public:
  SdlAudio() = default;
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // A tone of `hertz` for `ticks` clock ticks of 1/18.2 s; a frequency outside what can
  // be heard, or above half the sample rate, is a pause of that length.
  void Tone(float hertz, float ticks);

  // Whether a tone of that frequency is heard at all (rather than a pause).
  static bool Audible(float hertz) { return hertz >= 20 && hertz <= 20000; }

 private:
  void Open();

  bool tried_ = false;
  std::uint32_t device_ = 0;
  int sampleRate_ = 0;
  double phase_ = 0;  // carried from tone to tone so that the wave has no clicks
};

}  // namespace zek
