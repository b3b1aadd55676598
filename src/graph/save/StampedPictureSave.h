#pragma once

// The window's "&Save": the picture under a time-stamped name in the
// results folder.

#include <functional>
#include <string>

class QImage;

namespace fsi {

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
