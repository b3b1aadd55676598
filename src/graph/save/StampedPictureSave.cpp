#include "graph/save/StampedPictureSave.h"

#include "common/AtomicFile.h"
#include "common/Error.h"
#include "graph/save/JpegImage.h"
#include "graph/save/ResultFileNames.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <cerrno>
#include <cstring>
#include <optional>

#include <unistd.h>

namespace fsi {
namespace {

// The JPEG file of `picture` at `path`, written through an AtomicFile.
void WriteJpegFile(const QImage& picture, const std::string& path, AtomicFileOptions options)
{
    std::optional<AtomicFile> file;
    try {
        file.emplace(path, options);
    } catch (const Error&) {
        throw Error("Cannot create file \"" + path + "\". " + std::strerror(errno));
    }
    EncodeJpegImage(picture, *file);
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

std::string SavePictureAsJpeg(const QImage& picture, const std::string& folder, const std::string& projectName,
                              const std::function<std::string()>& timeStamp)
{
    CheckProjectName(projectName);
    const std::string bmpName = StampedFileName(folder, kPictureFilePrefix, timeStamp(), projectName, ".bmp");
    const std::string jpegName = StampedFileName(folder, kPictureFilePrefix, timeStamp(), projectName, ".jpg");
    // The time stamp makes the name new each second; whatever already has it
    // (a picture of the same second, a file or a link put there) is kept and
    // the save is refused rather than replacing it unseen.
    WriteJpegFile(BitmapRoundTrip(picture, folder, bmpName), jpegName, {.replaceExisting = false});
    return jpegName;
}

}  // namespace fsi
