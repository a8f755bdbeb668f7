#pragma once
// The chimney editor's values as the editor holds them: one row of ajanlatkemenyei before it is written.
// The editor page fills one from its controls and loads its controls from one; the calculator request, the
// chimney's INSERT and UPDATE, the checks and the naming read it. Values are the controls' texts (a height
// in the locale's decimal form, counts as the lists show them); the statement builders convert them.
#include <array>
#include <cstdint>
#include <string>

namespace fluvora {

// One flue: First (index 0) or Second (index 1) in the control names.
struct FlueRecord {
    // Displayed type name (cbOCFirstFlueType / cbOCSecondFlueType); empty: no second flue.
    std::string TypeName;
    // Its code (ChimneyTypeCode of the name).
    std::string TypeCode;
    // Size text such as "14"; may be empty for the second flue.
    std::string Size;
    bool UpperCleanerDoor = false;
    // Texts of the connection lists: BEK, BLAS, CS90, CS45, CSK.
    std::string Connections = "0";
    std::string LasConnections = "0";
    std::string Adapter90 = "0";
    std::string Adapter45 = "0";
    std::string AdapterCockle = "0";
    // The uptake-rubber grid as "EBGF8=1,EBGF10=0,..." (key=count items in grid order); may be empty.
    std::string UptakeRubber;
    // Rain-protector code (EV, EVU, EVUSZ), " " for none.
    std::string RainProtector = " ";
};

struct ChimneyRecord {
    std::array<FlueRecord, 2> Flue;
    // cbOCAerator ticked.
    bool Ventilated = false;
    // cbOCHeight text (whole metres or thirds, the locale's decimal separator).
    std::string Height = "0";
    // cbOCBetonCover item index: 0 none, 1 faced, 2 brickset.
    int Cover = 1;
    bool MoulderRing = false;
    bool BraceSet = false;
    // eOCName, eOCQuantity, eOCDiscount texts.
    std::string Name;
    std::string Quantity = "1";
    std::string Discount = "0";
    // Key held by the selected item of cbOCPaletteType (0 when none), then the texts of eOCPaletteQuantity,
    // eOCPaletteUnitPrice and eOCPackingUnitprice.
    std::int32_t PaletteId = 0;
    std::string PaletteQuantity = "0";
    std::string PaletteUnitPrice = "0";
    std::string PackingUnitPrice = "0";
    // Results of pricing shown on the page: eOCUnitprice and the pOCNettoSum caption.
    std::string UnitPrice = "0";
    std::string NetSum = "0";

    const FlueRecord& First() const { return Flue[0]; }
    const FlueRecord& Second() const { return Flue[1]; }
    bool HasSecondFlue() const;
};

} // namespace fluvora
