/*
 * Hands a QImage to the JPEG encoder as packed red, green, blue rows. PictureRows keeps the
 * picture in a format it can read and reuses one row buffer. EncodeJpeg pulls the rows through a
 * lambda, in order.
 */
#include "graph/save/JpegImage.h"

#include "graph/save/JpegWriter.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

namespace fsi {
namespace {

// The picture's rows as the encoder takes them, converted one row at a
// time: a 32-bit picture is never copied whole, any other is converted once.
class PictureRows {
public:
    explicit PictureRows(const QImage& picture)
    {
        const auto f = picture.format();
        // These three formats are read in place. RGB32 and ARGB32 are read as one QRgb word per
        // pixel, with alpha ignored. Any other format costs one whole conversion.
        if (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_RGB888)
            image_ = picture;  // shared, not copied
        else
            image_ = picture.convertToFormat(QImage::Format_RGB32);
        // Three bytes per pixel. For 1253 pixels that is 3759 bytes.
        row_.resize(static_cast<std::size_t>(image_.width()) * 3);
    }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    const std::uint8_t* Row(int y)
    {
        // RGB888 lines already hold packed red, green, blue. The padding QImage adds after width*3
        // bytes is never read.
        if (image_.format() == QImage::Format_RGB888) return image_.constScanLine(y);
        const auto* pixels = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
        for (int x = 0; x < image_.width(); ++x) {
            row_[3 * x] = static_cast<std::uint8_t>(qRed(pixels[x]));
            row_[3 * x + 1] = static_cast<std::uint8_t>(qGreen(pixels[x]));
            row_[3 * x + 2] = static_cast<std::uint8_t>(qBlue(pixels[x]));
        }
        // The pointer stays valid only until the next call overwrites the buffer, which is what
        // JpegRows allows.
        return row_.data();
    }

private:
    QImage image_;
    std::vector<std::uint8_t> row_;
};

}  // namespace

void EncodeJpegImage(const QImage& picture, AtomicFile& file)
{
    PictureRows rows(picture);
    EncodeJpeg(file, rows.Width(), rows.Height(), [&](int y) { return rows.Row(y); });
}

bool IsJpegFileName(const std::string& path)
{
    const QString name = QString::fromStdString(path);
    return name.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive) ||
           name.endsWith(QStringLiteral(".jpeg"), Qt::CaseInsensitive);
}

}  // namespace fsi
