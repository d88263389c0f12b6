#pragma once
#include <string>

#include "canvas/screen_image.h"

namespace zek {

// Writes a screen's picture as a PNG (EncodeScreenPng) through FileReplacement, so that a
// failure leaves an earlier file as it was; throws FatalError naming the file and the
// reason.
void WritePng(const std::string& path, const IndexedImage& image);

}  // namespace zek
