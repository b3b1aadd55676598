#include "graph/save/PngImage.h"

#include "common/AtomicFile.h"
#include "common/Error.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

namespace fsi {

void EncodePngImage(const QImage& picture, AtomicFile& file)
{
    // Encoded in memory first: the file's write errors (a full disk) then
    // come from our own writes, never from inside the PNG encoder, whose
    // error path is Qt's and leaves memory behind. A PNG is smaller than
    // the picture it holds.
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    QImageWriter writer(&png, "PNG");
    if (!writer.write(picture)) throw Error("Unable to write to " + file.Target().string());
    file.Write(std::string_view(png.data().constData(), static_cast<std::size_t>(png.data().size())));
}

}  // namespace fsi
