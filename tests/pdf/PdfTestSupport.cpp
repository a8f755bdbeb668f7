/*
 * Supplies the PDF tests with a constant clock, a known test picture and its JPEG encoding,
 * whole-file reads and writes, a parser for binary PPM renders, and a layout checker for written
 * PDFs. TestPixels is the single source for both TestJpeg and the pixel comparisons, so a rendered
 * page can be checked against the exact colours that were encoded. CheckLayout works backwards
 * from the end of the file. It finds the last startxref, follows its offset to the xref table, and
 * checks every 20-byte entry against the object it names. It then checks the trailer's /Size and
 * each stream's /Length, collecting readable fault strings instead of stopping at the first
 * problem.
 */
#include "PdfTestSupport.h"

#include <array>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <regex>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fluvora::pdf::test {

// Returns the same timestamp on every call, so a report given this as its clock writes identical
// date strings on each run.
TPdfDateTime FixedDate() {
    return {2024, 1, 2, 3, 4, 5};
}

std::vector<std::uint8_t> TestPixels(int width, int height) {
    // Three bytes per pixel in row-major order. Both dimensions are widened to size_t before
    // multiplying, so the byte count is not computed in int.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = rgb.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                            static_cast<std::size_t>(x)) *
                                               3;
            // The centre square covers the middle quarter in each direction. For example, width 8
            // gives columns 3 and 4 (3*8/8 = 3 inclusive, 5*8/8 = 5 exclusive). It is tested
            // first, so it overrides the red and blue halves.
            bool centre =
                x >= width * 3 / 8 && x < width * 5 / 8 && y >= height * 3 / 8 && y < height * 5 / 8;
            if (centre) {
                p[0] = 0, p[1] = 200, p[2] = 0;
            } else if (x < width / 2) {
                p[0] = 220, p[1] = 20, p[2] = 20;
            } else {
                p[0] = 20, p[1] = 20, p[2] = 220;
            }
        }
    return rgb;
}

TPdfJpegPicture TestJpeg(int width, int height, int quality) {
    auto rgb = TestPixels(width, height);
    // The row stride is width*3 because TestPixels packs rows with no padding.
    return TPdfJpegPicture::Encode(rgb.data(), width, height, static_cast<std::size_t>(width) * 3, quality);
}

// No bounds check: x and y must lie inside width and height, and rgb must hold at least
// width*height*3 bytes, which every non-empty Ppm returned by ReadPpm does.
std::array<int, 3> Ppm::At(int x, int y) const {
    const std::uint8_t* p =
        rgb.data() +
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return {p[0], p[1], p[2]};
}

