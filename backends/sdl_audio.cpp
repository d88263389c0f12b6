#include "backends/sdl_audio.h"

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <vector>

namespace zek {

namespace {

constexpr double kTicksPerSecond = 18.2;
constexpr std::int16_t kAmplitude = 6000;
// More than this much sound waiting is not queued: a burst of warning tones would
// otherwise keep sounding long after the program has moved on.
constexpr double kMostQueuedSeconds = 3.0;

// Keeps standard error quiet while it lives: the sound libraries report every device
// they fail to find there, which would clutter the terminal and the window's console
// on a machine without sound, where silence is the expected outcome.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

}  // namespace

void SdlAudio::Open() {
  tried_ = true;
  // Interrupts and termination keep their usual effect; the back ends decide what they do.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  sampleRate_ = have.freq;
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Tone(float hertz, float ticks) {
  if (!(ticks > 0)) return;
  if (!tried_) Open();
  if (device_ == 0) return;
  const double queued = SDL_GetQueuedAudioSize(device_) / (sizeof(std::int16_t) * double(sampleRate_));
  if (queued > kMostQueuedSeconds) return;
  const double seconds = std::fmin(ticks / kTicksPerSecond, kMostQueuedSeconds);
  std::vector<std::int16_t> samples(static_cast<size_t>(seconds * sampleRate_));
  const bool audible = Audible(hertz) && hertz < sampleRate_ / 2.0;
  if (audible) {
    const double step = hertz / sampleRate_;
    for (std::int16_t& s : samples) {
      s = phase_ < 0.5 ? kAmplitude : static_cast<std::int16_t>(-kAmplitude);
      phase_ += step;
      if (phase_ >= 1) phase_ -= 1;
    }
  }
  SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
}

}  // namespace zek
