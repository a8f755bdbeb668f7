// The chimney editor's layout over the window's width, the option controls a flue's type offers, and the
// header per mode.
#include "configurator/editor/ChimneyEditor.h"

#include "common/core/ValueDomains.h"
#include "common/db/Datasets.h"
#include "configurator/options/EditorLayout.h"
#include "configurator/options/OptionStatements.h"

#include <algorithm>

namespace fluvora {

namespace {

// Moves a widget sideways only: the left edge comes from the placement, while top and height stay
// as they are. A negative width keeps the widget's current width. A null widget or an empty
// placement leaves everything untouched.
void Place(QWidget* w, const std::optional<Placement>& p) {
    if (w == nullptr || !p)
        return;
    w->setGeometry(p->left, w->y(), p->width >= 0 ? p->width : w->width(), w->height());
}

// Wraps a plain placement so that both overloads share the same null and width rules.
void Place(QWidget* w, const Placement& p) {
    Place(w, std::optional<Placement>(p));
}

} // namespace

int TChimneyEditor::LayoutWidth() const {
    // A width set from outside always wins over the page's own width.
    if (layoutWidth_)
        return layoutWidth_();
    // A page the book does not show has the width it had when it last showed; it gets the book's (at least
    // its minimum) when it shows again, and is laid out again then.
    const QWidget* book = page_.parentWidget();
    if (page_.isVisible() || book == nullptr)
        return page_.width();
    return std::max(book->contentsRect().width(), page_.minimumWidth());
}

// Places every control of flue n's row at the slot FlueRowLayout computes from W, this flue's type
// code and the widths of two labels.
void TChimneyEditor::LayoutFlueRow(int n) {
    const FlueControls& f = Flue(n);
    const int W = LayoutWidth();
    // The cleaner-door label is right-aligned in a box from m to m before column 1.
    f.lUpperCleanerDoor->resize(W / 6 - 2 * kLayoutMargin, f.lUpperCleanerDoor->height());
    const FlueRowPlacements p =
        FlueRowLayout(W, n, TypeCode(n), f.lUptakeAdapter90->width(), f.lUpperCleanerDoor->width());
    // Each slot's enum value indexes the placement array.
    const auto at = [&p](FlueSlot s) { return p[static_cast<std::size_t>(s)]; };
    Place(f.lType, at(FlueSlot::TypeLabel));
    Place(f.cbType, at(FlueSlot::TypeList));
    Place(f.lSize, at(FlueSlot::SizeLabel));
    Place(f.cbSize, at(FlueSlot::SizeList));
    Place(f.lUptakeAdapter, at(FlueSlot::UptakeCaption));
    Place(f.lUptakeAdapter90, at(FlueSlot::Adapter90Label));
    Place(f.cbUptakeAdapter, at(FlueSlot::Adapter90List));
    Place(f.lUptakeAdapter45, at(FlueSlot::Adapter45Label));
    Place(f.cbUptakeAdapter45, at(FlueSlot::Adapter45List));
    Place(f.lUptakeAdapterCA, at(FlueSlot::CockleLabel));
    Place(f.cbUptakeAdapterCA, at(FlueSlot::CockleList));
    Place(f.lConnections, at(FlueSlot::ConnectionsLabel));
    Place(f.cbConnections, at(FlueSlot::ConnectionsList));
    Place(f.lLASConnections, at(FlueSlot::LasLabel));
    Place(f.cbLASConnections, at(FlueSlot::LasList));
    Place(f.lUpperCleanerDoor, at(FlueSlot::DoorLabel));
    Place(f.cbUpperCleanerDoor, at(FlueSlot::DoorBox));
    Place(f.lRainProtector, at(FlueSlot::RainLabel));
    Place(f.lcbRainProtector, at(FlueSlot::RainList));
    Place(f.sgUptakeWithRubber, at(FlueSlot::RubberGrid));
    // The first flue's row also carries the height controls and the display panel over its type
    // list. The two rubber labels share the rubber grid's slot, so they stand where the grid would
    // be.
    if (n == 1) {
        Place(page_.pOCFirstFlueTypeDisp, at(FlueSlot::TypeList));
        Place(page_.lOCHeight, at(FlueSlot::HeightLabel));
        Place(page_.cbOCHeight, at(FlueSlot::HeightList));
        Place(page_.lOCRubberVisible, at(FlueSlot::RubberGrid));
        Place(page_.lOCRubberVisible2, at(FlueSlot::RubberGrid));
    }
}

void TChimneyEditor::LayoutTopAndPalletRows() {
    TpOffersChimneys& p = page_;
    // The pallet-type list's preferred width is passed so the pallet row can make room for it.
    const TopRowPlacements t = TopAndPalletRowsLayout(LayoutWidth(), p.cbOCPaletteType->sizeHint().width());
    const auto at = [&t](TopSlot s) { return t[static_cast<std::size_t>(s)]; };
    Place(p.cbOCAerator, at(TopSlot::Aerator));
    Place(p.lOCBetonCover, at(TopSlot::CoverLabel));
    Place(p.cbOCBetonCover, at(TopSlot::CoverList));
    Place(p.cbOCBraceSet, at(TopSlot::BraceSet));
    Place(p.cbOCMoulderRing, at(TopSlot::MoulderRing));
    Place(p.lOCQuantity, at(TopSlot::QuantityLabel));
    Place(p.eOCQuantity, at(TopSlot::QuantityEdit));
    Place(p.lOCPaletteType, at(TopSlot::PaletteTypeLabel));
    Place(p.cbOCPaletteType, at(TopSlot::PaletteTypeList));
    Place(p.lOCPaletteQuantity, at(TopSlot::PaletteQuantityLabel));
    Place(p.eOCPaletteQuantity, at(TopSlot::PaletteQuantityEdit));
}

// Lays both rows out again, then reads flue n's type capabilities from the catalogue. It shows
// only the controls that type offers.
void TChimneyEditor::ApplyFlueCapabilities(int n) {
    LayoutFlueRow(n);
    LayoutTopAndPalletRows();
    Session& ctx = Ctx();
    const FlueControls& f = Flue(n);
    Dataset& ds = ctx.datasets.dsWrk2;
    DatasetCloser closer(ds);
    ds.SetSQL(CapabilitiesSql(TypeCode(n)));
    ds.Open();
    // When the type has no capability row, every flag reads false. The row then hides the door,
    // the adapters, the connections and the rubber grid, and on flue 2 also the rain protector.
    const bool found = !ds.Eof();
    const auto flag = [&ds, found](const char* column) {
        return found && FlagIsTrue(ds.FieldByName(column).TextView());
    };
    const bool adapter90 = flag("fustcso");
    const bool adapter45 = flag("fustcso45");
    const bool cockle = flag("fustcsocsk");
    const bool connections = flag("bekotes");
    const bool las = flag("lasbekotes");
    const bool rubber = flag("fustcsogumi");
    const ProgramState& s = ctx.state;
    const auto show = [](bool visible, std::initializer_list<QWidget*> widgets) {
        for (QWidget* w : widgets)
            w->setVisible(visible);
    };
    show(found, {f.lUpperCleanerDoor, f.cbUpperCleanerDoor});
    if (n == 2)
        show(found, {f.lRainProtector, f.lcbRainProtector});
    show(adapter90, {f.lUptakeAdapter90, f.cbUptakeAdapter});
    show(adapter45, {f.lUptakeAdapter45, f.cbUptakeAdapter45});
    show(cockle, {f.lUptakeAdapterCA, f.cbUptakeAdapterCA});
    // The general uptake caption shows only when some adapter is offered and connection lists are
    // not.
    show((adapter90 || adapter45 || cockle) && !connections, {f.lUptakeAdapter});
    show(connections, {f.lConnections, f.cbConnections});
    show(las, {f.lLASConnections, f.cbLASConnections});
    // In quick mode the rubber grid stays hidden until the grids are unlocked. Flue 1 then shows
    // the two rubber labels in its place. For a rubber type on flue 1, either the grid or the
    // labels show, never both.
    show(rubber && (!s.QuickMode || s.RubberGridsUnlocked), {f.sgUptakeWithRubber});
    if (n == 1)
        show(rubber && s.QuickMode && !s.RubberGridsUnlocked,
             {page_.lOCRubberVisible, page_.lOCRubberVisible2});
}

// The header fields and the append box follow quick mode and the storage-order setting. The append
// box always starts disabled, whether it is shown or not.
void TChimneyEditor::UpdateOfferHeader() {
    Session& ctx = Ctx();
    const OfferHeaderState h = OfferHeaderFor(ctx.state.QuickMode, ctx.app.settings.StorageOrderMode);
    ShowOfferHeaderFields(h.fieldsVisible);
    page_.cbOCOfferAppend->setVisible(h.appendVisible);
    page_.cbOCOfferAppend->setEnabled(false);
    ShowOfferButtons(ctx.state.QuickMode);
}

void TChimneyEditor::ShowOfferHeaderFields(bool visible) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{page_.lOCName, page_.eOCName, page_.lOCOffer, page_.cbOCOffer})
        w->setVisible(visible);
}

void TChimneyEditor::ShowOfferButtons(bool visible) {
    // `visible` goes to OfferHeaderFor as the quick-mode flag. Each button is enabled exactly when
    // it is shown, so a hidden button can't be triggered.
    const OfferHeaderState h = OfferHeaderFor(visible, Ctx().app.settings.StorageOrderMode);
    page_.bOCCustomer->setVisible(h.customerVisible);
    page_.bOCCustomer->setEnabled(h.customerVisible);
    page_.bOCOffer->setVisible(h.offerVisible);
    page_.bOCOffer->setEnabled(h.offerVisible);
    page_.bOCVendor->setVisible(h.vendorVisible);
    page_.bOCVendor->setEnabled(h.vendorVisible);
}

} // namespace fluvora
