#pragma once
// The quick-offer flow: a chimney priced and filed from the choice page without the tree. It runs on the
// chimney editor's page: the choose buttons open the grid on customers, vendors, offers or the part rows
// (through the editor's host), OK files the chimney into a new or the chosen offer, Cancel and
// the tree menu item start over, and the printing page is entered and left here. The working chimney
// (key -1) is kept in the database while the chimney is worked on.
#include "common/qt/QuickOfferPort.h"
#include "configurator/editor/ChimneyEditor.h"
#include "configurator/editor/ChimneyEditorPorts.h"
#include "configurator/editor/ChimneyPricing.h"
#include "configurator/pages/TpChoose.h"
#include "output/WorkingChimneyPort.h"
#include "output/pages/TpPrinting.h"

#include <QObject>

#include <functional>
#include <memory>

class QStackedWidget;

namespace fluvora {

class TQuickOfferFlow : public QuickOfferPort, public ChimneyQuickFlowPort, public WorkingChimneyPort {
public:
    struct Pages {
        QStackedWidget* nbUI;
        TpChoose& pChoose;
        TpPrinting& pPrinting;
    };
    // setInitPictures shows the choice page's first pictures (the main window's SetInitPictures).
    TQuickOfferFlow(TChimneyEditor& editor, TChimneyPricing& pricing, Pages pages,
                    std::function<void()> setInitPictures, TChimneyEditor::GuardedRunner runGuarded = {});
    ~TQuickOfferFlow() override;

    // --- QuickOfferPort ---
    QuickFiling FileQuickChimney() override;
    void BeginReset(QuickReset how) override;
    QuickTreeSteps FinishReset(QuickReset how) override;
    void LeaveQuickMode() override;
    void CustomerSavedOutsideStockOrder() override;
    std::optional<OfferRenamed> ReturnToEditorWithSaved(TDataTable kind, std::int32_t id) override;
    QuickChoice Chosen(TDataTable kind, std::int32_t id) override;
    void BackFromGrid() override;
    void ShowChooser() override;

    // --- ChimneyQuickFlowPort ---
    void bOCOKEnable() override;
    void bOCExcelExportEnable(bool enable) override;

    // --- WorkingChimneyPort ---
    void DeleteDummyChimney() override;
    std::optional<PrintedWorkingChimney> InsertDummyChimney() override;

    // --- the editor's buttons and fields ---
    void bOCCustomerClick();
    void bOCVendorClick();
    void bOCOfferClick();
    void bOCPartsClick();
    void bOCOfferEnable();
    // The chosen offer moved to the chosen vendor and customer (renamed, with a warning, for another
    // customer); returns the new name then.
    std::optional<OfferRenamed> UpdateOfferIds();
    void bOCListsClick();
    void bPRCancelClick();
    void cbOCOfferAppendChange();
    void cbOCOfferChange();
    void bOCExcelExportClick();
    // No offer and no customer chosen any more: the offer field emptied, "append" unticked.
    void ForgetOfferAndCustomer();

private:
    class Receiver;
    Session& Ctx() { return editor_.Ctx(); }
    void Run(const std::function<void()>& work);
    void ShowOfferName(std::int32_t offerId);
    // The customer and vendor the offer was saved with become the quick chimney's.
    void TakeOfferParties(std::int32_t offerId);

    TChimneyEditor& editor_;
    TChimneyPricing& pricing_;
    Pages pages_;
    std::function<void()> setInitPictures_;
    TChimneyEditor::GuardedRunner runGuarded_;
    std::unique_ptr<Receiver> receiver_;
};

} // namespace fluvora
