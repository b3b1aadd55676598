#include "graph/save/StampedPictureSave.h"

#include "common/AtomicFile.h"
#include "common/Error.h"
#include "graph/save/JpegWriter.h"
#include "graph/save/ResultFileNames.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include <unistd.h>

namespace fsi {
namespace {

// The picture's rows as the encoder takes them, converted one row at a
// time: a 32-bit picture is never copied whole, any other is converted once.
class PictureRows {
public:
    explicit PictureRows(const QImage& picture)
    {
        const auto f = picture.format();
        if (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_RGB888)
            image_ = picture;  // shared, not copied
        else
            image_ = picture.convertToFormat(QImage::Format_RGB32);
        row_.resize(static_cast<std::size_t>(image_.width()) * 3);
    }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    const std::uint8_t* Row(int y)
    {
        if (image_.format() == QImage::Format_RGB888) return image_.constScanLine(y);
        const auto* pixels = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
        for (int x = 0; x < image_.width(); ++x) {
            row_[3 * x] = static_cast<std::uint8_t>(qRed(pixels[x]));
            row_[3 * x + 1] = static_cast<std::uint8_t>(qGreen(pixels[x]));
            row_[3 * x + 2] = static_cast<std::uint8_t>(qBlue(pixels[x]));
        }
        return row_.data();
    }

private:
    QImage image_;
    std::vector<std::uint8_t> row_;
};

// The JPEG file of `picture` at `path`, written through an AtomicFile.
void WriteJpegFile(const QImage& picture, const std::string& path, AtomicFileOptions options)
{
    std::optional<AtomicFile> file;
    try {
        file.emplace(path, options);
    } catch (const Error&) {
        throw Error("Cannot create file \"" + path + "\". " + std::strerror(errno));
    }
    PictureRows rows(picture);
    EncodeJpeg(*file, rows.Width(), rows.Height(), [&](int y) { return rows.Row(y); });
    try {
        file->Commit();
    } catch (const FileExistsError&) {
        throw Error("Cannot create file \"" + path + "\". A file of that name already exists");
    } catch (const Error&) {
        throw Error("Cannot create file \"" + path + "\". " + std::strerror(errno));
    }
}

// The bitmap step of the save: the picture goes into a nameless file of the
// results folder as a BMP and is read back from it. Being nameless, the
// file is never found under a name another program chose (a link there
// changes nothing) and never left behind, not even by a kill.
QImage BitmapRoundTrip(const QImage& picture, const std::string& folder, const std::string& bmpName)
{
    std::optional<ScratchFile> scratch;
    try {
        scratch.emplace(folder);
    } catch (const Error&) {
        throw Error("Cannot create file \"" + bmpName + "\". " + std::strerror(errno));
    }
    QFile file;
    if (!file.open(scratch->Descriptor(), QIODevice::ReadWrite, QFileDevice::DontCloseHandle))
        throw Error("Cannot create file \"" + bmpName + "\". " + file.errorString().toStdString());
    QImageWriter writer(&file, "BMP");
    if (!writer.write(picture) || !file.flush())
        throw Error("Cannot write file \"" + bmpName + "\". " + file.errorString().toStdString());
    QImage bitmap;
    if (!file.seek(0) || !bitmap.load(&file, "BMP"))
        throw Error("Cannot read the bitmap file \"" + bmpName + "\" back");
    return bitmap;
}

}  // namespace

void EncodeJpegImage(const QImage& picture, AtomicFile& file)
{
    PictureRows rows(picture);
    EncodeJpeg(file, rows.Width(), rows.Height(), [&](int y) { return rows.Row(y); });
}

void WriteJpegImage(const QImage& picture, const std::string& path) { WriteJpegFile(picture, path, {}); }

bool IsJpegFileName(const std::string& path)
{
    const QString name = QString::fromStdString(path);
    return name.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive) ||
           name.endsWith(QStringLiteral(".jpeg"), Qt::CaseInsensitive);
}

std::string SavePictureAsJpeg(const QImage& picture, const std::string& folder, const std::string& projectName,
                              const std::function<std::string()>& timeStamp)
{
    CheckProjectName(projectName);
    const std::string bmpName = PictureFileName(folder, timeStamp(), projectName, ".bmp");
    const std::string jpegName = PictureFileName(folder, timeStamp(), projectName, ".jpg");
    // The time stamp makes the name new each second; whatever already has it
    // (a picture of the same second, a file or a link put there) is kept and
    // the save is refused rather than replacing it unseen.
    WriteJpegFile(BitmapRoundTrip(picture, folder, bmpName), jpegName, {.replaceExisting = false});
    return jpegName;
}

}  // namespace fsi
