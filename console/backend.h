#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "canvas/graphics_screen.h"
#include "canvas/text_screen.h"

namespace zek {

// Where the console's cursor stands (row and column from 1) and the colour it prints in;
// `waiting` while the line input waits for the answer to a question, when a back end
// shows a cursor there (and none otherwise).
struct TextCursor {
  int row = 1, column = 1;
  int colour = 7;
  bool waiting = false;
  bool operator==(const TextCursor&) const = default;
};

// A row of the text grid (from 1) on which a click of the pointer stands for `key`.
struct ClickableRow {
  int row = 0;
  std::string key;
};

// How a person sees the screens and types: the window, the terminal, or a key script.
// The screens themselves live in Services; a back end only shows them and turns its
// input into key texts (a character, or NUL and a scan-code character).
class Backend {
 public:
  virtual ~Backend() = default;

  // Switches to the graphics screen; false when none is available.
  virtual bool OpenGraphics() = 0;
  virtual void OpenText() = 0;
  // Shows what changed on the screen in use (graphics when `graphics`, else text).
  virtual void Present(bool graphics, GraphicsScreen& screen, const TextScreen& text) = 0;
  // The cursor that the next Present shows.
  virtual void SetTextCursor(const TextCursor&) {}
  // One key text, or "" when no key is waiting. A back end paces itself here, so that
  // a loop of polls does not keep a processor busy.
  virtual std::string PollKey() = 0;
  // One key text, waiting for it; or "" after something else that may need the screen
  // shown again (the terminal resized). A back end that cannot wait polls.
  virtual std::string WaitForKey() { return PollKey(); }
  virtual void DiscardKeys() = 0;
  // The rows on which a click is a key from now on, none when empty. Back ends without a
  // pointer ignore them.
  virtual void OfferClicks(std::vector<ClickableRow>) {}
  virtual void Tone(float hertz, float ticks) = 0;
  // Returns when the monotonic clock reaches `deadline` (at once if it has passed).
  virtual void WaitUntil(std::chrono::steady_clock::time_point deadline) = 0;
};

}  // namespace zek
