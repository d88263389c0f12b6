#include "backends/window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string_view>

#include "base/cp437.h"
#include "base/failure.h"
#include "base/ignoring_case.h"
#include "console/keys.h"
#include "base/monotonic_sleep.h"
#include "base/palette.h"
#include "backends/picture_fit.h"
#include "backends/x11_errors.h"

namespace zek {

namespace {

constexpr auto kFramePeriod = std::chrono::microseconds(16667);
// The text cursor is shown and hidden for this long in turn, and covers the bottom rows
// of its cell.
constexpr auto kCursorBlink = std::chrono::milliseconds(267);
constexpr int kCursorRows = 2;
// Polls in a row that find no key before one waits for the next frame: the menu's
// twinkle takes one step per poll, so that this makes about 1200 steps a second.
constexpr int kImmediatePolls = 20;

// The code points of a UTF-8 text; malformed bytes are skipped.
std::u32string DecodeUtf8(const char* text) {
  std::u32string out;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    const unsigned char lead = *p++;
    int more = 0;
    char32_t c = 0;
    if (lead < 0x80) {
      out += lead;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      more = 1, c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      more = 2, c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      more = 3, c = lead & 0x07;
    } else {
      continue;
    }
    bool whole = true;
    for (int i = 0; i < more; ++i) {
      if ((*p & 0xC0) != 0x80) {
        whole = false;
        break;
      }
      c = (c << 6) | (*p++ & 0x3F);
    }
    if (whole) out += c;
  }
  return out;
}

// The key text of a key that types no character, or "".
std::string KeyForKeyDown(SDL_Keycode key) {
  if (key >= SDLK_F1 && key <= SDLK_F10) return keys::Function(static_cast<int>(key - SDLK_F1) + 1);
  switch (key) {
    case SDLK_UP: return keys::Up;
    case SDLK_DOWN: return keys::Down;
    case SDLK_LEFT: return keys::Left;
    case SDLK_RIGHT: return keys::Right;
    case SDLK_PAGEUP: return keys::PageUp;
    case SDLK_PAGEDOWN: return keys::PageDown;
    case SDLK_HOME: return keys::Home;
    case SDLK_END: return keys::End;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return keys::Enter;
    case SDLK_ESCAPE: return keys::Esc;
    case SDLK_BACKSPACE: return keys::Backspace;
    default: return {};
  }
}

// An icon of the wrong size is left out rather than read past its end.
void SetWindowIcon(SDL_Window* window, const RgbaImage& icon) {
  if (icon.width <= 0 || icon.height <= 0 ||
      icon.pixels.size() != static_cast<size_t>(icon.width) * static_cast<size_t>(icon.height) * 4)
    return;
  // SDL only reads the pixels, and copies them before this returns.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.pixels.data()),
                                                            icon.width, icon.height, 32, icon.width * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

// The largest whole scale at which the screen fits the desktop, at least 1.
int InitialScale() {
  SDL_Rect bounds{};
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) return 1;
  const int scale = std::min(bounds.w / GraphicsScreen::Width, (bounds.h - 64) / GraphicsScreen::Height);
  return std::clamp(scale, 1, 4);
}

// SDL's video drivers that draw nowhere, named in any case.
bool IsInvisibleDriver(std::string_view name) {
  return EqualIgnoringCase(name, "dummy") || EqualIgnoringCase(name, "offscreen");
}

}  // namespace

bool WindowBackend::DriverShowsNoWindow() {
  const char* drivers = std::getenv("SDL_VIDEODRIVER");
  if (!drivers || !*drivers) return false;
  std::string_view list = drivers;
  for (;;) {
    const size_t comma = list.find(',');
    if (!IsInvisibleDriver(list.substr(0, comma))) return false;
    if (comma == std::string_view::npos) return true;
    list.remove_prefix(comma + 1);
  }
}

