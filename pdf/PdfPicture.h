#pragma once
#include "pdf/PdfCanvas.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fluvora::pdf {

// A picture handed to the image items: a bitmap or a JPEG picture.
class TPdfPicture {
public:
    virtual ~TPdfPicture() = default;
    virtual bool IsEmpty() const = 0;
    virtual std::unique_ptr<TPdfPicture> Clone() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

// Pixels in rows, top row first. 1, 4 and 8 bits per pixel are palette indexes (most significant bits
// first); 24 bits are red, green, blue bytes.
class TPdfBitmap final : public TPdfPicture {
public:
    TPdfBitmap() = default;
    TPdfBitmap(int width, int height, int bitsPerPixel);

    bool IsEmpty() const override { return width_ <= 0 || height_ <= 0; }
    std::unique_ptr<TPdfPicture> Clone() const override { return std::make_unique<TPdfBitmap>(*this); }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    int BitsPerPixel() const { return bitsPerPixel_; }
    std::size_t Stride() const { return stride_; }
    std::uint8_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * stride_; }
    const std::uint8_t* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * stride_; }

    // Palette index of a pixel of a paletted bitmap.
    int PixelIndex(int x, int y) const;
    void SetPixelIndex(int x, int y, int index);
    // Colour of a pixel as 0x00BBGGRR.
    TPdfColor PixelColor(int x, int y) const;
    void SetPixelColor(int x, int y, TPdfColor color);

    // Up to 1 << bitsPerPixel entries, 0x00BBGGRR.
    std::vector<TPdfColor> Palette;

private:
    int width_ = 0, height_ = 0, bitsPerPixel_ = 24;
    std::size_t stride_ = 0;
    std::vector<std::uint8_t> pixels_;
};

// A JPEG file in memory with its pixel size and channel count.
class TPdfJpegPicture final : public TPdfPicture {
public:
    TPdfJpegPicture() = default;
    // Takes JPEG file bytes; reads the size and channel count from its header. Bytes that are no JPEG
    // raise EPdfInvalidImageFormat.
    static TPdfJpegPicture FromBytes(std::string bytes);
    // How the pixels handed to Encode lie in memory: plRgb 3 bytes a pixel (red, green, blue); plBgrx 4
    // bytes a pixel (blue, green, red, unused), a 32-bit 0x??RRGGBB pixel as a little-endian machine holds
    // it. The picture is RGB either way.
    enum class TPixelLayout { plRgb, plBgrx };
    // Encodes pixels (rows top first, stride bytes apart) at the quality (1..100).
    static TPdfJpegPicture Encode(const std::uint8_t* pixels, int width, int height, std::size_t stride,
                                  int quality, TPixelLayout layout = TPixelLayout::plRgb);
    // Encodes the bitmap at CompressionQuality.
    void Assign(const TPdfBitmap& bitmap);

    bool IsEmpty() const override { return !bytes_ || bytes_->empty(); }
    std::unique_ptr<TPdfPicture> Clone() const override { return std::make_unique<TPdfJpegPicture>(*this); }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    int Components() const { return components_; }
    // The JPEG file exactly as it would be saved.
    const std::string& Bytes() const;
    // The same bytes, shared: copies of the picture and the images made from it hold one buffer.
    std::shared_ptr<const std::string> SharedBytes() const { return bytes_; }

    int CompressionQuality = 90;

private:
    std::shared_ptr<const std::string> bytes_;
    int width_ = 0, height_ = 0, components_ = 0;
};

} // namespace fluvora::pdf
