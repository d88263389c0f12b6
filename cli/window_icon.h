#pragma once
#include "base/result.h"
#include "base/rgba_image.h"

namespace zek {

// The logo as the window's icon, `size` pixels square, on a transparent background; or
// why it cannot be drawn (the cairo module missing).
Result<RgbaImage> LogoWindowIcon(int size);

}  // namespace zek
