#pragma once

#include <string>

class QImage;

namespace fsi {

// The one place where a picture becomes a file. Writes PNG whatever the
// name's extension. Throws fsi::Error "Unable to write to <path>" when the
// file cannot be written.
void WritePictureFile(const QImage& picture, const std::string& path);

class AtomicFile;
// The PNG bytes of `picture` into `file`, not committed. Throws fsi::Error.
void EncodePictureFile(const QImage& picture, AtomicFile& file);

}  // namespace fsi