Ppm ReadPpm(const std::filesystem::path& file) {
    std::string data = ReadFile(file);
    std::istringstream in(data);
    std::string magic;
    int maxval = 0;
    Ppm ppm;
    in >> magic >> ppm.width >> ppm.height >> maxval;
    // Consumes the single whitespace byte between maxval and the binary data, so tellg then points
    // at the first pixel byte.
    in.get();
    // Only 8-bit binary PPM is accepted; anything else yields an empty Ppm with width and height
    // 0, which callers detect by asserting on the size.
    if (magic != "P6" || maxval != 255)
        return {};
    auto offset = static_cast<std::size_t>(in.tellg());
    ppm.rgb.assign(data.begin() + static_cast<std::ptrdiff_t>(offset), data.end());
    // Trailing bytes beyond the pixels are kept, but fewer than width*height*3 bytes also gives
    // the empty Ppm.
    if (ppm.rgb.size() < static_cast<std::size_t>(ppm.width) * static_cast<std::size_t>(ppm.height) * 3)
        return {};
    return ppm;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Binary mode keeps CR and LF bytes unchanged, which CheckLayout and the byte searches in the
    // tests depend on.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

std::vector<std::string> CheckLayout(const std::string& pdf) {
    std::vector<std::string> faults;
    auto fault = [&](const std::string& f) { faults.push_back(f); };
    // rfind at position 0 is a prefix test: the file must begin with exactly this header,
    // including the space before CRLF.
    if (pdf.rfind("%PDF-1.2 \r\n", 0) != 0)
        fault("header");
    const std::string tail = "\r\n%%EOF\r\n";
    if (pdf.size() < tail.size() || pdf.compare(pdf.size() - tail.size(), tail.size(), tail) != 0)
        fault("no %%EOF at the end");
    // rfind picks the last startxref in the file; 11 is the length of "startxref\r\n", so atoll
    // parses the offset on the following line.
    std::size_t sx = pdf.rfind("startxref\r\n");
    if (sx == std::string::npos) {
        fault("no startxref");
        return faults;
    }
    long long xrefAt = std::atoll(pdf.c_str() + sx + 11);
    // An offset of 0 or one past the end is a fault, as is any offset that does not land on the
    // "xref" keyword line.
    if (xrefAt <= 0 || static_cast<std::size_t>(xrefAt) >= pdf.size() ||
        pdf.compare(static_cast<std::size_t>(xrefAt), 6, "xref\r\n") != 0) {
        fault("startxref does not point at xref");
        return faults;
    }
    std::size_t pos = static_cast<std::size_t>(xrefAt) + 6;
    std::size_t eol = pdf.find("\r\n", pos);
    // The subsection header reads "first count"; only a single subsection starting at object 0 is
    // accepted.
    std::string sub = pdf.substr(pos, eol - pos);
    int first = -1, count = -1;
    std::istringstream(sub) >> first >> count;
    if (first != 0 || count < 1)
        fault("subsection line: " + sub);
    pos = eol + 2;
    // Each entry must be exactly 20 bytes: a 10-digit offset, a space, a 5-digit generation, a
    // space, n or f, and then CRLF.
    std::regex entryRe("^(\\d{10}) (\\d{5}) ([nf])\r\n$");
    for (int i = 0; i < count; ++i) {
        if (pos + 20 > pdf.size()) {
            fault("xref cut short");
            return faults;
        }
        std::string line = pdf.substr(pos, 20);
        std::smatch m;
        if (!std::regex_match(line, m, entryRe)) {
            fault("xref line " + std::to_string(i) + " is not 20 bytes of the right form");
        } else if (i == 0) {
            // Entry 0 must be the free-list head with generation 65535, byte for byte.
            if (line != "0000000000 65535 f\r\n")
                fault("entry 0: " + line);
        } else {
            // Entry i must be in use, and its offset must start "i 0 obj" plus CRLF. For example,
            // entry 3 with offset 0000001234 needs "3 0 obj\r\n" at byte 1234.
            std::size_t off = std::stoull(m[1].str());
            std::string head = std::to_string(i) + " 0 obj\r\n";
            if (m[3].str() != "n" || pdf.compare(off, head.size(), head) != 0)
                fault("entry " + std::to_string(i) + " does not point at its object");
        }
        pos += 20;
    }
    if (pdf.compare(pos, 9, "trailer\r\n") != 0)
        fault("no trailer after the xref lines");
    std::smatch sm;
    std::string trailer = pdf.substr(pos);
    // Searches everything after the table, so the first /Size found after the xref lines is
    // compared with the entry count.
    if (!std::regex_search(trailer, sm, std::regex("/Size (\\d+)")) || std::stoi(sm[1].str()) != count)
        fault("/Size differs from the number of xref lines");
    // Streams: the /Length of the dictionary just before each "stream" keyword.
    std::size_t s = 0;
    while ((s = pdf.find("\r\nstream\r\n", s)) != std::string::npos) {
        // The dictionary is taken from the nearest " obj\r\n<<" before the keyword, so /Length
        // must be a direct number inside that object's own dictionary.
        std::size_t dictStart = pdf.rfind(" obj\r\n<<", s);
        std::string dict = pdf.substr(dictStart, s - dictStart);
        // 10 is the length of "\r\nstream\r\n", so dataStart is the first data byte.
        std::size_t dataStart = s + 10;
        std::size_t end = pdf.find("\nendstream", dataStart);
        if (!std::regex_search(dict, sm, std::regex("/Length (\\d+)\r\n"))) {
            fault("stream without a direct /Length");
        } else {
            // The data may itself contain "\nendstream"-like bytes: trust /Length, then verify the keyword.
            std::size_t length = std::stoull(sm[1].str());
            if (pdf.compare(dataStart + length, 10, "\nendstream") != 0)
                fault("/Length " + std::to_string(length) + " does not end at endstream");
            end = dataStart + length;
        }
        // Resumes at the end of the data, or just after the keyword when no endstream was found.
        // The search position only moves forward, so each stream is visited once.
        s = end == std::string::npos ? dataStart : end;
    }
    return faults;
}

} // namespace fluvora::pdf::test