Result<std::unique_ptr<WindowBackend>> WindowBackend::Open(const std::function<Result<RgbaImage>()>& icon) {
  if (DriverShowsNoWindow()) {
    return Fault{std::string("SDL_VIDEODRIVER=") + std::getenv("SDL_VIDEODRIVER") + " shows no window"};
  }
  // Only the drivers of a real display: SDL would otherwise fall back to one that draws
  // nowhere. Each is tried only when its display is named, so that a machine without
  // one is told so plainly rather than by the display libraries' complaints.
  if (!std::getenv("SDL_VIDEODRIVER")) {
    std::string drivers;
    if (const char* x11 = std::getenv("DISPLAY"); x11 && *x11) drivers = "x11";
    if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland && *wayland)
      drivers += drivers.empty() ? "wayland" : ",wayland";
    if (drivers.empty()) {
      return Fault{"no display (DISPLAY/WAYLAND_DISPLAY unset)"};
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  // Interrupts and termination keep their usual effect; the window holds nothing that
  // needs restoring.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  IgnoreMessagesToDestroyedWindows();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    return Fault{std::string("no display: ") + SDL_GetError()};
  }
  // A list of drivers can end in one that draws nowhere when the others fail.
  if (const char* driver = SDL_GetCurrentVideoDriver(); driver && IsInvisibleDriver(driver)) {
    const Fault fault{std::string("no display: SDL chose its ") + driver + " video driver, which shows no window"};
    SDL_Quit();
    return fault;
  }
  const int scale = InitialScale();
  SDL_Window* window = SDL_CreateWindow("ZEK Logo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        GraphicsScreen::Width * scale, GraphicsScreen::Height * scale,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (!window) {
    const Fault fault{std::string("cannot open a window: ") + SDL_GetError()};
    SDL_Quit();
    return fault;
  }
  // The window is shown once it is complete, so that the desktop sees its icon and its
  // least size from the start. Setting the least size also puts the window back to the
  // size SDL last knew, which would undo a resize that came before SDL saw it.
  // Without its icon, the program works as well with the desktop's.
  if (icon)
    if (const Result<RgbaImage> image = icon()) SetWindowIcon(window, *image);
  SDL_SetWindowMinimumSize(window, GraphicsScreen::Width / 2, GraphicsScreen::Height / 2);
  SDL_ShowWindow(window);
  return std::unique_ptr<WindowBackend>(new WindowBackend(window));
}

WindowBackend::WindowBackend(SDL_Window* window) : window_(window) {
  SDL_StartTextInput();
  audio_.emplace();
}

