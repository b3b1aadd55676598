#pragma once

#include <functional>
#include <string>

class QImage;

namespace fsi {

// Writes `picture` as a JPEG file (see WriteJpeg). Throws fsi::Error.
void WriteJpegImage(const QImage& picture, const std::string& path);

// True for a file name ending in ".jpg" or ".jpeg", in any letter case.
bool IsJpegFileName(const std::string& path);

// Saves `picture` as a JPEG file in `folder` (which must exist) and returns
// the file's name. The picture makes a round trip through a BMP file of the
// same name, which is always deleted again, also when a later step fails.
// `timeStamp` is read twice: once for the BMP name, once for the JPEG name.
// Throws fsi::Error at the failing step; the project name is checked before
// anything is written.
std::string SavePictureAsJpeg(const QImage& picture, const std::string& folder, const std::string& projectName,
                              const std::function<std::string()>& timeStamp);

}  // namespace fsi
