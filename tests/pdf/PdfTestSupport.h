#pragma once
#include "pdf/PdfPicture.h"
#include "pdf/PdfText.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fluvora::pdf::test {

struct ToolResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs an outside program with arguments (no shell), capturing its output and exit code.
ToolResult RunTool(const std::vector<std::string>& args);
// True when the program is on PATH.
bool HaveTool(const std::string& name);

// Skips the test when a tool is missing; under CI=true a missing tool fails it instead.
#define REQUIRE_TOOL(name)                                                                                   \
    do {                                                                                                     \
        if (!::fluvora::pdf::test::HaveTool(name)) {                                                         \
            if (::fluvora::pdf::test::InCi())                                                                \
                FAIL() << "missing tool under CI: " << (name);                                               \
            GTEST_SKIP() << "missing tool: " << (name);                                                      \
        }                                                                                                    \
    } while (0)
bool InCi();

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
