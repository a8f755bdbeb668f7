/*
 * Builds the chimney editor page from fixed design places. From top to bottom: a caption strip
 * with Cancel, the offer head, a top row of options, the first flue in a frame and the second in a
 * group box, quantity and pallets, discount, a 3 x 3 price summary, and a hidden strip of saving
 * buttons. The helpers Label, List, CountList, Panel and Button each create one named child at a
 * given place, all with the common field height. BuildFlue fills a FlueControls from one of the
 * two name tables, so both flues share one layout. resizeEvent only stretches the strips and keeps
 * the right-hand controls at the right edge.
 */
#include "configurator/pages/TpOffersChimneys.h"

#include "common/core/FieldLengths.h"

#include <QHeaderView>
#include <QRegularExpressionValidator>
#include <QResizeEvent>

namespace fluvora {

namespace {

// Columns of the designed width: c = 824 div 6, margin 3 (the editor lays the rows out again over the
// window's width; these places hold for the types the layout leaves alone).
constexpr int c = TpOffersChimneys::kDesignWidth / 6;
constexpr int m = 3;
// With c = 137 and m = 3, labels are 128 wide, lists 131 and count lists 108; column k starts at k
// * c + m, e.g. 414 for column 3.
constexpr int kLabelWidth = c - 3 * m;
constexpr int kListWidth = c - 2 * m;
constexpr int kCountWidth = c - 3 * m - 20;
constexpr int kH = TpOffersChimneys::kFieldHeight;
constexpr int kCaptionHeight = 36;
constexpr int kButtonWidth = 110;
constexpr int kButtonHeight = 30;
// Cancel's left edge lies this far from the right edge, both when it is built and on every resize.
constexpr int kCancelRightMargin = 108;
// Summary panels start 100 from the left and sit 140 apart; at 130 wide each, that leaves 10
// between columns.
constexpr int kSummaryLeft = 100;
constexpr int kSummaryColumn = 140;
constexpr int kSummaryWidth = 130;

// The controls' names of each flue, written out so that each can be found by its name.
struct FlueNames {
    // The field order matches the initialisers below; each table gives one flue the same fields
    // under its own names.
    const char *lType, *cbType, *lSize, *cbSize, *lUptakeAdapter, *lUptakeAdapter90, *cbUptakeAdapter,
        *lUptakeAdapter45, *cbUptakeAdapter45, *lUptakeAdapterCA, *cbUptakeAdapterCA, *lConnections,
        *cbConnections, *lLASConnections, *cbLASConnections, *lUpperCleanerDoor, *cbUpperCleanerDoor,
        *lRainProtector, *lcbRainProtector, *sgUptakeWithRubber;
};
constexpr FlueNames kFirstFlue{"lOCFirstFlueType",
                               "cbOCFirstFlueType",
                               "lOCFirstFlueSize",
                               "cbOCFirstFlueSize",
                               "lOCFirstFlueUptakeAdapter",
                               "lOCFirstFlueUptakeAdapter90",
                               "cbOCFirstFlueUptakeAdapter",
                               "lOCFirstFlueUptakeAdapter45",
                               "cbOCFirstFlueUptakeAdapter45",
                               "lOCFirstFlueUptakeAdapterCA",
                               "cbOCFirstFlueUptakeAdapterCA",
                               "lOCFirstFlueConnections",
                               "cbOCFirstFlueConnections",
                               "lOCFirstFlueLASConnections",
                               "cbOCFirstFlueLASConnections",
                               "lOCFirstFlueUpperCleanerDoor",
                               "cbOCFirstFlueUpperCleanerDoor",
                               "lOCFirstFlueRainProtector",
                               "lcbOCFirstFlueRainProtector",
                               "sgOCFirstFlueUptakeWithRubber"};
constexpr FlueNames kSecondFlue{"lOCSecondFlueType",
                                "cbOCSecondFlueType",
                                "lOCSecondFlueSize",
                                "cbOCSecondFlueSize",
                                "lOCSecondFlueUptakeAdapter",
                                "lOCSecondFlueUptakeAdapter90",
                                "cbOCSecondFlueUptakeAdapter",
                                "lOCSecondFlueUptakeAdapter45",
                                "cbOCSecondFlueUptakeAdapter45",
                                "lOCSecondFlueUptakeAdapterCA",
                                "cbOCSecondFlueUptakeAdapterCA",
                                "lOCSecondFlueConnections",
                                "cbOCSecondFlueConnections",
                                "lOCSecondFlueLASConnections",
                                "cbOCSecondFlueLASConnections",
                                "lOCSecondFlueUpperCleanerDoor",
                                "cbOCSecondFlueUpperCleanerDoor",
                                "lOCSecondFlueRainProtector",
                                "lcbOCSecondFlueRainProtector",
                                "sgOCSecondFlueUptakeWithRubber"};

} // namespace

// Every control made by these helpers gets the field height kH; only the left edge, top and width
// vary.
QLabel* TpOffersChimneys::Label(QWidget* parent, const QString& name, const QString& caption, int left,
                                int top, int width) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    l->setGeometry(left, top, width, kH);
    return l;
}

