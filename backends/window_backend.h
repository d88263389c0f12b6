#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/backend.h"
#include "backends/picture_fit.h"
#include "base/result.h"
#include "base/rgba_image.h"
#include "backends/sdl_audio.h"
#include "canvas/screen_image.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;
union SDL_Event;

namespace zek {

// The graphics screen in a resizable window on the desktop, as large as the window lets it
// be in its 4:3 shape, centred on black borders (see FitPicture). Only the parts of the screen that changed are copied to the
// window, at most about 60 times a second. The text screen, should the program ask for
// it, is drawn with the screen font in the same way. Closing the window ends the program
// with status 0 at the next key poll or wait.
class WindowBackend : public Backend {
 public:
  // The window, or the reason when no display can be opened. The window shows the
  // picture that `icon` makes, if set, as its icon; without it, or when it fails, the
  // desktop's own.
  static Result<std::unique_ptr<WindowBackend>> Open(const std::function<Result<RgbaImage>()>& icon = {});
  // Whether SDL_VIDEODRIVER names only SDL's drivers that draw nowhere (dummy,
  // offscreen): a window there is never seen, and the program would seem to hang.
  static bool DriverShowsNoWindow();
  ~WindowBackend() override;

  bool OpenGraphics() override;
  void OpenText() override;
  // The screens given are remembered until the next call, so that a frame held back by
  // the frame rate is shown when a wait or a slow poll reaches its time.
  void Present(bool graphics, GraphicsScreen& screen, const TextScreen& text) override;
  // A waiting cursor is a blinking underline in its text cell, drawn over the picture.
  void SetTextCursor(const TextCursor& cursor) override;
  // A few polls in a row that find no key return at once; the next one waits for the
  // next frame, or a key, first.
  std::string PollKey() override;
  void DiscardKeys() override;
  // A press of the left button on an offered row of the picture's text grid is its key.
  void OfferClicks(std::vector<ClickableRow> rows) override { clickRows_ = std::move(rows); }
  void Tone(float hertz, float ticks) override { audio_->Tone(hertz, ticks); }
  void WaitUntil(std::chrono::steady_clock::time_point deadline) override;

 private:
  using Clock = std::chrono::steady_clock;

  explicit WindowBackend(SDL_Window* window);
  bool FrameDue() const { return Clock::now() >= nextFrame_; }
  void DrawFrame();
  // Places a picture of width x height in a window of that size; true (and a full redraw
  // due) when the place changed.
  bool Refit(int windowWidth, int windowHeight, int width, int height);
  // Copies the rectangles of an image of palette indices, scaled, into the surface; the
  // window rectangles that were drawn.
  std::vector<SDL_Rect> CopyToSurface(SDL_Surface* surface, const std::uint8_t* pixels, int width, int height,
                                      const std::vector<PixelRect>& rects);
  // The picture pixels that the cursor's underline covers at present: none while no
  // question waits, nor in the off half of a blink.
  PixelRect CursorRect() const;
  void HandleEvents();  // what waits in the event queue
  // Sleeps until `deadline` (or a key, with untilKey), handling each event as it comes
  // and showing the held-back frame when its time comes.
  void IdleUntil(Clock::time_point deadline, bool untilKey);
  void Handle(const SDL_Event& event);
  // The key of the offered row under window pixel (x, y), or "".
  std::string ClickedKey(int x, int y) const;
  void ThrowIfClosed() const;

  SDL_Window* window_;
  std::optional<SdlAudio> audio_;  // closed before SDL is shut down
  std::deque<std::string> keys_;
  std::vector<ClickableRow> clickRows_;
  bool closed_ = false;
  int emptyPolls_ = 0;

  // What is shown: the graphics screen, or the text screen drawn with the screen font.
  bool graphics_ = true;
  GraphicsScreen* screen_ = nullptr;
  const TextScreen* text_ = nullptr;
  TextScreen shownText_;
  IndexedImage textImage_;
  bool pending_ = false;      // something changed that the window does not show yet
  bool fullRedraw_ = true;    // the window surface must be drawn whole
  Clock::time_point nextFrame_{};
  PictureFit fit_;
  int fitFor_[4] = {};                // window width and height, picture width and height
  std::vector<int> sourceColumn_;     // the picture column of each window column of fit_
  std::vector<int> sourceRow_;
  std::uint32_t colours_[16] = {};
  SDL_Surface* mappedFor_ = nullptr;
  TextCursor cursor_;
  Clock::time_point cursorSince_{};  // when the cursor last moved; its blink counts from there
  PixelRect drawnCursor_;            // the underline in the window now
};

}  // namespace zek
