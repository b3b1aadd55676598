#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace fsi {

class AtomicFile;

// Row `y` of a picture as `width` pixels of three bytes (red, green, blue),
// valid until the next call. The encoder asks for each row once, in order,
// so a picture is never copied whole.
using JpegRows = std::function<const std::uint8_t*(int y)>;

// Encodes a 24-bit colour picture as a progressive JPEG of quality 100,
// every other encoder setting at libjpeg's defaults, into `file` (not
// committed). Throws fsi::Error with the library's or the file system's
// message.
void EncodeJpeg(AtomicFile& file, int width, int height, const JpegRows& rows);

// The whole file at `path` (replaced as one step, see AtomicFile). `rgb`
// holds `height` rows of `width` pixels without padding. A failure never
// leaves a truncated picture behind and leaves an older file as it was.
void WriteJpeg(const std::string& path, int width, int height, std::span<const std::uint8_t> rgb);

}  // namespace fsi