QComboBox* TpOffersChimneys::List(QWidget* parent, const QString& name, int left, int top, int width) {
    auto* cb = new QComboBox(parent);
    cb->setObjectName(name);
    cb->setGeometry(left, top, width, kH);
    return cb;
}

QComboBox* TpOffersChimneys::CountList(QWidget* parent, const QString& name, int left, int top, int width) {
    // A count list shows a text that need not be one of its items ("0" before a default is chosen), so it
    // takes typing, of whole numbers only.
    QComboBox* cb = List(parent, name, left, top, width);
    // Editable with NoInsert, so a typed count is shown but never added as an item.
    cb->setEditable(true);
    cb->setInsertPolicy(QComboBox::NoInsert);
    // The pattern accepts an empty text or up to three digits (0 to 999, leading zeros allowed);
    // the validator is parented to the box, so it goes with it.
    cb->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,3}"), cb));
    return cb;
}

QLabel* TpOffersChimneys::Panel(QWidget* parent, const QString& name, int left, int top, int width) {
    // A sunken read-only figure, right-aligned with a 4-pixel indent, that starts as "0".
    auto* p = new QLabel("0", parent);
    p->setObjectName(name);
    p->setGeometry(left, top, width, kH);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    p->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    p->setIndent(4);
    return p;
}

QToolButton* TpOffersChimneys::Button(QWidget* parent, const QString& name, const QString& caption, int left,
                                      int top, int width) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Two pixels less than kButtonHeight (28 instead of 30), so a button fits inside the 30-high
    // saving strip.
    b->setGeometry(left, top, width, kButtonHeight - 2);
    return b;
}

