#include "graph/PictureFile.h"

#include "common/AtomicFile.h"
#include "common/Error.h"

#include <QIODevice>
#include <QImage>
#include <QImageWriter>

namespace fsi {
namespace {

// Qt's image writers write into a QIODevice; this one passes the bytes on to
// an AtomicFile, so the PNG file, too, is whole or not there.
class AtomicFileDevice final : public QIODevice {
public:
    explicit AtomicFileDevice(AtomicFile& file) : file_(file) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        try {
            file_.Write(std::string_view(data, static_cast<std::size_t>(size)));
        } catch (const Error&) {
            return -1;
        }
        return size;
    }

private:
    AtomicFile& file_;
};

}  // namespace

void EncodePictureFile(const QImage& picture, AtomicFile& file)
{
    AtomicFileDevice device(file);
    QImageWriter writer(&device, "PNG");
    if (!writer.write(picture)) throw Error("Unable to write to " + file.Target().string());
}

void WritePictureFile(const QImage& picture, const std::string& path)
{
    AtomicFile file(path);
    EncodePictureFile(picture, file);
    file.Commit();
}

}  // namespace fsi
