/*
 * Drives the chimney-type choice page. The constructor wires every choose button's hover and
 * click, and SetChimneyChooseBtns places the buttons from a catalogue query. btnCTMouseEnter swaps
 * the pictures, and btnCTClick resets the quick state and opens a new quick chimney in the editor.
 * Clicks go through the guarded runner with the host's UI, while hovering reaches the chooser
 * through an event filter instead of a signal.
 */
#include "configurator/quick/ChimneyChooser.h"

#include "common/core/RecordKeys.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Datasets.h"
#include "common/db/DefaultVendor.h"
#include "common/db/SqlCaptionColumns.h"
#include "common/qt/GuardedRun.h"
#include "common/qt/UiServices.h"
#include "configurator/options/OptionStatements.h"
#include "configurator/options/WorkingChimney.h"

#include <QApplication>
#include <QEvent>

#include <exception>

namespace fluvora {

// Turns the Enter event of a watched object that ButtonOf maps to a button into btnCTMouseEnter;
// other objects and events are ignored.
class TChimneyChooser::EventHook : public QObject {
public:
    explicit EventHook(TChimneyChooser& chooser) : chooser_(chooser) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Enter)
            if (const auto button = chooser_.page_.ButtonOf(watched))
                chooser_.btnCTMouseEnter(*button);
        // Returning false lets the button handle the event as usual.
        return false;
    }

private:
    TChimneyChooser& chooser_;
};

TChimneyChooser::TChimneyChooser(TpChoose& page, TChimneyEditor& editor, EditorHost& host,
                                 TChimneyEditor::GuardedRunner runGuarded)
    : page_(page), editor_(editor), host_(host), runGuarded_(std::move(runGuarded)),
      hook_(std::make_unique<EventHook>(*this)) {
    for (int i = 0; i < kChooseButtonCount; ++i) {
        const auto button = static_cast<ChooseButton>(i);
        TPanelAsButton* b = page_.Button(button);
        b->installEventFilter(hook_.get());
        // The connection's context is hook_, so it ends when the chooser destroys its hook;
        // `button` is captured by value for each iteration.
        QObject::connect(b, &TPanelAsButton::clicked, hook_.get(), [this, button] {
            RunGuarded(runGuarded_, host_.Context().ui, [this, button] { btnCTClick(button); });
        });
    }
}

TChimneyChooser::~TChimneyChooser() = default;

void TChimneyChooser::SetChimneyChooseBtns() {
    Dataset& ds = host_.Context().datasets.dsCom;
    DatasetCloser closer(ds);
    const std::string doubleName = ResStr("common", "scapdoublename");
    ds.SetSQL(ChooseButtonsSql(doubleName, SqlCodeCaptionColumn(ResStr("common", "scapchimneytypenames"))));
    ds.Open();
    // The count covers every row, including rows that map to no button, so the slots are split
    // among all of them.
    const int rows = static_cast<int>(ds.RecordCount());
    const int top0 = page_.btnQRV->y();
    // The span runs from btnQRV's top to btnDouble's bottom.
    const ChooseSlots layout =
        ChooseButtonSlots(top0, page_.btnDouble->y() + page_.btnDouble->height(), rows);
    for (int i = 0; !ds.Eof(); ds.Next(), ++i) {
        const std::string code = ds.FieldByName("kod").AsText();
        const std::string name = ds.FieldByName("tipusnev").AsText();
        const auto button = ChooseButtonOfRow(code, name, doubleName);
        if (!button)
            continue; // the row keeps its slot empty
        TPanelAsButton* b = page_.Button(*button);
        b->setEnabled(true);
        b->show();
        b->setCaption(QString::fromStdString(name));
        // Only the top and height change; the designed x and width stay.
        b->setGeometry(b->x(), layout.Top(i), b->width(), layout.Height());
    }
}

void TChimneyChooser::btnCTMouseEnter(ChooseButton button) {
    // Every shown picture is hidden first, so only the two of the button under the mouse remain.
    for (QLabel* l : page_.iMarketingPicture)
        if (!l->isHidden())
            l->hide();
    for (QLabel* l : page_.iChimneyPicture)
        if (!l->isHidden())
            l->hide();
    const char* model = TpChoose::PictureModel(button);
    page_.Picture(model)->show();
    page_.MarketingPicture(model)->show();
}

void TChimneyChooser::btnCTClick(ChooseButton button) {
    Session& ctx = host_.Context();
    ProgramState& s = ctx.state;
    TpOffersChimneys& p = editor_.P();
    const bool storage = ctx.app.settings.StorageOrderMode;

    s.QuickOfferId = -1;
    s.QuickCustomerId = -1;
    // Several vendors give the default one's key negated; none gives 0 (no vendor).
    std::int64_t vendor = DefaultVendorId(ctx.datasets.dsWrk);
    // A negated default key is turned positive: -7 becomes 7.
    if (vendor < 0)
        vendor = -vendor;
    // A vendor key of 0, or one HeldKey cannot hold, leaves no vendor chosen (-1).
    s.QuickVendorId = vendor == 0 ? -1 : HeldKey(vendor).value_or(-1);
    s.QuickMode = true;
    s.CurrentTableKind = dtOffersChimneys;
    ClearWorkingChimney(ctx.datasets.dsWrk, s.WorkingChimneyId);
    host_.SetAddMode(dtOffersChimneys);
    p.cbOCOfferAppend->setChecked(false);
    editor_.UpdateOfferHeader();
    host_.ShowQuickChimneys();
    // Lets the page redraw before the editor builds the new chimney; the same happens again after
    // the buttons are disabled.
    QApplication::processEvents();
    editor_.InitChooseChimneyPage(button, page_.Button(button)->caption());
    if (storage)
        p.bOCParts->setEnabled(false);
    // Shown (disabled) only where the export is configured: the one rule of bOCExcelExportEnable.
    editor_.ExcelExportEnable(false);
    p.bOCLists->setEnabled(false);
    p.bOCOffer->setEnabled(false);
    host_.ShowQuickChimneys();
    QApplication::processEvents();
}

} // namespace fluvora
