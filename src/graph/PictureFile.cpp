#include "graph/PictureFile.h"

#include "common/Error.h"

#include <QImage>
#include <QString>

namespace fsi {

void WritePictureFile(const QImage& picture, const std::string& path)
{
    if (!picture.save(QString::fromStdString(path), "PNG")) throw Error("Unable to write to " + path);
}

}  // namespace fsi