void TpOffersChimneys::BuildFlue(FlueControls& f, QWidget* box, bool first, int top) {
    // The `first` flag picks both the name table and the differences below: the type caption and
    // whether the cleaner door and rain protector stay visible.
    const FlueNames& n = first ? kFirstFlue : kSecondFlue;
    // Four rows kRowHeight apart, counted from `top`; the constructor passes 3 for the frame and
    // 18 for the group box, leaving room for its title.
    const int r1 = top, r2 = top + kRowHeight, r3 = top + 2 * kRowHeight, r4 = top + 3 * kRowHeight;
    f.container = box;
    f.lType = Label(box, n.lType, first ? "First flue" : "Type", m, r1, kLabelWidth);
    f.cbType = List(box, n.cbType, c + m, r1, kListWidth);
    f.lSize = Label(box, n.lSize, "Size", 2 * c + m, r1, kLabelWidth);
    f.cbSize = List(box, n.cbSize, 3 * c + m, r1, kListWidth);
    // At c = 137 the width c - 2m - 36 is 95, so the label ends 6 pixels before the 30-wide "90°"
    // label at c - m - 30 = 104, which in turn ends at c - m.
    f.lUptakeAdapter = Label(box, n.lUptakeAdapter, "Uptake adapter", m, r2, c - 2 * m - 30 - 6);
    f.lUptakeAdapter90 = Label(box, n.lUptakeAdapter90, "90°", c - m - 30, r2, 30);
    f.lUptakeAdapter90->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    f.cbUptakeAdapter = CountList(box, n.cbUptakeAdapter, c + m, r2, kCountWidth);
    f.lUptakeAdapter45 = Label(box, n.lUptakeAdapter45, "45°", 2 * c + m, r2, kLabelWidth);
    f.cbUptakeAdapter45 = CountList(box, n.cbUptakeAdapter45, 3 * c + m, r2, kCountWidth);
    // Moved 20 left and widened by 20 for the longer caption: at c = 137 it spans 531 to 679,
    // ending 3m before its count list at 688.
    f.lUptakeAdapterCA =
        Label(box, n.lUptakeAdapterCA, "Cockle adapter", 4 * c + m - 20, r2, kLabelWidth + 20);
    f.cbUptakeAdapterCA = CountList(box, n.cbUptakeAdapterCA, 5 * c + m, r2, kCountWidth);
    // The connection controls take the same row and columns as the uptake adapters; both sets
    // start hidden below.
    f.lConnections = Label(box, n.lConnections, "Connections", m, r2, kLabelWidth);
    f.cbConnections = CountList(box, n.cbConnections, c + m, r2, kCountWidth);
    f.lLASConnections = Label(box, n.lLASConnections, "LAS connections", 2 * c + m, r2, kLabelWidth);
    f.cbLASConnections = CountList(box, n.cbLASConnections, 3 * c + m, r2, kCountWidth);
    f.lUpperCleanerDoor = Label(box, n.lUpperCleanerDoor, "Upper cleaner door", m, r3, c - 2 * m);
    f.lUpperCleanerDoor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    f.cbUpperCleanerDoor = new QCheckBox(box);
    f.cbUpperCleanerDoor->setObjectName(n.cbUpperCleanerDoor);
    f.cbUpperCleanerDoor->setGeometry(c + m, r3, 24, kH);
    f.lRainProtector = Label(box, n.lRainProtector, "Rain protector", m, r4, kLabelWidth);
    f.lcbRainProtector = List(box, n.lcbRainProtector, c + m, r4, 2 * c - 2 * m);
    // Starts with no rows and two columns, with no headers, 20-pixel rows and the last column
    // stretched; it spans columns 4 and 5 from row 2 down to row 4.
    f.sgUptakeWithRubber = new QTableWidget(0, 2, box);
    f.sgUptakeWithRubber->setObjectName(n.sgUptakeWithRubber);
    f.sgUptakeWithRubber->setGeometry(4 * c + m, r2, 2 * c - 2 * m, 3 * kRowHeight - 4);
    f.sgUptakeWithRubber->horizontalHeader()->hide();
    f.sgUptakeWithRubber->verticalHeader()->hide();
    f.sgUptakeWithRubber->verticalHeader()->setDefaultSectionSize(20);
    f.sgUptakeWithRubber->horizontalHeader()->setStretchLastSection(true);
    for (QWidget* w : std::initializer_list<QWidget*>{
             f.lUptakeAdapter, f.lUptakeAdapter90, f.cbUptakeAdapter, f.lUptakeAdapter45, f.cbUptakeAdapter45,
             f.lUptakeAdapterCA, f.cbUptakeAdapterCA, f.lConnections, f.cbConnections, f.lLASConnections,
             f.cbLASConnections, f.sgUptakeWithRubber})
        w->hide();
    // Only the first flue keeps the upper cleaner door and the rain protector shown.
    if (!first)
        for (QWidget* w : std::initializer_list<QWidget*>{f.lUpperCleanerDoor, f.cbUpperCleanerDoor,
                                                          f.lRainProtector, f.lcbRainProtector})
            w->hide();
}

