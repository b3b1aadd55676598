/*
 * Saves a picture as a JPEG file after a round trip through a BMP file in the same folder.
 * TemporaryFile removes that BMP however the save ends. WriteBmp writes it, the BMP is loaded
 * back, and WriteJpegImage packs the loaded rows for WriteJpeg, so the JPEG encodes exactly what
 * the BMP held.
 */
#include "graph/save/PictureSave.h"

#include "common/Error.h"
#include "graph/save/JpegWriter.h"
#include "graph/save/PictureFiles.h"

#include <QFile>
#include <QImage>

#include <cstdint>
#include <cstring>
#include <vector>

namespace fsi {
namespace {

// Removes the BMP file when the save leaves, however it leaves.
class TemporaryFile {
public:
    explicit TemporaryFile(QString path) : path_(std::move(path)) {}
    // The result of the removal is not checked, so a BMP that was never created costs nothing
    // here.
    ~TemporaryFile() { QFile::remove(path_); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

private:
    QString path_;
};

// Three checks, one for each place a write can fail: opening, encoding, and closing. Closing
// flushes Qt's buffer, so a full disk may only show there.
void WriteBmp(const QImage& picture, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error("Cannot create file \"" + path.toStdString() + "\". " + file.errorString().toStdString());
    if (!picture.save(&file, "BMP"))
        throw Error("Cannot write file \"" + path.toStdString() + "\". " + file.errorString().toStdString());
    file.close();
    if (file.error() != QFileDevice::NoError)
        throw Error("Cannot write file \"" + path.toStdString() + "\". " + file.errorString().toStdString());
}

}  // namespace

void WriteJpegImage(const QImage& picture, const std::string& path)
{
    // Conversion gives three bytes per pixel in red, green, blue order, whatever the source
    // format.
    const QImage rgbImage = picture.convertToFormat(QImage::Format_RGB888);
    const int width = rgbImage.width();
    const int height = rgbImage.height();
    // QImage pads its rows to 4 bytes; the encoder takes them packed.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    // For 1253 pixels a row is 3759 bytes, while a QImage line is 3760. The copy drops the extra
    // byte from each row.
    std::vector<std::uint8_t> rgb(rowBytes * height);
    for (int y = 0; y < height; ++y) std::memcpy(rgb.data() + rowBytes * y, rgbImage.constScanLine(y), rowBytes);
    WriteJpeg(path, width, height, rgb);
}

bool IsJpegFileName(const std::string& path)
{
    const QString name = QString::fromStdString(path);
    return name.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive) ||
           name.endsWith(QStringLiteral(".jpeg"), Qt::CaseInsensitive);
}

std::string SavePictureAsJpeg(const QImage& picture, const std::string& folder, const std::string& projectName,
                              const std::function<std::string()>& timeStamp)
{
    // The name is checked first, so a refused name leaves no file behind.
    CheckProjectName(projectName);
    const std::string bmpName = PictureFileName(folder, timeStamp(), projectName, ".bmp");
    const std::string jpegName = PictureFileName(folder, timeStamp(), projectName, ".jpg");
    const QString bmpPath = QString::fromStdString(bmpName);

    // Declared before WriteBmp, so a BMP left half written by a throw is removed too. The removal
    // comes at return, after the JPEG is written.
    TemporaryFile bmpFile(bmpPath);
    WriteBmp(picture, bmpPath);

    QImage bitmap;
    // The JPEG is made from the loaded bitmap, not from `picture`.
    if (!bitmap.load(bmpPath, "BMP")) throw Error("Cannot read the bitmap file \"" + bmpName + "\" back");
    WriteJpegImage(bitmap, jpegName);
    return jpegName;
}

}  // namespace fsi
