#include "backends/terminal_backend.h"

#include <curses.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <iterator>

#include "base/cp437.h"
#include "base/failure.h"
#include "console/keys.h"
#include "base/monotonic_sleep.h"
#include "base/signal_end.h"

namespace zek {

namespace {

// Polls in a row that find no key before one sleeps (or waits for a key) this long.
constexpr int kImmediatePolls = 8;
constexpr int kIdleSleepMs = 12;
constexpr int kEscapeDelayMs = 25;
// The text screen has 25 rows; a terminal of 24 shows 24 of them (see Present).
constexpr int kFewestRows = TextScreen::Rows - 1;
constexpr const char* kTooSmallNotice = "Please make the terminal at least 80 x 24 (Ctrl-C quits)";

constexpr int kCaughtSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// What the signal handlers know. A caught signal is only noted, and the program ends
// at its next poll or wait; if it has not ended a second later, the alarm restores the
// terminal from here with async-signal-safe calls only and lets the signal take effect.
volatile sig_atomic_t gSignal = 0;
termios gShellModes{};
bool gHaveShellModes = false;
char gRestoreSequence[256];
size_t gRestoreLength = 0;
struct sigaction gPreviousActions[std::size(kCaughtSignals)];
struct sigaction gPreviousAlarm;
bool gActive = false;  // a terminal back end has curses running

void RestoreInHandler() {
  if (gRestoreLength > 0) {
    [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, gRestoreSequence, gRestoreLength);
  }
  if (gHaveShellModes) tcsetattr(STDIN_FILENO, TCSADRAIN, &gShellModes);
}

void OnSignal(int sig) {
  if (gSignal == 0) {
    gSignal = sig;
    alarm(1);
    return;
  }
  // A second signal: the person means it.
  RestoreInHandler();
  DieBySignal(gSignal);
}

void OnAlarm(int) {
  if (gSignal == 0) return;
  RestoreInHandler();
  DieBySignal(gSignal);
}

void InstallHandlers() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (int sig : kCaughtSignals) sigaddset(&action.sa_mask, sig);
  for (size_t i = 0; i < std::size(kCaughtSignals); ++i) {
    sigaction(kCaughtSignals[i], &action, &gPreviousActions[i]);
    // A signal ignored by whoever started the program (nohup, a shell script) stays so.
    if (gPreviousActions[i].sa_handler == SIG_IGN) sigaction(kCaughtSignals[i], &gPreviousActions[i], nullptr);
  }
  action.sa_handler = OnAlarm;
  sigaction(SIGALRM, &action, &gPreviousAlarm);
}

void RemoveHandlers() {
  alarm(0);
  for (size_t i = 0; i < std::size(kCaughtSignals); ++i) sigaction(kCaughtSignals[i], &gPreviousActions[i], nullptr);
  sigaction(SIGALRM, &gPreviousAlarm, nullptr);
}

// The terminal's own strings for leaving the full-screen mode, kept for the handlers.
void PrepareRestoreSequence() {
  gRestoreLength = 0;
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    const char* s = tigetstr(const_cast<char*>(name));
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) continue;
    const size_t length = std::strlen(s);
    if (gRestoreLength + length >= sizeof gRestoreSequence) break;
    std::memcpy(gRestoreSequence + gRestoreLength, s, length);
    gRestoreLength += length;
  }
}

// Ends curses; safe to call more than once.
void EndCurses() {
  if (!gActive) return;
  gActive = false;
  curs_set(1);
  endwin();
}

void EndCursesAtExit() { EndCurses(); }

