#pragma once
#include "base/rgba_image.h"

namespace zek {

// The logo as the window's icon, `size` pixels square, on a transparent background.
RgbaImage LogoWindowIcon(int size);

}  // namespace zek
