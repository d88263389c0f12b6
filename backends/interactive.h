#pragma once
#include <functional>
#include <memory>
#include <string>

#include "base/result.h"
#include "console/backend.h"
#include "base/rgba_image.h"

namespace zek {

// The back end for a person at the machine: the window when a display opens, else the
// terminal when standard input and output are terminals (the terminal only, with
// textOnly), or the reason when neither can start. `windowIcon`, if set, is asked for the
// window's icon only when the window opens.
Result<std::unique_ptr<Backend>> OpenInteractiveBackend(bool textOnly, const std::function<RgbaImage()>& windowIcon);

}  // namespace zek