TpOffersChimneys::TpOffersChimneys(QWidget* parent) : TPage("pOffersChimneys", parent) {
    resize(kDesignWidth, kDesignHeight);
    // The page may narrow to kMinimumWidth but never gets shorter than the design height.
    setMinimumSize(kMinimumWidth, kDesignHeight);
    const int W = kDesignWidth;
    // The top row uses an eighth-width grid instead of c: 103 at the design width.
    const int e = W / 8;

    pOCCaption = Make<QLabel>("pOCCaption");
    pOCCaption->setGeometry(0, 0, W, kCaptionHeight);
    pOCCaption->setFrameShape(QFrame::Panel);
    pOCCaption->setFrameShadow(QFrame::Raised);
    pOCCaption->setAutoFillBackground(true);
    pOCCaption->setBackgroundRole(QPalette::Button);
    pOCCaption->setIndent(12);
    QFont bold = pOCCaption->font();
    bold.setBold(true);
    bold.setPixelSize(16);
    pOCCaption->setFont(bold);
    // At the design width Cancel sits at 824 - 108 = 716 and, being 96 wide, ends 12 pixels short
    // of the edge.
    bOCCancel = Button(this, "bOCCancel", "Cancel", W - kCancelRightMargin, 4, 96);

    // Offer head.
    pOCOfferHead = Make<QFrame>("pOCOfferHead");
    pOCOfferHead->setGeometry(0, 38, W, 60);
    lOCName = Label(pOCOfferHead, "lOCName", "Name", m, 4, 70);
    eOCName = new QLineEdit(pOCOfferHead);
    eOCName->setObjectName("eOCName");
    // A typed name cannot grow past kChimneyNameLength characters.
    eOCName->setMaxLength(static_cast<int>(kChimneyNameLength));
    eOCName->setGeometry(76, 4, 330, kH);
    lOCOffer = Label(pOCOfferHead, "lOCOffer", "Offer", 420, 4, 70);
    cbOCOffer = List(pOCOfferHead, "cbOCOffer", 493, 4, W - 493 - m);
    // Editable with a read-only line edit, so the box can show a text that is not one of its items
    // while nothing can be typed.
    cbOCOffer->setEditable(true);
    cbOCOffer->lineEdit()->setReadOnly(true);
    bOCCustomer = Button(pOCOfferHead, "bOCCustomer", "Customer...", 76, 31, kButtonWidth);
    bOCVendor = Button(pOCOfferHead, "bOCVendor", "Vendor...", 76 + kButtonWidth + 4, 31, kButtonWidth);
    bOCOffer = Button(pOCOfferHead, "bOCOffer", "Offer...", 76 + 2 * (kButtonWidth + 4), 31, kButtonWidth);
    cbOCOfferAppend = new QCheckBox("Append to the offer", pOCOfferHead);
    cbOCOfferAppend->setObjectName("cbOCOfferAppend");
    cbOCOfferAppend->setGeometry(493, 31, 260, kH);

    // Top row.
    const int top = 102;
    cbOCAerator = Make<QCheckBox>("cbOCAerator", "Ventilated");
    // On the eighth grid the cover label spans 109 to 306, right-aligned up to the cover list at
    // 3e + m = 312.
    cbOCAerator->setGeometry(4 * m, top, e - m, kH);
    lOCBetonCover = Label(this, "lOCBetonCover", "Chimney top cover", e + 2 * m, top, 2 * e - 3 * m);
    lOCBetonCover->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cbOCBetonCover = List(this, "cbOCBetonCover", 3 * e + m, top, 2 * e - 2 * m);
    cbOCBraceSet = Make<QCheckBox>("cbOCBraceSet", "Brace set");
    cbOCBraceSet->setGeometry(5 * e + m, top, 2 * e - 2 * m, kH);
    cbOCMoulderRing = Make<QCheckBox>("cbOCMoulderRing", "Moulder ring");
    cbOCMoulderRing->setGeometry(7 * e + m, top, e - 2 * m, kH);

    // Flue 1: a panel whose double click shows the rubber grids.
    pOCFirstFlue = Make<QFrame>("pOCFirstFlue");
    pOCFirstFlue->setGeometry(0, 130, W, 4 * kRowHeight + 6);
    pOCFirstFlue->setFrameShape(QFrame::StyledPanel);
    // The flue rows start 3 pixels inside the frame, whose height of four rows plus 6 holds them.
    BuildFlue(flue1, pOCFirstFlue, true, 3);
    lOCFirstFlueType = flue1.lType;
    cbOCFirstFlueType = flue1.cbType;
    lOCFirstFlueSize = flue1.lSize;
    cbOCFirstFlueSize = flue1.cbSize;
    // Placed exactly over cbOCFirstFlueType, in bold and hidden, so the type can be shown as fixed
    // text instead of the list.
    pOCFirstFlueTypeDisp = new QLabel(pOCFirstFlue);
    pOCFirstFlueTypeDisp->setObjectName("pOCFirstFlueTypeDisp");
    pOCFirstFlueTypeDisp->setGeometry(c + m, 3, kListWidth, kH);
    pOCFirstFlueTypeDisp->setFrameShape(QFrame::Panel);
    pOCFirstFlueTypeDisp->setFrameShadow(QFrame::Sunken);
    QFont typeFont = pOCFirstFlueTypeDisp->font();
    typeFont.setBold(true);
    pOCFirstFlueTypeDisp->setFont(typeFont);
    pOCFirstFlueTypeDisp->setIndent(4);
    pOCFirstFlueTypeDisp->hide();
    lOCHeight = Label(pOCFirstFlue, "lOCHeight", "Height (m)", 4 * c + m, 3, kLabelWidth);
    cbOCHeight = List(pOCFirstFlue, "cbOCHeight", 5 * c + m, 3, kListWidth);
    cbOCHeight->setEditable(true);
    cbOCHeight->setInsertPolicy(QComboBox::NoInsert);
    // Heights in thirds of a metre with a decimal comma: 5, 5,33, 5,67 up to 9,67, then 10 alone,
    // 16 items in all; the box is editable, so other heights can be typed.
    for (int metre = 5; metre <= 10; ++metre) {
        cbOCHeight->addItem(QString::number(metre));
        if (metre < 10) {
            cbOCHeight->addItem(QString::number(metre) + ",33");
            cbOCHeight->addItem(QString::number(metre) + ",67");
        }
    }
    // Both hints sit where the first flue's rubber grid sits (column 4, rows 2 and 3) and start
    // hidden; the pointing cursor marks them as clickable.
    lOCRubberVisible =
        Label(pOCFirstFlue, "lOCRubberVisible", "<+ Rubber >", 4 * c + m, 3 + kRowHeight, 2 * c - 2 * m);
    lOCRubberVisible2 = Label(pOCFirstFlue, "lOCRubberVisible2", "(double-click to show)", 4 * c + m,
                              3 + 2 * kRowHeight, 2 * c - 2 * m);
    for (QLabel* l : {lOCRubberVisible, lOCRubberVisible2}) {
        l->setCursor(Qt::PointingHandCursor);
        l->hide();
    }

    // Flue 2.
    gbOCSecondFlue = Make<QGroupBox>("gbOCSecondFlue", "Second flue");
    // The height holds 18 pixels for the title, four rows and a 4-pixel margin.
    gbOCSecondFlue->setGeometry(0, 252, W, 18 + 4 * kRowHeight + 4);
    BuildFlue(flue2, gbOCSecondFlue, false, 18);

    // Quantity and pallets.
    gbOCPalette = Make<QGroupBox>("gbOCPalette", "Quantity and pallets");
    gbOCPalette->setGeometry(0, 390, W, 50);
    lOCQuantity = Label(gbOCPalette, "lOCQuantity", "Quantity", m, 20, kLabelWidth);
    eOCQuantity = new QLineEdit(gbOCPalette);
    eOCQuantity->setObjectName("eOCQuantity");
    eOCQuantity->setGeometry(c + m, 20, kListWidth, kH);
    lOCPaletteType = Label(gbOCPalette, "lOCPaletteType", "Pallet", 2 * c + m, 20, kLabelWidth);
    // It is given a label's width rather than a list's; the size policy below lets the layout
    // widen it.
    cbOCPaletteType = List(gbOCPalette, "cbOCPaletteType", 3 * c + m, 20, kLabelWidth);
    // Its size hint follows the pallets listed: the layout widens it for a long name.
    cbOCPaletteType->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lOCPaletteQuantity =
        Label(gbOCPalette, "lOCPaletteQuantity", "Pallets per chimney", 4 * c + m, 20, kLabelWidth);
    eOCPaletteQuantity = new QLineEdit(gbOCPalette);
    eOCPaletteQuantity->setObjectName("eOCPaletteQuantity");
    eOCPaletteQuantity->setGeometry(5 * c + m, 20, kListWidth, kH);
    // These two price edits get no geometry; they are hidden below together with eOCUnitprice.
    eOCPaletteUnitPrice = new QLineEdit(gbOCPalette);
    eOCPaletteUnitPrice->setObjectName("eOCPaletteUnitPrice");
    eOCPackingUnitprice = new QLineEdit(gbOCPalette);
    eOCPackingUnitprice->setObjectName("eOCPackingUnitprice");
    for (QLineEdit* edit : {eOCQuantity, eOCPaletteQuantity})
        edit->setAlignment(Qt::AlignRight);

    // Discount.
    const int discountTop = 446;
    lOCDiscount = Label(this, "lOCDiscount", "Discount", m, discountTop, kLabelWidth);
    cbOCDiscount = List(this, "cbOCDiscount", c + m, discountTop, 2 * c - 2 * m);
    eOCDiscount = Make<QLineEdit>("eOCDiscount");
    eOCDiscount->setGeometry(3 * c + m, discountTop, 60, kH);
    eOCDiscount->setAlignment(Qt::AlignRight);
    lOCDiscountPercent = Label(this, "lOCDiscountPercent", "%", 3 * c + m + 64, discountTop, 20);

    // Price summary.
    const int sumTop = 478;
    eOCUnitprice = Make<QLineEdit>("eOCUnitprice");
    lOCSumNetto = Label(this, "lOCSumNetto", "Net", kSummaryLeft, sumTop, kSummaryWidth);
    lOCSumVAT = Label(this, "lOCSumVAT", "VAT", kSummaryLeft + kSummaryColumn, sumTop, kSummaryWidth);
    lOCSumBrutto =
        Label(this, "lOCSumBrutto", "Gross", kSummaryLeft + 2 * kSummaryColumn, sumTop, kSummaryWidth);
    for (QLabel* l : {lOCSumNetto, lOCSumVAT, lOCSumBrutto})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lOCSumChimneys = Label(this, "lOCSumChimneys", "Chimneys", m, sumTop + 24, kSummaryLeft - 2 * m);
    lOCSumPalettes = Label(this, "lOCSumPalettes", "Pallets", m, sumTop + 48, kSummaryLeft - 2 * m);
    lOCSumFull = Label(this, "lOCSumFull", "Total", m, sumTop + 72, kSummaryLeft - 2 * m);
    // Rows are chimneys, pallets and total; columns are net, VAT and gross. Panel (row, col) lands
    // at x = 100 + 140 col, y = 478 + 24 (row + 1), e.g. the pallets' VAT at 240, 526, level with
    // the row captions 24, 48 and 72 below sumTop.
    QLabel** panels[3][3] = {{&pOCNettoSum, &pOCVATSum, &pOCBruttoSum},
                             {&pOCPaletteNetto, &pOCPaletteVAT, &pOCPaletteBrutto},
                             {&pOCFullNettoSum, &pOCFullVATSum, &pOCFullBruttoSum}};
    const char* panelNames[3][3] = {{"pOCNettoSum", "pOCVATSum", "pOCBruttoSum"},
                                    {"pOCPaletteNetto", "pOCPaletteVAT", "pOCPaletteBrutto"},
                                    {"pOCFullNettoSum", "pOCFullVATSum", "pOCFullBruttoSum"}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            *panels[row][col] = Panel(this, panelNames[row][col], kSummaryLeft + col * kSummaryColumn,
                                      sumTop + 24 * (row + 1), kSummaryWidth);
    // The total row reuses the bold font copied from the first flue's type display.
    for (QLabel* p : {pOCFullNettoSum, pOCFullVATSum, pOCFullBruttoSum})
        p->setFont(typeFont);
    // The three hidden edits start as "0", so their text is a number from the start.
    for (QLineEdit* hidden : {eOCUnitprice, eOCPaletteUnitPrice, eOCPackingUnitprice}) {
        hidden->setText("0");
        hidden->hide();
    }

    // Buttons.
    const int buttonTop = 580;
    bOCPrice = Button(this, "bOCPrice", "Price", m, buttonTop, kButtonWidth);
    pOCSavingButtons = Make<QFrame>("pOCSavingButtons");
    // The strip starts 119 from the left, just right of Price, and holds four 110-wide buttons 114
    // apart; hiding it hides all four at once.
    pOCSavingButtons->setGeometry(kButtonWidth + 3 * m, buttonTop, 4 * (kButtonWidth + 4), kButtonHeight);
    bOCOK = Button(pOCSavingButtons, "bOCOK", "OK", 0, 0, kButtonWidth);
    bOCParts = Button(pOCSavingButtons, "bOCParts", "Parts...", kButtonWidth + 4, 0, kButtonWidth);
    bOCLists = Button(pOCSavingButtons, "bOCLists", "Lists...", 2 * (kButtonWidth + 4), 0, kButtonWidth);
    bOCExcelExport =
        Button(pOCSavingButtons, "bOCExcelExport", "Excel...", 3 * (kButtonWidth + 4), 0, kButtonWidth);
    pOCSavingButtons->hide();
}

void TpOffersChimneys::resizeEvent(QResizeEvent* event) {
    TPage::resizeEvent(event);
    // The strips and the flue panels span the page; their contents are laid out by the editor.
    const int W = width();
    // Only widths change; heights and the places of the strips' contents stay as they are.
    for (QWidget* strip :
         std::initializer_list<QWidget*>{pOCCaption, pOCOfferHead, pOCFirstFlue, gbOCSecondFlue, gbOCPalette})
        strip->resize(W, strip->height());
    bOCCancel->move(W - kCancelRightMargin, bOCCancel->y());
    // Grows with the page to the head's right edge less m, never below 120; e.g. at 1024 wide it
    // becomes 1024 - 493 - 3 = 528.
    cbOCOffer->resize(std::max(120, W - cbOCOffer->x() - m), cbOCOffer->height());
}

} // namespace fluvora
