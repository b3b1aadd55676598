#include "graph/save/JpegWriter.h"

#include "common/AtomicFile.h"
#include "common/Error.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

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

// libjpeg's output goes into the AtomicFile a buffer at a time. A failing
// write ends the encoding through the error manager, as libjpeg's own
// errors do: no C++ exception crosses the library's C frames.
struct Destination {
    jpeg_destination_mgr pub;
    AtomicFile* file;
    JOCTET buffer[65536];
    char failure[256];
};

bool Deliver(j_compress_ptr cinfo, std::size_t bytes)
{
    auto* dest = reinterpret_cast<Destination*>(cinfo->dest);
    try {
        dest->file->Write(std::string_view(reinterpret_cast<const char*>(dest->buffer), bytes));
    } catch (const Error&) {
        std::snprintf(dest->failure, sizeof dest->failure, "%s", std::strerror(errno));
        return false;
    }
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = sizeof dest->buffer;
    return true;
}

[[noreturn]] void WriteFailed(j_compress_ptr cinfo)
{
    auto* manager = reinterpret_cast<ErrorManager*>(cinfo->err);
    manager->message[0] = '\0';
    std::longjmp(manager->back, 2);
}

extern "C" void InitDestination(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<Destination*>(cinfo->dest);
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = sizeof dest->buffer;
}

extern "C" boolean EmptyOutputBuffer(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<Destination*>(cinfo->dest);
    if (!Deliver(cinfo, sizeof dest->buffer)) WriteFailed(cinfo);
    return TRUE;
}

extern "C" void TermDestination(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<Destination*>(cinfo->dest);
    if (!Deliver(cinfo, sizeof dest->buffer - dest->pub.free_in_buffer)) WriteFailed(cinfo);
}

enum class Outcome { Done, LibraryError, WriteError };

// Returns the outcome, with `message` set when libjpeg fails. Its frame
// holds only plain data (the row source is only called), so the jump back
// skips no destructor.
Outcome Compress(Destination& dest, int width, int height, const JpegRows& rows, char* message, std::size_t messageSize)
{
    jpeg_compress_struct cinfo;
    ErrorManager errors;
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = OnJpegError;
    errors.pub.emit_message = OnJpegMessage;
    errors.message[0] = '\0';
    if (const int jumped = setjmp(errors.back)) {
        jpeg_destroy_compress(&cinfo);
        std::snprintf(message, messageSize, "%s", jumped == 2 ? dest.failure : errors.message);
        return jumped == 2 ? Outcome::WriteError : Outcome::LibraryError;
    }
    jpeg_create_compress(&cinfo);
    dest.pub.init_destination = InitDestination;
    dest.pub.empty_output_buffer = EmptyOutputBuffer;
    dest.pub.term_destination = TermDestination;
    cinfo.dest = &dest.pub;
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rows(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return Outcome::Done;
}

}  // namespace

void EncodeJpeg(AtomicFile& file, int width, int height, const JpegRows& rows)
{
    const std::string path = file.Target().string();
    auto dest = std::make_unique<Destination>();  // its buffer is too large for the stack
    dest->file = &file;
    dest->failure[0] = '\0';
    char message[JMSG_LENGTH_MAX + 256];
    switch (Compress(*dest, width, height, rows, message, sizeof message)) {
        case Outcome::Done: return;
        case Outcome::LibraryError: throw Error("JPEG error writing \"" + path + "\": " + message);
        case Outcome::WriteError: throw Error("Cannot write file \"" + path + "\". " + message);
    }
}

void WriteJpeg(const std::string& path, int width, int height, std::span<const std::uint8_t> rgb)
{
    if (width < 0 || height < 0 || rgb.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
        throw Error("Picture of " + std::to_string(width) + " x " + std::to_string(height) +
                    " pixels has too few pixel bytes for " + path);
    std::optional<AtomicFile> file;
    try {
        file.emplace(path);
    } catch (const Error&) {
        throw Error("Cannot create file \"" + path + "\". " + std::strerror(errno));
    }
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    EncodeJpeg(*file, width, height, [&](int y) { return rgb.data() + stride * static_cast<std::size_t>(y); });
    try {
        file->Commit();
    } catch (const Error&) {
        throw Error("Cannot write file \"" + path + "\". " + std::strerror(errno));
    }
}

}  // namespace fsi
