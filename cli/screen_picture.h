#pragma once
#include <string>

#include "base/result.h"
#include "canvas/screen_image.h"

namespace zek {

// Writes a screen's picture as a PNG (EncodeScreenPng) through FileReplacement, so that a
// failure leaves an earlier file as it was; the fault names the file and the reason.
Result<void> WritePng(const std::string& path, const IndexedImage& image);

}  // namespace zek
