#pragma once
#include "pdf/PdfPicture.h"
#include "pdf/PdfText.h"
#include "support/OutsideTools.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fluvora::pdf::test {

using fluvora::test::HaveTool;
using fluvora::test::InCi;
using fluvora::test::RunTool;
using fluvora::test::ToolResult;

// A fixed clock for reproducible documents: 2024-01-02 03:04:05.
TPdfDateTime FixedDate();

// RGB pixels of a test picture: left half red, right half blue, with a green square in the middle.
std::vector<std::uint8_t> TestPixels(int width, int height);
TPdfJpegPicture TestJpeg(int width, int height, int quality = 95);

// Reads a binary PPM (P6) file into RGB pixels.
struct Ppm {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    std::array<int, 3> At(int x, int y) const;
};
Ppm ReadPpm(const std::filesystem::path& file);

std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const std::string& bytes);

// Independent check of a file's layout: header, every object at its xref offset, 20-byte xref lines,
// /Size, startxref, and the /Length of every stream. Returns a list of faults (empty when sound).
std::vector<std::string> CheckLayout(const std::string& pdf);

} // namespace fluvora::pdf::test
