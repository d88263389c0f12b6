#pragma once
#include <array>
#include <memory>
#include <string>

#include "base/result.h"
#include "console/backend.h"
#include "backends/sdl_audio.h"

struct screen;

namespace zek {

// The 80 x 25 text screen in the terminal, through curses. The terminal is restored on
// every way out: when the object is destroyed (also while an exception unwinds), when
// the process exits, and on an interrupt, hang-up or termination signal. Such a signal
// ends the program at its next key poll or wait (or after a second at the latest); the
// destructor then restores the terminal and lets the signal end the process as it
// would have.
class TerminalBackend : public Backend {
 public:
  // The terminal, or the reason when curses cannot use it.
  static Result<std::unique_ptr<TerminalBackend>> Open();
  ~TerminalBackend() override;

  bool OpenGraphics() override { return false; }
  void OpenText() override { fullRedraw_ = true; }
  // While the terminal is smaller than 80 x 24, a notice stands in its place; at 24 rows
  // the view follows the cursor to the 25th row and back.
  void Present(bool graphics, GraphicsScreen& screen, const TextScreen& text) override;
  // A waiting cursor is the terminal's own; otherwise the terminal's cursor is hidden.
  void SetTextCursor(const TextCursor& cursor) override;
  // Keys typed while the notice stands are dropped. A terminal that has gone away ends
  // the program as a hang-up does (status 129).
  std::string PollKey() override;
  // Sleeps in one poll until a key, a resize or a signal comes: no wake-ups meanwhile.
  std::string WaitForKey() override;
  void DiscardKeys() override;
  void Tone(float hertz, float ticks) override;
  void WaitUntil(std::chrono::steady_clock::time_point deadline) override;

 private:
  explicit TerminalBackend(struct screen* terminal);
  void CheckSize();
  void DrawCell(int row, int column, const TextCell& cell);
  short PairFor(int foreground, int background);
  void EndIfSignalled() const;
  // The first key that curses has, or "" when none; `resized` tells of a resize met.
  std::string WaitingKey(bool& resized);

  struct screen* terminal_;
  SdlAudio audio_;
  TextScreen shown_;
  bool fullRedraw_ = true;
  bool tooSmall_ = false;
  bool noticeShown_ = false;
  TextCursor cursor_;
  bool cursorShown_ = false;
  int viewTop_ = 0;  // text screen rows above the terminal's first line
  int emptyPolls_ = 0;
  bool sixteenColours_ = false;
  bool colours_ = false;
  std::array<short, 256> pairs_{};  // curses colour pair of each foreground/background, 0 not made yet
  short nextPair_ = 1;
};

}  // namespace zek