WindowBackend::~WindowBackend() {
  audio_.reset();
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

bool WindowBackend::OpenGraphics() {
  if (!graphics_) fullRedraw_ = true;
  graphics_ = true;
  return true;
}

void WindowBackend::OpenText() {
  if (graphics_) fullRedraw_ = true;
  graphics_ = false;
}

void WindowBackend::Present(bool graphics, GraphicsScreen& screen, const TextScreen& text) {
  if (graphics != graphics_) fullRedraw_ = true;
  graphics_ = graphics;
  screen_ = &screen;
  text_ = &text;
  pending_ = true;
  if (FrameDue()) DrawFrame();
}

void WindowBackend::SetTextCursor(const TextCursor& cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  cursorSince_ = Clock::now();
  pending_ = true;
}

PixelRect WindowBackend::CursorRect() const {
  if (!cursor_.waiting || ((Clock::now() - cursorSince_) / kCursorBlink) % 2 != 0) return {};
  const int x = (cursor_.column - 1) * GraphicsScreen::CellWidth, y = cursor_.row * GraphicsScreen::CellHeight;
  return {x, y - kCursorRows, x + GraphicsScreen::CellWidth - 1, y - 1};
}

void WindowBackend::DrawFrame() {
  pending_ = false;
  nextFrame_ = Clock::now() + kFramePeriod;
  if (!screen_ || !text_) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  if (surface != mappedFor_) {
    for (int i = 0; i < 16; ++i) colours_[i] = SDL_MapRGB(surface->format, Palette[i].r, Palette[i].g, Palette[i].b);
    mappedFor_ = surface;
    fullRedraw_ = true;
  }

  const std::uint8_t* pixels = nullptr;
  int width = 0, height = 0;
  std::vector<PixelRect> rects;
  if (graphics_) {
    pixels = screen_->Data(), width = GraphicsScreen::Width, height = GraphicsScreen::Height;
    rects = screen_->TakeChanges();
  } else {
    bool changed = fullRedraw_ || textImage_.pixels.empty();
    for (int row = 1; row <= TextScreen::Rows && !changed; ++row)
      for (int column = 1; column <= TextScreen::Columns && !changed; ++column)
        changed = !(text_->At(row, column) == shownText_.At(row, column));
    if (changed) {
      shownText_ = *text_;
      textImage_ = TextImage(shownText_);
      rects.push_back({0, 0, textImage_.width - 1, textImage_.height - 1});
    }
    pixels = textImage_.pixels.data(), width = textImage_.width, height = textImage_.height;
  }
  Refit(surface->w, surface->h, width, height);
  if (fullRedraw_) rects.assign(1, PixelRect{0, 0, width - 1, height - 1});
  // The cursor is drawn again whenever anything is: the picture under it may have changed.
  const PixelRect cursor = CursorRect();
  const bool cursorMoved =
      cursor.Empty() != drawnCursor_.Empty() || cursor.x1 != drawnCursor_.x1 || cursor.y1 != drawnCursor_.y1;
  if (cursorMoved && !drawnCursor_.Empty()) rects.push_back(drawnCursor_);
  if (!cursor.Empty() && (cursorMoved || !rects.empty())) rects.push_back(cursor);
  drawnCursor_ = cursor;
  if (rects.empty()) return;

  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  if (fullRedraw_) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  std::vector<SDL_Rect> updated = CopyToSurface(surface, pixels, width, height, rects);
  if (!cursor.Empty()) {
    const int x = fit_.Column(cursor.x1, width), y = fit_.Row(cursor.y1, height);
    SDL_Rect underline{x, y, fit_.Column(cursor.x2 + 1, width) - x, std::max(1, fit_.Row(cursor.y2 + 1, height) - y)};
    SDL_FillRect(surface, &underline, colours_[cursor_.colour & 15]);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (fullRedraw_) {
    SDL_UpdateWindowSurface(window_);
    fullRedraw_ = false;
  } else if (!updated.empty()) {
    SDL_UpdateWindowSurfaceRects(window_, updated.data(), static_cast<int>(updated.size()));
  }
}

bool WindowBackend::Refit(int windowWidth, int windowHeight, int width, int height) {
  const int key[4] = {windowWidth, windowHeight, width, height};
  if (width <= 0 || height <= 0 || std::equal(key, key + 4, fitFor_)) return false;
  std::copy(key, key + 4, fitFor_);
  fit_ = FitPicture(windowWidth, windowHeight, width, height);
  sourceColumn_.resize(fit_.width);
  for (int x = 0; x < fit_.width; ++x)
    sourceColumn_[x] = static_cast<int>(static_cast<long long>(x) * width / fit_.width);
  sourceRow_.resize(fit_.height);
  for (int y = 0; y < fit_.height; ++y)
    sourceRow_[y] = static_cast<int>(static_cast<long long>(y) * height / fit_.height);
  fullRedraw_ = true;
  return true;
}

std::vector<SDL_Rect> WindowBackend::CopyToSurface(SDL_Surface* surface, const std::uint8_t* pixels, int width,
                                                   int height, const std::vector<PixelRect>& rects) {
  std::vector<SDL_Rect> updated;
  auto* base = static_cast<std::uint8_t*>(surface->pixels);
  for (const PixelRect& r : rects) {
    // The window pixels that show the rectangle's pixels, clipped to the surface.
    const int left = std::max(0, fit_.Column(r.x1, width)), right = std::min(surface->w, fit_.Column(r.x2 + 1, width));
    const int top = std::max(0, fit_.Row(r.y1, height)), bottom = std::min(surface->h, fit_.Row(r.y2 + 1, height));
    if (left >= right || top >= bottom) continue;
    updated.push_back({left, top, right - left, bottom - top});
    if (surface->format->BytesPerPixel == 4) {
      for (int y = top; y < bottom; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(base + y * surface->pitch);
        const int sourceY = sourceRow_[y - fit_.y];
        if (y != top && sourceRow_[y - 1 - fit_.y] == sourceY) {
          std::memcpy(row + left, reinterpret_cast<std::uint32_t*>(base + (y - 1) * surface->pitch) + left,
                      (right - left) * sizeof(std::uint32_t));
          continue;
        }
        const std::uint8_t* source = pixels + sourceY * width;
        const int* column = sourceColumn_.data() - fit_.x;
        for (int x = left; x < right; ++x) row[x] = colours_[source[column[x]] & 15];
      }
    } else {
      // Other pixel formats are rare enough to go through SDL pixel by pixel.
      for (int py = r.y1; py <= r.y2; ++py)
        for (int px = r.x1; px <= r.x2; ++px) {
          const int x0 = fit_.Column(px, width), y0 = fit_.Row(py, height);
          SDL_Rect cell{x0, y0, fit_.Column(px + 1, width) - x0, fit_.Row(py + 1, height) - y0};
          if (cell.w > 0 && cell.h > 0) SDL_FillRect(surface, &cell, colours_[pixels[py * width + px] & 15]);
        }
    }
  }
  return updated;
}

void WindowBackend::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          closed_ = true;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          fullRedraw_ = true;
          pending_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_TEXTINPUT:
      for (char32_t c : DecodeUtf8(event.text.text)) {
        std::string key = KeyForTypedCharacter(c);
        if (!key.empty()) keys_.push_back(std::move(key));
      }
      break;
    case SDL_KEYDOWN: {
      std::string key = KeyForKeyDown(event.key.keysym.sym);
      if (!key.empty()) keys_.push_back(std::move(key));
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) {
        std::string key = ClickedKey(event.button.x, event.button.y);
        if (!key.empty()) keys_.push_back(std::move(key));
      }
      break;
    default:
      break;
  }
}

