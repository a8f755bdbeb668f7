// The chimney editor's rules per type code, the connection rules, the typed texts and the layout
// arithmetic, called directly.
#include "common/core/NumberText.h"
#include "configurator/options/ChangeRules.h"
#include "configurator/options/ChooseSlots.h"
#include "configurator/options/ConnectionRules.h"
#include "configurator/options/EditorLayout.h"
#include "configurator/options/EntryRules.h"
#include "configurator/options/FlueOptionRules.h"

#include <gtest/gtest.h>

namespace fluvora {
namespace {

// This is the Hungarian number locale, with a decimal comma, used wherever typed numbers are
// parsed.
const NumberLocale kHu = NumberLocale::hungarian();

// Sizes are compared by numeric value, so "9" goes before "10" and "100" after "20"; text order
// would put them otherwise.
TEST(FlueSizes, OrderedByValueNotByText) {
    std::vector<std::string> sizes;
    for (const char* s : {"14", "8", "20", "10", "100", "9"})
        InsertSizeInOrder(sizes, s);
    EXPECT_EQ(sizes, (std::vector<std::string>{"8", "9", "10", "14", "20", "100"}));
}

// A lone "" is stored because no comparison is needed for it. Any comparison that involves a
// non-number, the empty text included, throws SizeConversionError.
TEST(FlueSizes, ASingleEmptySizeIsListedAndANonNumberRaisesWhenCompared) {
    std::vector<std::string> sizes;
    InsertSizeInOrder(sizes, "");
    EXPECT_EQ(sizes, std::vector<std::string>{""});
    std::vector<std::string> numbers{"12"};
    EXPECT_THROW(InsertSizeInOrder(numbers, "1x"), SizeConversionError);
    EXPECT_THROW(InsertSizeInOrder(sizes, "12"), SizeConversionError); // "" is no number either
}

TEST(UptakeRubbers, DefaultsByTypeAndSize) {
    // Every size of a rubber-free type such as QRV gets this text: all eight keys at 0.
    const std::string zeros = "EBGF8=0,EBGF10=0,EBGF12=0,EBGF14=0,EBGF16=0,EBGF18=0,EBGF20=0,EBGF22=0";
    struct Case {
        const char* type;
        const char* size;
        std::string text;
    } cases[] = {
        {"QWZ", "8", "EBGF8=1,EBGF10=1,EBGF12=0,EBGF14=1,EBGF16=0,EBGF18=0,EBGF20=0,EBGF22=0"},
        {"QWZ", "10", "EBGF8=1,EBGF10=1,EBGF12=1,EBGF14=1,EBGF16=0,EBGF18=0,EBGF20=0,EBGF22=0"},
        {"QWZ", "14", "EBGF8=0,EBGF10=0,EBGF12=0,EBGF14=0,EBGF16=2,EBGF18=0,EBGF20=0,EBGF22=0"},
        {"QWZ", "20", "EBGF8=0,EBGF10=0,EBGF12=0,EBGF14=0,EBGF16=0,EBGF18=0,EBGF20=0,EBGF22=2"},
        {"QWZ", "22", ""},
        {"QWZ", "08", ""}, // sizes compare as texts
        {"QRV", "22", zeros},
        {"QRV", "14", zeros},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UptakeRubberDefaults(c.type, c.size), c.text) << c.type << " " << c.size;
}

// On QV, EV is offered on a single flue only at 14, but on two flues at 18 too. EVU on QV is the
// reverse: offered single and refused on two flues. QRV offers both.
TEST(RainProtectors, QvFlueRules) {
    struct Case {
        const char* code;
        const char* type;
        const char* size;
        bool twoFlues;
        bool offered;
    } cases[] = {
        {"EV", "QV", "18", false, false},  {"EV", "QV", "16", false, false}, {"EV", "QV", "20", false, false},
        {"EV", "QV", "14", false, true},   {"EV", "QV", "18", true, true},   {"EVU", "QV", "14", true, false},
        {"EVU", "QV", "14", false, true},  {"EVU", "QRV", "14", true, true}, {"EV", "QRV", "18", false, true},
        {"EVUSZ", "QV", "20", true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RainProtectorOffered(c.code, c.type, c.size, c.twoFlues), c.offered)
            << c.code << " on " << c.type << " " << c.size << (c.twoFlues ? " of two flues" : "");
}

// A single QV, NVQ, NVQF1 or RN flue, and the listed type pairs, have two cover items. Every other
// case shown has three.
TEST(Covers, ItemCountOfTypePairs) {
    struct Case {
        const char* t1;
        const char* t2;
        int count;
    } cases[] = {
        {"QV", "", 2},      {"NVQ", "", 2},   {"NVQF1", "", 2},   {"RN", "", 2},    {"QRV", "QRV", 2},
        {"NV", "NV", 2},    {"QRV", "NV", 2}, {"NV", "QRV", 2},   {"QRV", "QV", 2}, {"QRV", "NVQ", 2},
        {"QRV", "", 3},     {"NV", "", 3},    {"QRVB", "", 3},    {"QWZ", "", 3},   {"QD", "", 3},
        {"QRVB", "QRV", 3}, {"QRV", "RN", 3}, {"QRV", "QRVB", 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CoverItemCount(c.t1, c.t2), c.count) << c.t1 << "/" << c.t2;
}

// The first argument is the cover index; only 0 allows the ring. The second type must be blank
// (empty or spaces), and the first type must not be NVQ or NVQF1.
TEST(Covers, MoulderRingOnlyWithoutCoverOnASingleFlueOfOtherThanNvq) {
    EXPECT_TRUE(MoulderRingOn(0, "QRV", ""));
    EXPECT_TRUE(MoulderRingOn(0, "NV", " "));
    EXPECT_FALSE(MoulderRingOn(1, "QRV", ""));
    EXPECT_FALSE(MoulderRingOn(2, "QRV", ""));
    EXPECT_FALSE(MoulderRingOn(0, "QRV", "QRV"));
    EXPECT_FALSE(MoulderRingOn(0, "NVQ", ""));
    EXPECT_FALSE(MoulderRingOn(0, "NVQF1", ""));
}

TEST(Discounts, KeyIsDuplaWhileASecondFlueHasATypeElseTheFirstTypesCode) {
    EXPECT_EQ(DiscountKeyOf("QV", ""), "QV");
    // A second type of spaces only counts as no second flue, so the key is the first type's code.
    EXPECT_EQ(DiscountKeyOf("QV", "  "), "QV");
    EXPECT_EQ(DiscountKeyOf("QV", "QRV"), "DUPLA");
    EXPECT_EQ(DiscountKeyOf("NV", "NV"), "DUPLA");
}

// Matching ignores case, as the all-caps name shows. The name's suffix picks the kind, and
// "FirstFlue" or "SecondFlue" picks the flue. A connection name with neither gives flue 0, and a
// non-connection control gives no value.
TEST(Connections, KindAndFlueFromControlName) {
    struct Case {
        const char* name;
        ConnectionKind kind;
        int flue;
    } cases[] = {
        {"cbOCFirstFlueConnections", ConnectionKind::BEK, 1},
        {"cbOCFirstFlueLASConnections", ConnectionKind::BLAS, 1},
        {"cbOCFirstFlueUptakeAdapter", ConnectionKind::CS90, 1},
        {"cbOCFirstFlueUptakeAdapter45", ConnectionKind::CS45, 1},
        {"cbOCFirstFlueUptakeAdapterCA", ConnectionKind::CSK, 1},
        {"cbOCSecondFlueConnections", ConnectionKind::BEK, 2},
        {"cbOCSecondFlueLASConnections", ConnectionKind::BLAS, 2},
        {"cbOCSecondFlueUptakeAdapter", ConnectionKind::CS90, 2},
        {"cbOCSecondFlueUptakeAdapter45", ConnectionKind::CS45, 2},
        {"CBOCSECONDFLUEUPTAKEADAPTERCA", ConnectionKind::CSK, 2},
        {"xFlueUptakeAdapter45", ConnectionKind::CS45, 0},
    };
    for (const Case& c : cases) {
        const auto control = ConnectionControlFromName(c.name);
        ASSERT_TRUE(control) << c.name;
        EXPECT_EQ(control->kind, c.kind) << c.name;
        EXPECT_EQ(control->flue, c.flue) << c.name;
    }
    EXPECT_FALSE(ConnectionControlFromName("cbOCHeight"));
}

TEST(Connections, LastDefaultRowWinsAndNoDefaultKeepsZero) {
    // When several rows are defaults, the last one wins. With no default, and with no rows at all,
    // the text is "0".
    EXPECT_EQ(DefaultConnectionText({{"0", false}, {"1", true}, {"2", true}}), "2");
    EXPECT_EQ(DefaultConnectionText({{"1", true}, {"2", false}}), "1");
    EXPECT_EQ(DefaultConnectionText({{"1", false}, {"2", false}}), "0");
    EXPECT_EQ(DefaultConnectionText({}), "0");
}

TEST(Connections, AdapterLimitInStockOrderModeWithTheNvCockleExemption) {
    struct Case {
        bool storage;
        ConnectionKind kind;
        const char* type;
        bool applies;
    } cases[] = {
        {true, ConnectionKind::CS90, "QRV", true},   {true, ConnectionKind::CS45, "NV", true},
        {true, ConnectionKind::CSK, "QRV", true},    {true, ConnectionKind::CSK, "NV", false},
        {true, ConnectionKind::BEK, "QRV", false},   {true, ConnectionKind::BLAS, "NVQ", false},
        {false, ConnectionKind::CS90, "QRV", false}, {false, ConnectionKind::CSK, "QRV", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AdapterLimitApplies(c.storage, c.kind, c.type), c.applies)
            << c.storage << " " << ConnectionKindCode(c.kind) << " " << c.type;
    // Empty texts count as 0 and the sum may reach 2: 1+1+0 passes, while 1+1+1 and 3 alone exceed
    // the limit. A fractional "1,5" throws invalid_argument rather than being rounded.
    EXPECT_FALSE(AdapterSumExceeds("1", "1", "0", kHu));
    EXPECT_TRUE(AdapterSumExceeds("1", "1", "1", kHu));
    EXPECT_FALSE(AdapterSumExceeds("", "2", "", kHu));
    EXPECT_TRUE(AdapterSumExceeds("3", "", "", kHu));
    EXPECT_THROW(AdapterSumExceeds("1,5", "0", "0", kHu), std::invalid_argument);
}

TEST(Connections, FlueConnectedWhenAnOfferedListIsAboveZero) {
    // A flue is connected when any offered list text is above zero; an empty list of texts never
    // is.
    EXPECT_TRUE(FlueConnected({"0", "1", "0"}));
    EXPECT_FALSE(FlueConnected({"0", "", "0"}));
    EXPECT_FALSE(FlueConnected({}));
    EXPECT_TRUE(FlueConnected({"", "2"}));
}

TEST(ChangeRules, TextsComparedWithZeroAsTexts) {
    // The comparison is plain text order against "0". "0 " and "0,5" are longer texts with the
    // same start, and "a" sorts after '0'. " 5", "+3" and "-1" start with a character that sorts
    // before '0'.
    for (const char* above : {"5", "0,5", "12", "0 ", "a"})
        EXPECT_TRUE(TextAboveZero(above)) << above;
    for (const char* notAbove : {"", "0", "-1", " 5", "+3"})
        EXPECT_FALSE(TextAboveZero(notAbove)) << notAbove;
    // In the first four cases the price button needs a height and a pallet count above zero and a
    // connected flue. The last case shows that a true fourth argument enables it even with
    // everything at zero.
    EXPECT_TRUE(PriceButtonEnabled("8", "1", true, false));
    EXPECT_FALSE(PriceButtonEnabled("8", "1", false, false));
    EXPECT_FALSE(PriceButtonEnabled("0", "1", true, false));
    EXPECT_FALSE(PriceButtonEnabled("8", "0", true, false));
    EXPECT_TRUE(PriceButtonEnabled("0", "0", false, true));
}

TEST(HeightExit, SnappedToThirdsAndRefusedAboveThirtyMetres) {
    struct Case {
        const char* typed;
        const char* snapped;
        bool tooHigh;
    } cases[] = {
        {"30,2", "30,33", true}, {"29,9", "30", false},   {"5,5", "5,67", false}, {"8,4", "8,67", false},
        {"31", "31", true},      {"30", "30", false},     {"8.4", "8,67", false}, {"abc", "0", false},
        {"8,3", "8,33", false},  {"8,34", "8,67", false}, {"8,68", "9", false},
    };
    for (const Case& c : cases) {
        const HeightExit h = HeightExitOf(c.typed, kHu);
        EXPECT_EQ(h.snapped, c.snapped) << c.typed;
        EXPECT_EQ(h.tooHigh, c.tooHigh) << c.typed;
        // FieldText is the text left in the field: "0" for a refused height, otherwise the snapped
        // value.
        EXPECT_EQ(h.FieldText(), c.tooHigh ? std::string("0") : std::string(c.snapped)) << c.typed;
    }
}

TEST(Discounts, PercentNormalisedAndCapped) {
    struct Case {
        const char* typed;
        const char* text;
    } cases[] = {{"150", "100"}, {"-5", "0"}, {"abc", "0"}, {"12,345", "12,35"}, {"7,50", "7,5"}, {"", "0"}};
    for (const Case& c : cases)
        EXPECT_EQ(NormalizePercentText(c.typed, kHu), c.text) << c.typed;
}

TEST(Discounts, StoredPercentReadsBackUnderEveryLocale) {
    // With '.' as the thousands separator, turning "18.5" into the locale's form must not drop the point.
    for (const NumberLocale& loc :
         {NumberLocale::commaDot(), NumberLocale::hungarian(), NumberLocale::english()}) {
        for (const char* stored : {"18.5", "12", "0.25", "1234.5"}) {
            // Stored values use a dot; StoredNumberText rewrites them in the locale's form, and
            // parsing that back must give the same number.
            const std::string shown = StoredNumberText(stored, loc);
            EXPECT_DOUBLE_EQ(StrToAmount(shown, loc), StrToFloatDot(stored)) << stored << " -> " << shown;
        }
    }
    EXPECT_EQ(StoredNumberText("18.5", NumberLocale::commaDot()), "18,5");
    EXPECT_EQ(StoredNumberText("8.33", kHu), "8,33");
    EXPECT_EQ(StoredNumberText("", kHu), "0");
    // Surrounding spaces are trimmed and the ".0" is dropped, so " 6800.0 " becomes "6800".
    EXPECT_EQ(StoredNumberText(" 6800.0 ", NumberLocale::english()), "6800");
}

TEST(RubberGrid, OnlyMainKeyboardDigitsAndEditingKeys) {
    struct Case {
        RubberKeyPress press;
        bool allowed;
    } cases[] = {
        {{RubberKey::Digit}, true},
        {{RubberKey::Digit, true}, false},               // numeric keypad
        {{RubberKey::Digit, false, true}, false},        // Shift
        {{RubberKey::Digit, false, false, true}, false}, // Ctrl
        {{RubberKey::Digit, false, false, false, true}, false},
        {{RubberKey::Enter}, true},
        {{RubberKey::Tab}, true},
        {{RubberKey::Backspace}, true},
        {{RubberKey::Delete}, true},
        {{RubberKey::Up}, true},
        {{RubberKey::Down}, true},
        {{RubberKey::Other}, false}, // letters, the minus key
    };
    for (const Case& c : cases)
        EXPECT_EQ(RubberKeyAllowed(c.press), c.allowed)
            << static_cast<int>(c.press.key) << " keypad " << c.press.keypad;
}

TEST(ChooseSlots, GeometryOfTheDesignedSpan) {
    // The span runs from 72 to 668, which is 596. Four buttons split it into 11 units of 54: each
    // button is 2 units (108) tall with a 1-unit gap, so tops step by 162. A single button gets
    // 596/2 = 298 per unit and fills the whole span.
    const ChooseSlots four = ChooseButtonSlots(72, 668, 4);
    EXPECT_EQ(four.unit, 54);
    EXPECT_EQ(four.Height(), 108);
    EXPECT_EQ(four.Top(0), 72);
    EXPECT_EQ(four.Top(1), 234);
    EXPECT_EQ(four.Top(2), 396);
    EXPECT_EQ(four.Top(3), 558);
    const ChooseSlots one = ChooseButtonSlots(72, 668, 1);
    EXPECT_EQ(one.unit, 298);
    EXPECT_EQ(one.Top(0), 72);
    EXPECT_EQ(one.Height(), 596);
}

TEST(ChooseSlots, RowsMatchButtonsByExactCodeOrTheDoubleCaption) {
    // Codes must match exactly and are case-sensitive, so "qrv" matches nothing. RN maps to the
    // RNOXD button through the row's name.
    EXPECT_EQ(ChooseButtonOfRow("QRV", "QRV", "DOUBLE"), ChooseButton::QRV);
    EXPECT_EQ(ChooseButtonOfRow("RN", "RNOXD", "DOUBLE"), ChooseButton::RNOXD);
    EXPECT_EQ(ChooseButtonOfRow("NVQF1", "NVQF1", "DOUBLE"), ChooseButton::NVQF1);
    EXPECT_EQ(ChooseButtonOfRow("DUPLA", "DUPLÁZOTT", "DUPLÁZOTT"), ChooseButton::Double);
    EXPECT_FALSE(ChooseButtonOfRow("qrv", "qrv", "DOUBLE"));
    EXPECT_FALSE(ChooseButtonOfRow("QD", "DUXBO", "DOUBLE"));
    // A DUPLA row maps to the Double button only when its caption equals the double caption passed
    // in.
    EXPECT_FALSE(ChooseButtonOfRow("DUPLA", "DOUBLE", "KETTŐS")); // the caption decides, not the code
}

TEST(Layout, FlueRowOnColumnsOfTheWindowWidth) {
    // 1024 wide with the tree (200) shown: W = 824, c = 137.
    const FlueRowPlacements p = FlueRowLayout(824, 1, "QV", 30, 131);
    const auto at = [&p](FlueSlot s) { return p[static_cast<std::size_t>(s)]; };
    EXPECT_EQ(at(FlueSlot::SizeList)->left, 414);
    EXPECT_EQ(at(FlueSlot::TypeLabel), (Placement{3, 128}));
    EXPECT_EQ(at(FlueSlot::TypeList)->left, 140);
    EXPECT_EQ(at(FlueSlot::HeightLabel), (Placement{551, 128}));
    EXPECT_EQ(at(FlueSlot::HeightList)->left, 688);
    EXPECT_EQ(at(FlueSlot::Adapter90Label)->left, 137 - 3 - 30);
    EXPECT_EQ(at(FlueSlot::UptakeCaption), (Placement{3, 104 - 6 - 3}));
    EXPECT_EQ(at(FlueSlot::CockleLabel), (Placement{548 + 3 - 20, 128 + 20}));
    EXPECT_EQ(at(FlueSlot::CockleList)->left, 688);
    EXPECT_EQ(at(FlueSlot::DoorLabel)->left, 137 - 3 - 131);
    EXPECT_EQ(at(FlueSlot::DoorBox)->left, 140);
    EXPECT_FALSE(at(FlueSlot::ConnectionsList));
    // Only the first flue row places a height list.
    EXPECT_FALSE(FlueRowLayout(824, 2, "QV", 30, 131)[static_cast<std::size_t>(FlueSlot::HeightList)]);
}

TEST(Layout, OptionPlacesByType) {
    const auto left = [](const char* type, FlueSlot s) -> int {
        const auto p = FlueRowLayout(1200, 1, type, 30, 100)[static_cast<std::size_t>(s)];
        return p ? p->left : -1;
    };
    // c = 200
    EXPECT_EQ(left("NV", FlueSlot::ConnectionsList), 203);
    EXPECT_EQ(left("NV", FlueSlot::CockleLabel), 403 - 20);
    EXPECT_EQ(left("NV", FlueSlot::CockleList), 603);
    EXPECT_EQ(left("NVQ", FlueSlot::LasList), 603);
    EXPECT_EQ(left("NVQF1", FlueSlot::ConnectionsLabel), 3);
    EXPECT_EQ(left("NVQF1", FlueSlot::LasList), -1);
    EXPECT_EQ(left("RN", FlueSlot::Adapter45List), 603);
    EXPECT_EQ(left("QWZ", FlueSlot::Adapter90List), -1); // keeps its designed place
    EXPECT_EQ(left("QWZ", FlueSlot::RainList), 203);
}

TEST(Layout, TopAndPalletRows) {
    // The column is 824/6 = 137 and the top-row unit is 824/8 = 103. The cover list, brace set and
    // moulder ring fall at 3, 5 and 7 units plus 3 (312, 518, 724); the pallet type and quantity
    // fall at columns 3 and 5 (414, 688).
    const TopRowPlacements t = TopAndPalletRowsLayout(824); // e = 103, c = 137
    const auto at = [&t](TopSlot s) { return t[static_cast<std::size_t>(s)]; };
    EXPECT_EQ(at(TopSlot::Aerator), (Placement{12, 100}));
    EXPECT_EQ(at(TopSlot::CoverLabel), (Placement{109, 197}));
    EXPECT_EQ(at(TopSlot::CoverList).left, 312);
    EXPECT_EQ(at(TopSlot::BraceSet).left, 518);
    EXPECT_EQ(at(TopSlot::MoulderRing).left, 724);
    EXPECT_EQ(at(TopSlot::PaletteTypeList), (Placement{414, 128}));
    EXPECT_EQ(at(TopSlot::PaletteQuantityEdit).left, 688);
}

// A pallet list too narrow for its longest name takes the room it needs from the pallet-quantity edit,
// which moves right and keeps a usable width; a name that fits changes nothing.
TEST(Layout, PalletListWidensForItsLongestName) {
    // The right edge of the quantity edit stays at 688+131 = 819. A need of 200 widens the list by
    // 72, which shifts the label and edit right by 72 and leaves the edit 59 wide. A need of 400
    // stops at 211, where the edit has shrunk to 819-771 = 48, its minimum width.
    const struct {
        int needed;
        Placement list, quantityLabel, quantityEdit;
    } cases[] = {
        {0, {414, 128}, {551, 128}, {688, 131}},
        {128, {414, 128}, {551, 128}, {688, 131}},
        {200, {414, 200}, {623, 128}, {760, 59}},
        {400, {414, 211}, {634, 128}, {771, kMinPaletteQuantityEditWidth}},
    };
    for (const auto& c : cases) {
        const TopRowPlacements t = TopAndPalletRowsLayout(824, c.needed); // c = 137
        const auto at = [&t](TopSlot s) { return t[static_cast<std::size_t>(s)]; };
        EXPECT_EQ(at(TopSlot::PaletteTypeList), c.list) << c.needed;
        EXPECT_EQ(at(TopSlot::PaletteQuantityLabel), c.quantityLabel) << c.needed;
        EXPECT_EQ(at(TopSlot::PaletteQuantityEdit), c.quantityEdit) << c.needed;
        EXPECT_EQ(at(TopSlot::PaletteQuantityEdit).left + at(TopSlot::PaletteQuantityEdit).width, 819);
    }
}

TEST(Layout, HeaderPerMode) {
    // The header state is chosen only by the two flags; the five expected flags are compared as a
    // whole.
    EXPECT_EQ(OfferHeaderFor(true, true), (OfferHeaderState{true, true, true, true, true}));
    EXPECT_EQ(OfferHeaderFor(true, false), (OfferHeaderState{false, false, true, false, false}));
    EXPECT_EQ(OfferHeaderFor(false, true), (OfferHeaderState{true, false, false, false, false}));
    EXPECT_EQ(OfferHeaderFor(false, false), (OfferHeaderState{false, false, false, false, false}));
}

} // namespace
} // namespace fluvora