int CursesColour(int colour, bool sixteen) {
  static constexpr short kBase[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                     COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  return kBase[colour & 7] + (sixteen && (colour & 8) ? 8 : 0);
}

// Stand-ins from the terminal's line-drawing set for a terminal whose locale cannot show
// the characters themselves; 0 where there is none.
chtype LineDrawingStandIn(char32_t c) {
  switch (c) {
    case 0x2500: case 0x2550: return ACS_HLINE;
    case 0x2502: case 0x2551: return ACS_VLINE;
    case 0x250C: case 0x2554: case 0x2552: case 0x2553: return ACS_ULCORNER;
    case 0x2510: case 0x2557: case 0x2555: case 0x2556: return ACS_URCORNER;
    case 0x2514: case 0x255A: case 0x2558: case 0x2559: return ACS_LLCORNER;
    case 0x2518: case 0x255D: case 0x255B: case 0x255C: return ACS_LRCORNER;
    case 0x251C: case 0x2560: case 0x255E: case 0x255F: return ACS_LTEE;
    case 0x2524: case 0x2563: case 0x2561: case 0x2562: return ACS_RTEE;
    case 0x252C: case 0x2566: case 0x2564: case 0x2565: return ACS_TTEE;
    case 0x2534: case 0x2569: case 0x2567: case 0x2568: return ACS_BTEE;
    case 0x253C: case 0x256C: case 0x256A: case 0x256B: return ACS_PLUS;
    case 0x2588: case 0x2584: case 0x2580: case 0x258C: case 0x2590: return ACS_BLOCK;
    case 0x2591: case 0x2592: case 0x2593: return ACS_CKBOARD;
    case 0x2191: return ACS_UARROW;
    case 0x2193: return ACS_DARROW;
    case 0x2190: return ACS_LARROW;
    case 0x2192: return ACS_RARROW;
    case 0x00B0: return ACS_DEGREE;
    case 0x00B1: return ACS_PLMINUS;
    case 0x2022: case 0x2219: case 0x00B7: return ACS_BULLET;
    default: return 0;
  }
}

std::string KeyForFunctionKey(wint_t key) {
  if (key >= static_cast<wint_t>(KEY_F(1)) && key <= static_cast<wint_t>(KEY_F(10)))
    return keys::Function(static_cast<int>(key - KEY_F(0)));
  switch (key) {
    case KEY_UP: return keys::Up;
    case KEY_DOWN: return keys::Down;
    case KEY_LEFT: return keys::Left;
    case KEY_RIGHT: return keys::Right;
    case KEY_PPAGE: return keys::PageUp;
    case KEY_NPAGE: return keys::PageDown;
    case KEY_HOME: return keys::Home;
    case KEY_END: return keys::End;
    case KEY_ENTER: return keys::Enter;
    case KEY_BACKSPACE: return keys::Backspace;
    default: return {};
  }
}

std::string KeyForCharacter(wint_t c) {
  switch (c) {
    case '\n':
    case '\r': return keys::Enter;
    case 27: return keys::Esc;
    case 8:
    case 127: return keys::Backspace;
    default: return KeyForTypedCharacter(static_cast<char32_t>(c));
  }
}

std::string TermSetting() {
  const char* term = std::getenv("TERM");
  return std::string("TERM=") + (term ? term : "unset");
}

}  // namespace

Result<std::unique_ptr<TerminalBackend>> TerminalBackend::Open() {
  if (gActive) {
    return Fault{"the terminal is in use already"};
  }
  std::setlocale(LC_ALL, "");
  gSignal = 0;
  gHaveShellModes = tcgetattr(STDIN_FILENO, &gShellModes) == 0;
  // Installed before curses starts, so that curses keeps its own handlers out of the way.
  InstallHandlers();
  SCREEN* terminal = newterm(nullptr, stdout, stdin);
  if (!terminal) {
    RemoveHandlers();
    return Fault{"cannot use the terminal (" + TermSetting() + ")"};
  }
  set_term(terminal);
  const char* placeCursor = tigetstr(const_cast<char*>("cup"));
  if (placeCursor == nullptr || placeCursor == reinterpret_cast<const char*>(-1)) {
    endwin();
    delscreen(terminal);
    RemoveHandlers();
    return Fault{"the terminal (" + TermSetting() + ") cannot place the cursor"};
  }
  gActive = true;
  static bool atExitRegistered = false;
  if (!atExitRegistered) atExitRegistered = std::atexit(EndCursesAtExit) == 0;
  PrepareRestoreSequence();
  return std::unique_ptr<TerminalBackend>(new TerminalBackend(terminal));
}