std::string WindowBackend::ClickedKey(int x, int y) const {
  // Only a picture that is in the window has a place for the click.
  if (clickRows_.empty() || sourceRow_.empty() || x < fit_.x || y < fit_.y) return {};
  if (x >= fit_.x + static_cast<int>(sourceColumn_.size()) || y >= fit_.y + static_cast<int>(sourceRow_.size()))
    return {};
  // Both pictures, the graphics screen and the text screen drawn with the screen font,
  // have text rows of the same height.
  const int row = sourceRow_[y - fit_.y] / GraphicsScreen::CellHeight + 1;
  for (const ClickableRow& offered : clickRows_)
    if (offered.row == row) return offered.key;
  return {};
}

void WindowBackend::HandleEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
}

void WindowBackend::IdleUntil(Clock::time_point deadline, bool untilKey) {
  for (;;) {
    Clock::time_point now = Clock::now();
    if (pending_ && now >= nextFrame_) {
      DrawFrame();
      now = Clock::now();
    }
    if (closed_ || now >= deadline || (untilKey && !keys_.empty())) return;
    const Clock::time_point until = pending_ ? std::min(deadline, nextFrame_) : deadline;
    // Events are waited for in whole milliseconds; the last fraction is slept exactly.
    const auto wait = std::chrono::floor<std::chrono::milliseconds>(until - now).count();
    if (wait < 1) {
      SleepUntil(until);
      HandleEvents();
      continue;
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(wait))) {
      Handle(event);
      HandleEvents();
    }
  }
}

void WindowBackend::ThrowIfClosed() const {
  if (closed_) throw ProgramEnd{0};
}

std::string WindowBackend::PollKey() {
  // The polls in between look at the keys taken already: the event queue is read once a
  // frame, which is soon enough for a person and keeps a twinkling menu cheap.
  if (keys_.empty() && ++emptyPolls_ >= kImmediatePolls) {
    emptyPolls_ = 0;
    const Clock::time_point now = Clock::now();
    IdleUntil(pending_ ? std::max(nextFrame_, now + std::chrono::milliseconds(1)) : now + kFramePeriod, true);
  }
  ThrowIfClosed();
  if (keys_.empty()) return {};
  emptyPolls_ = 0;
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void WindowBackend::DiscardKeys() {
  HandleEvents();
  keys_.clear();
}

void WindowBackend::WaitUntil(Clock::time_point deadline) {
  IdleUntil(deadline, false);
  ThrowIfClosed();
}

}  // namespace zek
