#pragma once

// A picture held as a QImage in PNG: the bytes of fsi-study's --picture
// when the name asks for no JPEG.

class QImage;

namespace fsi {

class AtomicFile;

// The PNG bytes of `picture` into `file`, not committed. Throws fsi::Error.
void EncodePngImage(const QImage& picture, AtomicFile& file);

}  // namespace fsi
