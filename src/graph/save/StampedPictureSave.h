#pragma once

#include <functional>
#include <string>

class QImage;

namespace fsi {

// Writes `picture` as a JPEG file (see WriteJpeg), row by row: no more
// memory than one converted copy of the picture at most. Throws fsi::Error.
void WriteJpegImage(const QImage& picture, const std::string& path);

class AtomicFile;
// The JPEG bytes of `picture` into `file`, not committed. Throws fsi::Error.
void EncodeJpegImage(const QImage& picture, AtomicFile& file);

// True for a file name ending in ".jpg" or ".jpeg", in any letter case.
bool IsJpegFileName(const std::string& path);

// Saves `picture` as a JPEG file in `folder` (which must exist) and returns
// the file's name. The picture makes a round trip through a BMP file, a
// nameless one in `folder` that nothing else can reach and nothing can leave
// behind. `timeStamp` is read twice: once for the BMP name (used in
// messages), once for the JPEG name. A file or link already under the JPEG
// name is kept and the save refused. Throws fsi::Error at the failing step;
// the project name is checked before anything is written.
std::string SavePictureAsJpeg(const QImage& picture, const std::string& folder, const std::string& projectName,
                              const std::function<std::string()>& timeStamp);

}  // namespace fsi
