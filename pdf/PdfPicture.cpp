/*
 * Holds the two kinds of picture: bitmaps stored as packed rows, and JPEG pictures stored as a
 * shared buffer of file bytes. libjpeg reads the JPEG header in FromBytes and compresses pixels in
 * Encode. Its fatal errors come back through setjmp/longjmp and become a false result, which the
 * public methods turn into EPdfInvalidImageFormat. Assign turns any bitmap into RGB rows and
 * encodes them at the picture's CompressionQuality.
 */
#include "pdf/PdfPicture.h"

#include "pdf/PdfErrors.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace fluvora::pdf {

// ---- TPdfBitmap ----

TPdfBitmap::TPdfBitmap(int width, int height, int bitsPerPixel)
    : width_(width), height_(height), bitsPerPixel_(bitsPerPixel) {
    if (width < 0 || height < 0 ||
        (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 24))
        throw EPdfInvalidImageFormat("invalid bitmap format.");
    // Each row is rounded up to whole bytes with no further padding. For example, width 10 gives 2
    // bytes at 1 bpp, 5 at 4 bpp, 10 at 8 bpp and 30 at 24 bpp. Pixels start at zero.
    stride_ = (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel) + 7) / 8;
    pixels_.assign(stride_ * static_cast<std::size_t>(height), 0);
}

