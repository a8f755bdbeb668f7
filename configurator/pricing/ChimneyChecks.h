#pragma once
// The chimney editor's checks as decisions: the page turns a failed check into its dialog.
#include "common/core/NumberLocale.h"
#include "configurator/pricing/ChimneyRecord.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace fluvora {

// The save checks of a chimney in the order the save runs them; the first that fails ends the save.
enum class ChimneySaveCheck {
    Passed,
    NameMissing,                // eOCName empty (caption of lOCName)
    HeightBelowMinimum,         // CheckMinimumHeight: focus cbOCHeight, common.serrminheight
    QuantityNotPositive,        // CheckPositiveQuantity(eOCQuantity, caption of lOCQuantity)
    QuantityOutOfRange,         // eOCQuantity above kMaxChimneyQuantity (common.serrvalueoutofrange)
    PaletteMissing,             // no pallet chosen in cbOCPaletteType
    PaletteQuantityNotPositive, // CheckPositiveQuantity(eOCPaletteQuantity, ...)
    PaletteQuantityOutOfRange,  // eOCPaletteQuantity above kMaxPalletsPerChimney
    MoulderRingToConfirm,       // ConfirmMoulderRing: the user must answer Yes
};

// The first save check that fails, or MoulderRingToConfirm when only the confirmation is left, or Passed.
ChimneySaveCheck FirstFailingSaveCheck(const ChimneyRecord& record, const NumberLocale& locale);

// CheckMinimumHeight: the minimum height of a chimney with a QWZ flue (3.67 when either upper cleaner door
// is ticked, else 2.67); 0 for every other chimney.
double MinimumChimneyHeight(const ChimneyRecord& record);
// The height (read as an amount with 2 decimals) is at least the minimum.
bool MeetsMinimumHeight(const ChimneyRecord& record, const NumberLocale& locale);
// common.serrminheight with the minimum in the locale's number form.
std::string MinimumHeightMessage(double minimum, const NumberLocale& locale);

// CheckPositiveQuantity: the text read as a non-negative integer (invalid text is 0) must be above 0.
bool IsPositiveQuantity(std::string_view text, const NumberLocale& locale);
// The text read as a non-negative integer is at most `max` (a number beyond 64 bits is not).
bool CountWithin(std::string_view text, std::int64_t max, const NumberLocale& locale);
// common.serrnullquantity with the field's caption.
std::string NullQuantityMessage(std::string_view caption, const NumberLocale& locale);

// The pricing precondition: height and quantity texts compare above "0" as texts, the first type and size
// are filled, and either the chimney is ventilated with both second-flue values filled, or both second-flue
// values are blank.
bool ChimneyInputComplete(const ChimneyRecord& record);

} // namespace fluvora
