#include "console/services.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "console/keys.h"
#include "base/number_format.h"
#include "base/source_date.h"

namespace zek {

bool Services::SetGraphicsMode() {
  if (!backend_.OpenGraphics()) return false;
  mode_ = ScreenMode::Graphics;
  graphics_.ResetWorldWindow();
  foreground_ = 15, background_ = 0;
  Clear();
  return true;
}

void Services::SetTextMode() {
  backend_.OpenText();
  mode_ = ScreenMode::Text;
  foreground_ = 7, background_ = 0;
  Clear();
}

void Services::Clear() {
  if (mode_ == ScreenMode::Graphics) {
    graphics_.Clear();
  } else {
    text_.Clear();
  }
  row_ = 1, column_ = 1;
}

void Services::Colour(int foreground) {
  foreground_ = mode_ == ScreenMode::Graphics ? (foreground & 15) : (foreground & 31);
}

void Services::Colour(int foreground, int background) {
  Colour(foreground);
  background_ = background & 15;
}

void Services::Locate(int row, int column) {
  if (row >= 1 && row <= Rows()) row_ = row;
  if (column >= 1 && column <= TextScreen::Columns) column_ = column;
}

void Services::NewLine() {
  column_ = 1;
  if (row_ < Rows()) {
    ++row_;
  } else if (mode_ == ScreenMode::Graphics) {
    graphics_.ScrollTextUp(0);
  } else {
    text_.ScrollUp();
  }
}

void Services::PutCharacter(unsigned char ch) {
  if (column_ > TextScreen::Columns) NewLine();
  if (mode_ == ScreenMode::Graphics) {
    graphics_.DrawCell(row_, column_, ch, foreground_, background_);
  } else {
    text_.At(row_, column_) = TextCell{ch, foreground_, background_};
  }
  ++column_;
}

void Services::Print(std::string_view text) {
  for (char c : text) PutCharacter(static_cast<unsigned char>(c));
}

void Services::PrintLine(std::string_view text) {
  Print(text);
  NewLine();
}

void Services::PrintNumber(float value) { Print(NumberItem(value)); }

TextCell Services::ReadCell(int row, int column) const {
  if (mode_ == ScreenMode::Graphics) return {graphics_.CellCharacter(row, column), foreground_, background_};
  if (row < 1 || row > TextScreen::Rows || column < 1 || column > TextScreen::Columns) return {};
  return text_.At(row, column);
}

void Services::Present() {
  // Past the last column, the cursor stands where the next character will go: at the
  // start of the next row, or in the last cell of the bottom row, which will scroll.
  TextCursor cursor{row_, column_, foreground_, lineInput_};
  if (column_ > TextScreen::Columns) {
    if (row_ < Rows()) {
      ++cursor.row, cursor.column = 1;
    } else {
      cursor.column = TextScreen::Columns;
    }
  }
  backend_.SetTextCursor(cursor);
  backend_.Present(mode_ == ScreenMode::Graphics, graphics_, text_);
}

std::string Services::InKey() {
  pausing_ = false;
  Present();
  return backend_.PollKey();
}

std::string Services::WaitKey() {
  for (;;) {
    pausing_ = false;
    Present();
    std::string key = backend_.WaitForKey();
    if (!key.empty()) return key;
  }
}

std::string Services::ReadLine() {
  // Long enough for any answer and any path; further typing is ignored.
  constexpr size_t kMaxLength = 255;
  std::string line;
  // A cursor shows while the line is read, and not afterwards, however the reading ends.
  struct Waiting {
    bool& flag;
    explicit Waiting(bool& f) : flag(f) { flag = true; }
    ~Waiting() { flag = false; }
  } waiting(lineInput_);
  for (;;) {
    const std::string key = WaitKey();
    if (key == "\r") break;
    if (key == keys::Esc && escapeLeaves_) throw InputEscaped{};
    if (key == "\b") {
      if (line.empty()) continue;
      line.pop_back();
      if (column_ > 1) {
        --column_;
      } else if (row_ > 1) {
        --row_;
        column_ = TextScreen::Columns;
      }
      const int row = row_, column = column_;
      PutCharacter(' ');
      row_ = row, column_ = column;
      continue;
    }
    if (key.size() != 1 || static_cast<unsigned char>(key[0]) < 32 || line.size() >= kMaxLength) continue;
    line += key;
    PutCharacter(static_cast<unsigned char>(key[0]));
  }
  NewLine();
  return line;
}

std::string Services::InputText(std::string_view prompt) {
  Print(prompt);
  Print("? ");
  std::string line = ReadLine();
  const size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

float Services::InputNumber(std::string_view prompt) {
  for (;;) {
    float value = 0;
    if (ParseNumber(InputText(prompt), value)) return value;
    PrintLine("Redo from start");
  }
}


float Services::Timer() const {
  // The whole seconds and their fraction come from one reading of the clock, so that a
  // second that ends between two readings cannot put the time back by a second.
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  const auto whole = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
  const std::time_t now = static_cast<std::time_t>(whole.count());
  std::tm local{};
  localtime_r(&now, &local);
  const double fraction = std::chrono::duration<double>(sinceEpoch - whole).count();
  return static_cast<float>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + fraction);
}

std::string Services::Date() const {
  std::int64_t seconds = 0;
  if (ReadSourceDateEpoch(seconds) == SourceDate::Valid) return UtcDate(seconds);
  return LocalDate();
}

float Services::Random() {
  // A fixed-seed linear congruential generator: runs repeat their sequence exactly.
  randomState_ = randomState_ * 1664525u + 1013904223u;
  return static_cast<float>(randomState_ >> 8) / 16777216.0f;
}

void Services::Wait(double milliseconds) {
  using Clock = std::chrono::steady_clock;
  // A pause that begins this long after the last one ended is not part of its animation.
  constexpr auto kChainGap = std::chrono::milliseconds(250);
  Present();
  const Clock::time_point now = Clock::now();
  const Clock::time_point start = pausing_ && now - pauseEnd_ < kChainGap ? pauseEnd_ : now;
  pauseEnd_ = start + std::chrono::duration_cast<Clock::duration>(
                          std::chrono::duration<double, std::milli>(std::max(0.0, milliseconds)));
  pausing_ = true;
  backend_.WaitUntil(pauseEnd_);
}

}  // namespace zek
