#pragma once
// The chimney editor's layout arithmetic: equal columns over the width W (the main window's width less
// the navigation tree's when it shows), c = W div 6 with margin m = 3, and the top row's units
// e = W div 8. Positions are left edges in pixels; a width of -1 keeps the control's width. Also the
// header rule: which offer fields and choose buttons show in which mode.
#include <array>
#include <optional>
#include <string_view>

namespace fluvora {

inline constexpr int kLayoutMargin = 3;

struct Placement {
    int left = 0;
    int width = -1;
    friend bool operator==(const Placement&, const Placement&) = default;
};

// The controls of one flue row (flue 2 has no height; only flue 1 has the rubber hint labels).
enum class FlueSlot : int {
    TypeLabel,
    TypeList, // also the type caption panel of flue 1
    SizeLabel,
    SizeList,
    HeightLabel,
    HeightList,
    UptakeCaption, // the "Uptake Adapter" label before the 90° label
    Adapter90Label,
    Adapter90List,
    Adapter45Label,
    Adapter45List,
    CockleLabel,
    CockleList,
    ConnectionsLabel,
    ConnectionsList,
    LasLabel,
    LasList,
    DoorLabel,
    DoorBox,
    RainLabel,
    RainList,
    RubberGrid, // also the rubber hint labels of flue 1
    Count
};
inline constexpr std::size_t kFlueSlotCount = static_cast<std::size_t>(FlueSlot::Count);
// nullopt: the control keeps its designed position.
using FlueRowPlacements = std::array<std::optional<Placement>, kFlueSlotCount>;

// LayoutFlueRow(n): the head (type, size and for flue 1 the height), the option lists by the flue's type
// code (QV, QRV, RN; NVQF1; NVQ; NV; any other type keeps the designed places), then the cleaner door and
// the rain protector. The 90° and cleaner-door labels end m before column 1, so their widths are needed.
FlueRowPlacements FlueRowLayout(int W, int flue, std::string_view typeCode, int adapter90LabelWidth,
                                int doorLabelWidth);

enum class TopSlot : int {
    Aerator,
    CoverLabel,
    CoverList,
    BraceSet,
    MoulderRing,
    QuantityLabel,
    QuantityEdit,
    PaletteTypeLabel,
    PaletteTypeList,
    PaletteQuantityLabel,
    PaletteQuantityEdit,
    Count
};
inline constexpr std::size_t kTopSlotCount = static_cast<std::size_t>(TopSlot::Count);
using TopRowPlacements = std::array<Placement, kTopSlotCount>;

// LayoutTopAndPalletRows: the ventilation, cover, brace-set and moulder-ring row on units e, the quantity
// and pallet row on columns c. A pallet list that needs more than its column (palletListWidth: the width
// its longest pallet name needs) widens into the pallet-quantity edit's room, which moves right and keeps
// at least kMinPaletteQuantityEditWidth.
inline constexpr int kMinPaletteQuantityEditWidth = 48;
TopRowPlacements TopAndPalletRowsLayout(int W, int palletListWidth = 0);

// UpdateOfferHeader: the name and offer fields show in stock-order mode; in quick mode the customer button
// shows, and in stock-order mode the vendor and offer buttons and the append box; outside quick mode none of
// the four: no customer, vendor or offer is chosen there, and a grid opened to choose one would offer no way
// back to the editor. Buttons are enabled when shown; the append box is always disabled here.
struct OfferHeaderState {
    bool fieldsVisible = false;
    bool appendVisible = false;
    bool customerVisible = false;
    bool offerVisible = false;
    bool vendorVisible = false;
    friend bool operator==(const OfferHeaderState&, const OfferHeaderState&) = default;
};
OfferHeaderState OfferHeaderFor(bool quickMode, bool storageOrderMode);

} // namespace fluvora
