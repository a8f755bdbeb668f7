#pragma once
#include <cstdint>
#include <string>

namespace fluvora {

// A colour as the layout documents store it: red + green * 256 + blue * 65536.
using CellColor = std::uint32_t;

constexpr CellColor MakeCellColor(int red, int green, int blue) {
    return static_cast<CellColor>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int CellColorRed(CellColor c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int CellColorGreen(CellColor c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int CellColorBlue(CellColor c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

constexpr CellColor kCellWhite = 0xFFFFFF;
constexpr CellColor kCellBlack = 0;

enum TTableCellType { tctUnknown = 0, tctCol = 1, tctRow = 2 };
enum TTableCellHAlign { tchaLeft = 0, tchaCenter = 1, tchaRight = 2 };
enum TTableCellVAlign { tcvaTop = 0, tcvaCenter = 1, tcvaBottom = 2 };
enum TTableCellPictureMode { tcpmCenter = 0, tcpmStretch = 1, tcpmTile = 2 };

struct TTableCellBorders {
    bool left = true;
    bool top = true;
    bool right = true;
    bool bottom = true;
    friend bool operator==(const TTableCellBorders&, const TTableCellBorders&) = default;
};

// A font as the cells carry it: a point size meant at a resolution. Its pixel height follows from both,
// so the same font measures alike on every device.
struct CellFont {
    std::string name = "Arial";
    int size = 10; // points
    CellColor color = kCellBlack;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    int dpi = 96;

    // Em height in pixels at dpi: RoundHalfUp(|size| * dpi / 72), at least 1.
    int PixelSize() const;
    friend bool operator==(const CellFont&, const CellFont&) = default;
};

struct CellSize {
    int width = 0;
    int height = 0;
};

} // namespace fluvora
