#pragma once
// The offer-chimney editor's page pOffersChimneys (table kind 13): the caption strip, the offer head, the
// top row, one panel per flue, the quantity and pallet row, the discount, the price summary and the
// buttons. Controls carry their specified names; places are absolute (the editor lays the rows out over
// the window's width).
#include "common/qt/TPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>

#include <array>

namespace fluvora {

// The controls of one flue: flue1 holds cbOCFirstFlueType, cbOCFirstFlueSize, cbOCFirstFlueUptakeAdapter,
// ..., flue2 the same of the second flue (the names are listed in TpOffersChimneys.cpp).
struct FlueControls {
    QWidget* container = nullptr; // pOCFirstFlue / gbOCSecondFlue
    QLabel* lType = nullptr;
    QComboBox* cbType = nullptr;
    QLabel* lSize = nullptr;
    QComboBox* cbSize = nullptr;
    QLabel* lUptakeAdapter = nullptr; // the "Uptake Adapter" caption
    QLabel* lUptakeAdapter90 = nullptr;
    QComboBox* cbUptakeAdapter = nullptr; // 90°
    QLabel* lUptakeAdapter45 = nullptr;
    QComboBox* cbUptakeAdapter45 = nullptr;
    QLabel* lUptakeAdapterCA = nullptr;
    QComboBox* cbUptakeAdapterCA = nullptr;
    QLabel* lConnections = nullptr;
    QComboBox* cbConnections = nullptr;
    QLabel* lLASConnections = nullptr;
    QComboBox* cbLASConnections = nullptr;
    QLabel* lUpperCleanerDoor = nullptr;
    QCheckBox* cbUpperCleanerDoor = nullptr;
    QLabel* lRainProtector = nullptr;
    QComboBox* lcbRainProtector = nullptr;
    QTableWidget* sgUptakeWithRubber = nullptr;
    // The five connection lists in the order BEK, BLAS, CS90, CS45, CSK.
    std::array<QComboBox*, 5> Connection() const {
        return {cbConnections, cbLASConnections, cbUptakeAdapter, cbUptakeAdapter45, cbUptakeAdapterCA};
    }
};

class TpOffersChimneys : public TPage {
    Q_OBJECT
public:
    explicit TpOffersChimneys(QWidget* parent);

    // Designed size and the rows' places.
    static constexpr int kDesignWidth = 824;
    static constexpr int kDesignHeight = 640;
    // The least room the page takes (its minimum size): the controls placed at fixed spots still fit, the
    // rows laid out on the columns shrink to it. A narrower window scrolls the page.
    static constexpr int kMinimumWidth = 760;
    static constexpr int kRowHeight = 28;
    static constexpr int kFieldHeight = 24;

    // Caption strip with Cancel.
    QLabel* pOCCaption;
    QToolButton* bOCCancel;

    // Offer head: name, offer and the choose buttons of a quick chimney.
    QFrame* pOCOfferHead;
    QLabel* lOCName;
    QLineEdit* eOCName;
    QLabel* lOCOffer;
    QComboBox* cbOCOffer;
    QToolButton* bOCCustomer;
    QToolButton* bOCVendor;
    QToolButton* bOCOffer;
    QCheckBox* cbOCOfferAppend;

    // Top row.
    QCheckBox* cbOCAerator;
    QLabel* lOCBetonCover;
    QComboBox* cbOCBetonCover;
    QCheckBox* cbOCBraceSet;
    QCheckBox* cbOCMoulderRing;

    // Flue 1 (with the height and the type caption panel) and flue 2.
    QFrame* pOCFirstFlue;
    QLabel* lOCFirstFlueType;
    QComboBox* cbOCFirstFlueType;
    QLabel* pOCFirstFlueTypeDisp;
    QLabel* lOCFirstFlueSize;
    QComboBox* cbOCFirstFlueSize;
    QLabel* lOCHeight;
    QComboBox* cbOCHeight;
    QLabel* lOCRubberVisible;
    QLabel* lOCRubberVisible2;
    QGroupBox* gbOCSecondFlue;
    FlueControls flue1;
    FlueControls flue2;
    const FlueControls& Flue(int n) const { return n == 1 ? flue1 : flue2; }

    // Quantity and pallets.
    QGroupBox* gbOCPalette;
    QLabel* lOCQuantity;
    QLineEdit* eOCQuantity;
    QLabel* lOCPaletteType;
    QComboBox* cbOCPaletteType;
    QLabel* lOCPaletteQuantity;
    QLineEdit* eOCPaletteQuantity;
    QLineEdit* eOCPaletteUnitPrice; // hidden
    QLineEdit* eOCPackingUnitprice; // hidden

    // Discount.
    QLabel* lOCDiscount;
    QComboBox* cbOCDiscount;
    QLineEdit* eOCDiscount;
    QLabel* lOCDiscountPercent;

    // Price summary: chimneys, pallets and their totals, net, VAT and gross.
    QLineEdit* eOCUnitprice; // hidden
    QLabel* lOCSumNetto;
    QLabel* lOCSumVAT;
    QLabel* lOCSumBrutto;
    QLabel* lOCSumChimneys;
    QLabel* lOCSumPalettes;
    QLabel* lOCSumFull;
    QLabel* pOCNettoSum;
    QLabel* pOCVATSum;
    QLabel* pOCBruttoSum;
    QLabel* pOCPaletteNetto;
    QLabel* pOCPaletteVAT;
    QLabel* pOCPaletteBrutto;
    QLabel* pOCFullNettoSum;
    QLabel* pOCFullVATSum;
    QLabel* pOCFullBruttoSum;
    std::array<QLabel*, 9> SummaryPanels() const {
        return {pOCNettoSum,      pOCVATSum,       pOCBruttoSum,  pOCPaletteNetto, pOCPaletteVAT,
                pOCPaletteBrutto, pOCFullNettoSum, pOCFullVATSum, pOCFullBruttoSum};
    }

    // Buttons: Price, and the saving buttons shown after pricing.
    QToolButton* bOCPrice;
    QFrame* pOCSavingButtons;
    QToolButton* bOCOK;
    QToolButton* bOCParts;
    QToolButton* bOCLists;
    QToolButton* bOCExcelExport;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildFlue(FlueControls& f, QWidget* container, bool first, int top);
    QLabel* Label(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width);
    QComboBox* List(QWidget* parent, const QString& name, int left, int top, int width);
    QComboBox* CountList(QWidget* parent, const QString& name, int left, int top, int width);
    QLabel* Panel(QWidget* parent, const QString& name, int left, int top, int width);
    QToolButton* Button(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                        int width);
};

} // namespace fluvora