TerminalBackend::TerminalBackend(SCREEN* terminal) : terminal_(terminal) {
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  leaveok(stdscr, TRUE);
  set_escdelay(kEscapeDelayMs);
  curs_set(0);
  if (has_colors()) {
    start_color();
    colours_ = true;
    sixteenColours_ = COLORS >= 16;
    wbkgdset(stdscr, ' ' | COLOR_PAIR(PairFor(7, 0)));
  }
  CheckSize();
}

TerminalBackend::~TerminalBackend() {
  alarm(0);
  EndCurses();
  delscreen(terminal_);
  RemoveHandlers();
  if (gSignal != 0) DieBySignal(gSignal);
}

void TerminalBackend::EndIfSignalled() const {
  if (gSignal != 0) throw ProgramEnd{128 + gSignal};
}

void TerminalBackend::CheckSize() {
  const bool small = LINES < kFewestRows || COLS < TextScreen::Columns;
  if (small != tooSmall_ || !small) fullRedraw_ = true;
  if (!small) noticeShown_ = false;
  tooSmall_ = small;
}

short TerminalBackend::PairFor(int foreground, int background) {
  if (!sixteenColours_) foreground &= 7, background &= 7;
  short& pair = pairs_[(foreground & 15) * 16 + (background & 15)];
  if (pair == 0 && nextPair_ < std::min(COLOR_PAIRS, 256)) {
    init_pair(nextPair_, static_cast<short>(CursesColour(foreground, sixteenColours_)),
              static_cast<short>(CursesColour(background, sixteenColours_)));
    pair = nextPair_++;
  }
  return pair;
}

void TerminalBackend::SetTextCursor(const TextCursor& cursor) { cursor_ = cursor; }

void TerminalBackend::DrawCell(int row, int column, const TextCell& cell) {
  const int foreground = cell.foreground & 15;
  attr_t attributes = cell.foreground >= 16 ? A_BLINK : A_NORMAL;
  short pair = 0;
  if (colours_) {
    pair = PairFor(foreground, cell.background);
    if (!sixteenColours_ && foreground >= 8) attributes |= A_BOLD;
  } else {
    if (cell.background != 0) attributes |= A_REVERSE;
    if (foreground >= 8) attributes |= A_BOLD;
  }
  const char32_t c = Cp437ToUnicode(cell.character);
  const int line = row - 1 - viewTop_;
  if (c >= 0x80 && MB_CUR_MAX == 1) {
    const chtype standIn = LineDrawingStandIn(c);
    mvaddch(line, column - 1, (standIn ? standIn : '?') | attributes | COLOR_PAIR(pair));
    return;
  }
  const wchar_t text[2] = {static_cast<wchar_t>(c), L'\0'};
  cchar_t cc;
  setcchar(&cc, text, attributes, pair, nullptr);
  mvadd_wch(line, column - 1, &cc);
}

void TerminalBackend::Present(bool, GraphicsScreen&, const TextScreen& text) {
  if (tooSmall_) {
    if (cursorShown_) {
      curs_set(0);
      leaveok(stdscr, TRUE);
      cursorShown_ = false;
    }
    if (noticeShown_) return;
    wbkgdset(stdscr, ' ');
    erase();
    mvaddstr(0, 0, kTooSmallNotice);
    if (colours_) wbkgdset(stdscr, ' ' | COLOR_PAIR(PairFor(7, 0)));
    refresh();
    noticeShown_ = true;
    return;
  }
  // A terminal one row short shows rows 1 to 24 until the cursor reaches row 25, then
  // rows 2 to 25 until it comes back to row 1.
  int top = 0;
  if (LINES < TextScreen::Rows) {
    top = viewTop_;
    if (cursor_.row == TextScreen::Rows) top = 1;
    if (cursor_.row == 1) top = 0;
  }
  if (top != viewTop_) fullRedraw_ = true;
  viewTop_ = top;
  const int bottom = std::min(TextScreen::Rows, top + LINES);
  if (fullRedraw_) clear();
  bool drawn = fullRedraw_;
  for (int row = 1; row <= TextScreen::Rows; ++row) {
    for (int column = 1; column <= TextScreen::Columns; ++column) {
      const TextCell& cell = text.At(row, column);
      if (!fullRedraw_ && cell == shown_.At(row, column)) continue;
      if (row > top && row <= bottom) DrawCell(row, column, cell);
      shown_.At(row, column) = cell;
      drawn = true;
    }
  }
  fullRedraw_ = false;
  // The terminal's own cursor stands where the answer to a waiting question goes.
  const bool cursorShown = cursor_.waiting && cursor_.row > top && cursor_.row <= bottom;
  if (cursorShown != cursorShown_) {
    curs_set(cursorShown ? 1 : 0);
    leaveok(stdscr, cursorShown ? FALSE : TRUE);
    cursorShown_ = cursorShown;
    drawn = true;
  }
  if (cursorShown) {
    int y = 0, x = 0;
    getyx(stdscr, y, x);
    if (y != cursor_.row - 1 - top || x != cursor_.column - 1) drawn = true;
    move(cursor_.row - 1 - top, cursor_.column - 1);
  }
  if (drawn) refresh();
}