// x and y must lie inside the bitmap, because Row and the indexing do not check them.
int TPdfBitmap::PixelIndex(int x, int y) const {
    const std::uint8_t* row = Row(y);
    switch (bitsPerPixel_) {
    case 1:
        // At 1 bpp, x = 10 reads byte 1 at bit shift 5. At 4 bpp, an even x reads the high nibble.
        return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4:
        return (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 15;
    case 8:
        return row[x];
    default:
        // A 24-bit bitmap has no palette indexes, so it reads as 0.
        return 0;
    }
}

void TPdfBitmap::SetPixelIndex(int x, int y, int index) {
    std::uint8_t* row = Row(y);
    switch (bitsPerPixel_) {
    case 1: {
        auto mask = static_cast<std::uint8_t>(1u << (7 - x % 8));
        // The pixel's bits are cleared and the index is masked to the bit depth. At 4 bpp, index
        // 0x1F stores 0xF.
        row[x / 8] = static_cast<std::uint8_t>((row[x / 8] & ~mask) | ((index & 1) ? mask : 0));
        break;
    }
    case 4: {
        int shift = x % 2 == 0 ? 4 : 0;
        row[x / 2] = static_cast<std::uint8_t>((row[x / 2] & ~(15 << shift)) | ((index & 15) << shift));
        break;
    }
    case 8:
        row[x] = static_cast<std::uint8_t>(index);
        break;
    default:
        // Setting an index on a 24-bit bitmap does nothing.
        break;
    }
}

TPdfColor TPdfBitmap::PixelColor(int x, int y) const {
    if (bitsPerPixel_ == 24) {
        const std::uint8_t* p = Row(y) + static_cast<std::size_t>(x) * 3;
        // The red, green and blue bytes 0x10, 0x20, 0x30 give 0x302010.
        return p[0] | (p[1] << 8) | (p[2] << 16);
    }
    auto index = static_cast<std::size_t>(PixelIndex(x, y));
    // An index past the end of the palette gives 0 rather than reading out of range.
    return index < Palette.size() ? Palette[index] : 0;
}

void TPdfBitmap::SetPixelColor(int x, int y, TPdfColor color) {
    // Paletted bitmaps are refused because they would need a palette lookup to store a colour.
    if (bitsPerPixel_ != 24)
        throw EPdfInvalidImageFormat("invalid bitmap format.");
    std::uint8_t* p = Row(y) + static_cast<std::size_t>(x) * 3;
    p[0] = static_cast<std::uint8_t>(color & 0xFF);
    p[1] = static_cast<std::uint8_t>((color >> 8) & 0xFF);
    p[2] = static_cast<std::uint8_t>((color >> 16) & 0xFF);
}

// ---- TPdfJpegPicture ----

namespace {
// libjpeg reports fatal errors through error_exit, which must not return: jump back to the caller.
struct JpegErrorJump {
    // pub must stay the first member: libjpeg holds a pointer to it, and JpegErrorExit casts that
    // pointer back to the whole struct.
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void JpegErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegErrorJump*>(cinfo->err);
    // Jumps back to the setjmp in the caller that is running, which then returns false.
    std::longjmp(err->jump, 1);
}

// Installed as emit_message, so libjpeg's warnings and trace messages print nothing.
void JpegSilence(j_common_ptr, int) {}

// Plain C data only between setjmp and longjmp. Returns false on a libjpeg error.
bool EncodePixels(const std::uint8_t* pixels, int width, int height, std::size_t stride, int quality,
                  bool bgrx, unsigned char** out, unsigned long* outSize) {
    jpeg_compress_struct cinfo;
    JpegErrorJump err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = JpegErrorExit;
    err.pub.emit_message = JpegSilence;
    // setjmp returns 0 on the first pass and nonzero after a longjmp. In that case the compressor
    // is destroyed to release libjpeg's memory.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    // libjpeg allocates the output buffer and sets *out and *outSize. Encode frees the buffer with
    // std::free.
    jpeg_mem_dest(&cinfo, out, outSize);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = bgrx ? 4 : 3;
    // For plBgrx, libjpeg reads 4 bytes a pixel and ignores the fourth.
    cinfo.in_color_space = bgrx ? JCS_EXT_BGRX : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // The cast only satisfies libjpeg's non-const row pointer type. Rows are taken stride
        // bytes apart from the top.
        auto* row = const_cast<JSAMPROW>(pixels + static_cast<std::size_t>(cinfo.next_scanline) * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

// Reads only the header; no pixels are decoded.
bool ReadHeader(const std::string& bytes, int* width, int* height, int* components) {
    jpeg_decompress_struct cinfo;
    JpegErrorJump err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = JpegErrorExit;
    err.pub.emit_message = JpegSilence;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    // Any result other than JPEG_HEADER_OK counts as failure.
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    *width = static_cast<int>(cinfo.image_width);
    *height = static_cast<int>(cinfo.image_height);
    *components = cinfo.num_components;
    // Only three channels in YCbCr or RGB are RGB pictures; CMYK/YCCK count as other channel layouts.
    if (cinfo.num_components == 3 && cinfo.jpeg_color_space != JCS_YCbCr && cinfo.jpeg_color_space != JCS_RGB)
        *components = 0;
    jpeg_destroy_decompress(&cinfo);
    return true;
}
} // namespace

const std::string& TPdfJpegPicture::Bytes() const {
    // The static empty string lets a default-constructed picture return a valid reference.
    static const std::string empty;
    return bytes_ ? *bytes_ : empty;
}

TPdfJpegPicture TPdfJpegPicture::FromBytes(std::string bytes) {
    TPdfJpegPicture picture;
    // The header check runs before the bytes are moved, so on failure the picture is never built.
    if (bytes.empty() || !ReadHeader(bytes, &picture.width_, &picture.height_, &picture.components_))
        throw EPdfInvalidImageFormat("invalid jpeg data.");
    // The string is moved into the shared buffer, not copied.
    picture.bytes_ = std::make_shared<const std::string>(std::move(bytes));
    return picture;
}

TPdfJpegPicture TPdfJpegPicture::Encode(const std::uint8_t* pixels, int width, int height, std::size_t stride,
                                        int quality, TPixelLayout layout) {
    const bool bgrx = layout == TPixelLayout::plBgrx;
    // The stride must cover a full row: at least width*3 bytes for plRgb, or width*4 for plBgrx.
    if (!pixels || width <= 0 || height <= 0 || width > 65500 || height > 65500 ||
        stride < static_cast<std::size_t>(width) * (bgrx ? 4 : 3))
        throw EPdfInvalidImageFormat("invalid bitmap format.");
    // Out-of-range quality is clamped instead of refused: 0 becomes 1 and 150 becomes 100.
    if (quality < 1)
        quality = 1;
    if (quality > 100)
        quality = 100;
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    bool ok = EncodePixels(pixels, width, height, stride, quality, bgrx, &out, &outSize);
    // The guard frees libjpeg's buffer on every path, including the throw below and after the
    // bytes are copied out.
    std::unique_ptr<unsigned char, decltype(&std::free)> guard(out, &std::free);
    if (!ok || !out)
        throw EPdfInvalidImageFormat("jpeg compression failed.");
    TPdfJpegPicture picture;
    picture.bytes_ = std::make_shared<const std::string>(reinterpret_cast<const char*>(out), outSize);
    picture.width_ = width;
    picture.height_ = height;
    // Always 3, because both layouts encode as RGB.
    picture.components_ = 3;
    picture.CompressionQuality = quality;
    return picture;
}

void TPdfJpegPicture::Assign(const TPdfBitmap& bitmap) {
    const int quality = CompressionQuality;
    if (bitmap.BitsPerPixel() == 24) {
        *this = Encode(bitmap.Row(0), bitmap.Width(), bitmap.Height(), bitmap.Stride(), quality);
        return;
    }
    // Other depths are expanded into packed RGB rows through the palette. An empty bitmap reaches
    // Encode with width 0, which throws.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(bitmap.Width()) * 3 *
                                  static_cast<std::size_t>(bitmap.Height()));
    std::size_t i = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            TPdfColor c = bitmap.PixelColor(x, y);
            // The low byte of 0x00BBGGRR is red, so 0x302010 becomes the bytes 0x10, 0x20, 0x30.
            rgb[i++] = static_cast<std::uint8_t>(c & 0xFF);
            rgb[i++] = static_cast<std::uint8_t>((c >> 8) & 0xFF);
            rgb[i++] = static_cast<std::uint8_t>((c >> 16) & 0xFF);
        }
    *this = Encode(rgb.data(), bitmap.Width(), bitmap.Height(), static_cast<std::size_t>(bitmap.Width()) * 3,
                   quality);
}

} // namespace fluvora::pdf
