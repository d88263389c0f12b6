#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/number_format.h"
#include "console/backend.h"
#include "canvas/graphics_screen.h"
#include "canvas/text_screen.h"

namespace zek {

// The two screens by their mode numbers: the 80 x 25 text screen and the 640 x 480,
// 16-colour graphics screen.
enum class ScreenMode { Text = 0, Graphics = 12 };

// The console, graphics, keyboard, sound and clock services that every part of the
// program uses. One object lives as long as the process; the program state that a
// restart resets lives elsewhere.
class Services {
 public:
  explicit Services(Backend& backend) : backend_(backend) {}
  // Shows the screen as the program leaves it: a terminal that keeps what was last sent
  // to it (one without an alternate screen) is not left showing an earlier screen.
  ~Services() { Present(); }
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  // Screen modes. SetGraphicsMode fails (false) when there is no graphics screen.
  bool SetGraphicsMode();
  void SetTextMode();
  ScreenMode Mode() const { return mode_; }
  int Rows() const { return mode_ == ScreenMode::Graphics ? GraphicsScreen::TextRows : TextScreen::Rows; }

  // Console. Rows and columns count from 1; colours are palette indices, and on the text
  // screen a foreground of 16 to 31 blinks.
  void Clear();
  void Colour(int foreground);
  void Colour(int foreground, int background);
  int Foreground() const { return foreground_; }
  void Locate(int row, int column);
  int CursorRow() const { return row_; }
  int CursorColumn() const { return column_; }
  void Print(std::string_view text);
  void PrintLine(std::string_view text = {});
  void PrintNumber(float value);  // the number form, e.g. " 3 " or "-.5 "
  // The text in `foreground`, which stays the colour afterwards.
  void Print(int foreground, std::string_view text) {
    Colour(foreground);
    Print(text);
  }
  void PrintLine(int foreground, std::string_view text) {
    Colour(foreground);
    PrintLine(text);
  }
  // The character and colours of a text cell (on the graphics screen, the character
  // last printed there with the current colours).
  TextCell ReadCell(int row, int column) const;

  // Graphics (only meaningful in the graphics mode).
  GraphicsScreen& Graphics() { return graphics_; }
  const GraphicsScreen& Graphics() const { return graphics_; }
  const TextScreen& Text() const { return text_; }

  // Keyboard. InKey never waits; WaitKey waits until a key comes.
  std::string InKey();
  std::string WaitKey();
  void DiscardKeys() { backend_.DiscardKeys(); }
  // While `rows` are offered, a click on one of them comes as its key (in a window).
  void OfferClicks(std::vector<ClickableRow> rows) { backend_.OfferClicks(std::move(rows)); }
  // Line input: the prompt, "? ", a line ended by Enter, then a line end.
  // While EscapeLeavesInput(true) holds, Esc typed there throws InputEscaped instead.
  std::string InputText(std::string_view prompt);
  // As InputText, for a number: an empty answer is 0, anything else that is not a
  // number prints "Redo from start" and asks again.
  float InputNumber(std::string_view prompt);
  void EscapeLeavesInput(bool leaves) { escapeLeaves_ = leaves; }

  // Sound and time.
  void Tone(float hertz, float ticks) { backend_.Tone(hertz, ticks); }
  float Timer() const;              // seconds since midnight
  std::string Date() const;         // mm-dd-yyyy; in UTC when SOURCE_DATE_EPOCH fixes it
  float Random();                   // [0, 1), the same sequence in every run
  // Shows the screen, then pauses. A pause that follows another with no key poll between
  // them starts where that one ended, so that the drawing between the frames of an
  // animation neither adds to it nor lets it drift.
  void Wait(double milliseconds);


 private:
  void PutCharacter(unsigned char ch);
  void NewLine();
  std::string ReadLine();
  void Present();

  Backend& backend_;
  GraphicsScreen graphics_;
  TextScreen text_;
  ScreenMode mode_ = ScreenMode::Text;
  int row_ = 1, column_ = 1;
  int foreground_ = 7, background_ = 0;
  std::uint32_t randomState_ = 0x2545F491u;
  std::chrono::steady_clock::time_point pauseEnd_{};  // of the last pause, if no key poll since
  bool pausing_ = false;
  bool escapeLeaves_ = false;
  bool lineInput_ = false;  // the line input waits for a key
};

// What the line input throws when Esc is typed while Services::EscapeLeavesInput holds.
struct InputEscaped {};


}  // namespace zek
