#include "graph/save/JpegWriter.h"

#include "common/Error.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace fsi {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return.
// It jumps back into Compress, whose frame holds nothing but plain C data, so
// the jump skips no destructor; the message becomes an fsi::Error only after
// the library has been released.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf back;
    char message[JMSG_LENGTH_MAX];
};

extern "C" void OnJpegError(j_common_ptr cinfo)
{
    auto* manager = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, manager->message);
    std::longjmp(manager->back, 1);
}

// Warnings (corrupt data on decompression) cannot occur while encoding our own
// pixels; they are not printed on standard error either way.
extern "C" void OnJpegMessage(j_common_ptr, int) {}

// Returns false with `message` set when libjpeg fails.
bool Compress(std::FILE* file, int width, int height, const std::uint8_t* rgb, char* message, std::size_t messageSize)
{
    jpeg_compress_struct cinfo;
    ErrorManager errors;
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = OnJpegError;
    errors.pub.emit_message = OnJpegMessage;
    errors.message[0] = '\0';
    if (setjmp(errors.back)) {
        jpeg_destroy_compress(&cinfo);
        std::snprintf(message, messageSize, "%s", errors.message);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb + stride * cinfo.next_scanline);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

}  // namespace

void WriteJpeg(const std::string& path, int width, int height, std::span<const std::uint8_t> rgb)
{
    if (width < 0 || height < 0 ||
        rgb.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
        throw Error("Picture of " + std::to_string(width) + " x " + std::to_string(height) +
                    " pixels has too few pixel bytes for " + path);

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw Error("Cannot create file \"" + path + "\". " + std::strerror(errno));

    char message[JMSG_LENGTH_MAX + 1];
    const bool encoded = Compress(file, width, height, rgb.data(), message, sizeof message);
    const bool written = std::fflush(file) == 0 && !std::ferror(file);
    const int writeErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (encoded && written && closed) return;

    std::remove(path.c_str());
    if (!encoded) throw Error("JPEG error writing \"" + path + "\": " + message);
    throw Error("Cannot write file \"" + path + "\". " + std::strerror(written ? errno : writeErrno));
}

}  // namespace fsi
