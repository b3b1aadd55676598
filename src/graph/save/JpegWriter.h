#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace fsi {

// Writes a 24-bit colour picture as a progressive JPEG file of quality 100,
// every other encoder setting at libjpeg's defaults. `rgb` holds `height`
// rows of `width` pixels, three bytes (red, green, blue) each, without
// padding between rows. Throws fsi::Error with the library's or the file
// system's message; a file that was begun is removed again, so a failure
// never leaves a truncated picture behind.
void WriteJpeg(const std::string& path, int width, int height, std::span<const std::uint8_t> rgb);

}  // namespace fsi
