#pragma once
#include <optional>
#include <string>
#include <vector>

namespace zek {

// One picture of an icon: a square PNG file of `Size` x `Size` pixels, 1 to 256.
struct IconPicture {
  int Size = 0;
  std::string Png;
};

// The bytes of a Windows icon file (.ICO) holding the pictures as PNG entries, 32-bit
// RGBA, in the order given, as browsers and desktops read it. None when there is no
// picture, a size is out of range or the file would pass the format's 4 GiB.
std::optional<std::string> IcoFile(const std::vector<IconPicture>& pictures);

}  // namespace zek
