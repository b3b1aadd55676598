#pragma once

// A picture held as a QImage in JPEG: the bytes of fsi-study's --picture
// FILE.jpg and of the window's "&Save".

#include <string>

class QImage;

namespace fsi {

class AtomicFile;

// The JPEG bytes of `picture` (see EncodeJpeg) into `file`, not committed,
// converted one row at a time. Throws fsi::Error.
void EncodeJpegImage(const QImage& picture, AtomicFile& file);

// True for a file name ending in ".jpg" or ".jpeg", in any letter case.
bool IsJpegFileName(const std::string& path);

}  // namespace fsi
