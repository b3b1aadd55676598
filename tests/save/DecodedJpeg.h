/*
 * Decodes a JPEG file with libjpeg into a DecodedJpeg, so that tests can check the size, component
 * count, progressive flag and pixels the encoder wrote. DecodeJpegFile opens the file and passes
 * it to detail::Decode, together with a callback that sizes the rgb buffer. Decode installs an
 * error_exit that long-jumps back to its setjmp point, so a libjpeg error becomes a false return
 * instead of the library's default exit. The file stays open for the whole decode, and
 * DecodeJpegFile closes it on both outcomes.
 */
#pragma once

// Reads a JPEG file back with libjpeg, for checks of what the encoder wrote.

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace fsi::testing {

// When ok is false, error names the path, but width, height, components and progressive may still
// hold what Decode set before libjpeg gave up.
struct DecodedJpeg {
    bool ok = false;
    std::string error;
    int width = 0;
    int height = 0;
    int components = 0;
    bool progressive = false;
    std::vector<std::uint8_t> rgb;  // rows of width * components bytes

    // No bounds are checked, so x and y must lie inside the picture and ok must be true. Example:
    // width 64 and 3 components put pixel (2, 1) at (1 * 64 + 2) * 3 = 198.
    const std::uint8_t* Pixel(int x, int y) const
    {
        return rgb.data() + (static_cast<std::size_t>(y) * width + x) * components;
    }
};

namespace detail {
// pub comes first, and libjpeg keeps its address in cinfo->err, so DecodeErrorExit can cast that
// pointer back to this struct to reach the jump target.
struct DecodeErrors {
    jpeg_error_mgr pub;
    std::jmp_buf back;
};
// libjpeg's error_exit must not return, so this jumps back to the setjmp in Decode with value 1.
extern "C" inline void DecodeErrorExit(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<DecodeErrors*>(cinfo->err)->back, 1);
}
// Plain C data only in this frame: the jump back skips no destructor.
inline bool Decode(std::FILE* file, DecodedJpeg& out, std::uint8_t* (*grow)(DecodedJpeg&, std::size_t))
{
    jpeg_decompress_struct cinfo;
    DecodeErrors errors;
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = DecodeErrorExit;
    // setjmp gives 0 on the first pass; after a libjpeg error it returns again with 1, and the
    // decompressor is destroyed before failure is reported.
    if (setjmp(errors.back)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    out.progressive = cinfo.progressive_mode != 0;
    jpeg_start_decompress(&cinfo);
    // The header flag alone is not taken as proof; progressive stays true only if the started
    // decompressor also reports more than one scan.
    out.progressive = out.progressive && jpeg_has_multiple_scans(&cinfo);
    out.width = static_cast<int>(cinfo.output_width);
    out.height = static_cast<int>(cinfo.output_height);
    out.components = cinfo.output_components;
    // Bytes per output row. For example, 64 pixels with 3 components give 192, so 40 rows need
    // 7680 bytes from grow.
    const std::size_t stride = static_cast<std::size_t>(out.width) * out.components;
    std::uint8_t* pixels = grow(out, stride * out.height);
    // Each call writes one scanline into its own row and advances output_scanline, which ends the
    // loop after the last row.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}
}  // namespace detail

inline DecodedJpeg DecodeJpegFile(const std::string& path)
{
    DecodedJpeg out;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        out.error = "cannot open " + path;
        return out;
    }
    // The lambda resizes rgb to the requested count, zero-filled, and returns its data. A lambda
    // with no captures converts to the plain function pointer that Decode takes.
    out.ok = detail::Decode(file, out, [](DecodedJpeg& d, std::size_t bytes) {
        d.rgb.assign(bytes, 0);
        return d.rgb.data();
    });
    if (!out.ok) out.error = "libjpeg cannot decode " + path;
    // The file is closed only after Decode has returned, whether or not the decode succeeded.
    std::fclose(file);
    return out;
}

}  // namespace fsi::testing