std::string TerminalBackend::WaitingKey(bool& resized) {
  wint_t c = 0;
  for (int got; (got = wget_wch(stdscr, &c)) != ERR;) {
    if (got == KEY_CODE_YES && c == KEY_RESIZE) {
      CheckSize();
      resized = true;
      continue;
    }
    if (tooSmall_) continue;
    const std::string key = got == KEY_CODE_YES ? KeyForFunctionKey(c) : KeyForCharacter(c);
    if (!key.empty()) return key;
  }
  return {};
}

namespace {

// Waits for input on standard input, as long as `timeout` (null for ever), with the
// signal mask `mask` (null: as it is) for the wait alone. A terminal that has gone
// away without a hang-up signal reaching the program (one ignored, as under nohup)
// answers every poll at once and gives no key ever again: that ends the program.
void WaitForInput(const timespec* timeout, const sigset_t* mask) {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (ppoll(&input, 1, timeout, mask) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)))
    throw ProgramEnd{128 + SIGHUP};
}

}  // namespace

std::string TerminalBackend::PollKey() {
  EndIfSignalled();
  bool resized = false;
  if (std::string key = WaitingKey(resized); !key.empty()) {
    emptyPolls_ = 0;
    return key;
  }
  if (++emptyPolls_ >= kImmediatePolls) {
    emptyPolls_ = 0;
    const timespec idle{0, kIdleSleepMs * 1000000L};
    WaitForInput(&idle, nullptr);
    EndIfSignalled();
  }
  return {};
}

std::string TerminalBackend::WaitForKey() {
  // The signals that end the program or resize the screen are held from the look at
  // what is waiting until the poll, which lets them through: one that comes in between
  // cuts the poll short rather than being missed until the next key.
  sigset_t held, previous;
  sigemptyset(&held);
  for (int sig : kCaughtSignals) sigaddset(&held, sig);
  sigaddset(&held, SIGWINCH);
  pthread_sigmask(SIG_BLOCK, &held, &previous);
  bool resized = false;
  std::string key;
  try {
    EndIfSignalled();
    key = WaitingKey(resized);
    if (key.empty() && !resized) WaitForInput(nullptr, &previous);
  } catch (...) {
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    throw;
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  EndIfSignalled();
  if (key.empty() && !resized) key = WaitingKey(resized);
  emptyPolls_ = 0;
  return key;
}

void TerminalBackend::DiscardKeys() {
  EndIfSignalled();
  wint_t c = 0;
  for (int got; (got = wget_wch(stdscr, &c)) != ERR;) {
    if (got == KEY_CODE_YES && c == KEY_RESIZE) CheckSize();
  }
}

void TerminalBackend::Tone(float hertz, float ticks) {
  // The bell is heard where the terminal is, over a remote login too.
  if (SdlAudio::Audible(hertz) && ticks > 0) beep();
  audio_.Tone(hertz, ticks);
}

void TerminalBackend::WaitUntil(std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    EndIfSignalled();
    if (std::chrono::steady_clock::now() >= deadline) return;
    SleepUntil(deadline);  // a signal cuts it short
  }
}

}  // namespace zek
