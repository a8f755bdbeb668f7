#pragma once
// The choices of the print preview's lists and fields: zooms, PDF resolutions, the JPEG quality, and the
// texts of the save dialog.
#include <array>
#include <string>

namespace fluvora {

// An item of a drop-down list and the value its holder carries.
struct ChoiceItem {
    const char* caption;
    int value;
};

inline constexpr std::array<ChoiceItem, 6> kZoomItems{
    {{"25%", 25}, {"50%", 50}, {"75%", 75}, {"100%", 100}, {"150%", 150}, {"200%", 200}}};
inline constexpr std::array<ChoiceItem, 3> kResolutionItems{
    {{"100 DPI", 100}, {"150 DPI", 150}, {"300 DPI", 300}}};

// What the lists select at first: zoom 100 % (InitForm), 150 DPI (FormCreate).
inline constexpr int kInitialZoom = 100;
inline constexpr int kInitialResolution = 150;

// The JPEG quality of the PDF pages: the field offers 10..100 and starts at 90; a value from anywhere else
// is brought into that range before it reaches the encoder.
inline constexpr int kMinJpegQuality = 10;
inline constexpr int kMaxJpegQuality = 100;
inline constexpr int kDefaultJpegQuality = 90;
int ClampJpegQuality(int quality);

// The progress bar after page `page` of `count`: RoundHalfUp(page / count * 100); 100 when there are no
// pages.
int ProgressPercent(int page, int count);

// The save dialog's filter, "PDF (*.pdf)|*.pdf", and its default extension.
std::string PdfSaveFilter();
inline constexpr const char* kPdfExtension = "pdf";

} // namespace fluvora
