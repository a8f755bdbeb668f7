/*
 * Computes pixel placements for the chimney editor's rows from the form width W. Flue rows use six
 * columns, and the top row uses eighths. Each function fills a value-initialised array indexed by
 * slot, so any slot a case does not set keeps its default placement. The flue row's contents
 * depend on the flue's type code, and the height fields appear on flue 1 only. The pallet row can
 * widen the pallet list at the cost of the pallet quantity edit. OfferHeaderFor derives which
 * offer header parts show from the quick and stock-order flags.
 */
#include "configurator/options/EditorLayout.h"

#include <algorithm>

namespace fluvora {

FlueRowPlacements FlueRowLayout(int W, int flue, std::string_view type, int adapter90LabelWidth,
                                int doorLabelWidth) {
    constexpr int m = kLayoutMargin;
    // With W at 1200, c is 200 and column k starts at k*200 + m. Labels are 3m narrower than a
    // column, and lists are 2m narrower.
    const int c = W / 6;
    const int label = c - 3 * m;
    const int list = c - 2 * m;
    // A count list ends before the label of the next column, which may start 20 pixels early.
    const int count = c - 3 * m - 20;
    FlueRowPlacements p{};
    // Slots given only a left edge are stored with width -1.
    const auto set = [&p](FlueSlot s, int left, int width = -1) {
        p[static_cast<std::size_t>(s)] = Placement{left, width};
    };
    set(FlueSlot::TypeLabel, m, label);
    set(FlueSlot::TypeList, c + m, list);
    set(FlueSlot::SizeLabel, 2 * c + m, label);
    set(FlueSlot::SizeList, 3 * c + m, list);
    if (flue == 1) {
        set(FlueSlot::HeightLabel, 4 * c + m, label);
        set(FlueSlot::HeightList, 5 * c + m, list);
    }
    if (type == "QV" || type == "QRV" || type == "RN") {
        // The 90° label is right-aligned to end at c - m, just before the list at c + m. The
        // uptake caption fills the space to its left, less 6 pixels.
        const int left90 = c - m - adapter90LabelWidth;
        set(FlueSlot::Adapter90Label, left90);
        set(FlueSlot::UptakeCaption, m, left90 - 6 - m);
        set(FlueSlot::Adapter90List, c + m, count);
        set(FlueSlot::Adapter45Label, 2 * c + m, label);
        set(FlueSlot::Adapter45List, 3 * c + m, count);
        set(FlueSlot::CockleLabel, 4 * c + m - 20, label + 20);
        set(FlueSlot::CockleList, 5 * c + m, count);
    } else if (type == "NVQF1") {
        set(FlueSlot::ConnectionsLabel, m, label);
        set(FlueSlot::ConnectionsList, c + m, count);
    } else if (type == "NVQ") {
        set(FlueSlot::ConnectionsLabel, m, label);
        set(FlueSlot::ConnectionsList, c + m, count);
        set(FlueSlot::LasLabel, 2 * c + m, label);
        set(FlueSlot::LasList, 3 * c + m, count);
    } else if (type == "NV") {
        set(FlueSlot::ConnectionsLabel, m, label);
        set(FlueSlot::ConnectionsList, c + m, count);
        set(FlueSlot::CockleLabel, 2 * c + m - 20, label + 20);
        set(FlueSlot::CockleList, 3 * c + m, count);
    }
    set(FlueSlot::DoorLabel, c - m - doorLabelWidth);
    set(FlueSlot::DoorBox, c + m);
    set(FlueSlot::RainLabel, m, label);
    set(FlueSlot::RainList, c + m, 2 * c - 2 * m);
    // The rubber grid takes the last two columns below the head, where no type with rubbers has lists.
    set(FlueSlot::RubberGrid, 4 * c + m, 2 * c - 2 * m);
    return p;
}

TopRowPlacements TopAndPalletRowsLayout(int W, int palletListWidth) {
    constexpr int m = kLayoutMargin;
    // The top row is laid out in eighths of W, with e at 150 for a W of 1200. The moulder ring
    // takes whatever is left up to W.
    const int e = W / 8;
    const int c = W / 6;
    TopRowPlacements p{};
    const auto set = [&p](TopSlot s, int left, int width) { p[static_cast<std::size_t>(s)] = {left, width}; };
    set(TopSlot::Aerator, 4 * m, e - m);
    set(TopSlot::CoverLabel, e + 2 * m, 2 * e - 3 * m);
    set(TopSlot::CoverList, 3 * e + m, 2 * e - 2 * m);
    set(TopSlot::BraceSet, 5 * e + m, 2 * e - 2 * m);
    set(TopSlot::MoulderRing, 7 * e + m, W - 7 * e - m);
    set(TopSlot::QuantityLabel, m, c - 3 * m);
    set(TopSlot::QuantityEdit, c + m, c - 2 * m);
    set(TopSlot::PaletteTypeLabel, 2 * c + m, c - 3 * m);
    // A pallet's name is read whole: the list takes what it needs from the quantity edit's room.
    const int extra =
        std::clamp(palletListWidth - (c - 3 * m), 0, std::max(0, c - 2 * m - kMinPaletteQuantityEditWidth));
    set(TopSlot::PaletteTypeList, 3 * c + m, c - 3 * m + extra);
    set(TopSlot::PaletteQuantityLabel, 4 * c + m + extra, c - 3 * m);
    set(TopSlot::PaletteQuantityEdit, 5 * c + m + extra, c - 2 * m - extra);
    return p;
}

OfferHeaderState OfferHeaderFor(bool quickMode, bool storageOrderMode) {
    OfferHeaderState s;
    // Fields show in stock-order mode, the customer shows in quick mode, and the append, offer and
    // vendor parts need both modes.
    s.fieldsVisible = storageOrderMode;
    s.appendVisible = quickMode && storageOrderMode;
    s.customerVisible = quickMode;
    s.offerVisible = quickMode && storageOrderMode;
    s.vendorVisible = quickMode && storageOrderMode;
    return s;
}

} // namespace fluvora
