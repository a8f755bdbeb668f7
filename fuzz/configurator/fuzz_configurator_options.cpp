// What the chimney editor makes of typed and stored texts: heights, percents, stored numbers, sizes,
// connection counts, and the statements built from any text. Besides not failing, the texts read back as
// what they stand for and every statement keeps its quotes balanced.
#include "common/core/DecimalText.h"
#include "common/core/NumberText.h"
#include "configurator/options/ConnectionRules.h"
#include "configurator/options/EntryRules.h"
#include "configurator/options/FlueOptionRules.h"
#include "configurator/options/OptionStatements.h"
#include "configurator/options/PalletNorm.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

using namespace fluvora;

void Check(bool condition) {
    if (!condition)
        std::abort();
}

void Balanced(const std::string& sql) {
    Check(std::count(sql.begin(), sql.end(), '\'') % 2 == 0);
}

void Statements(const std::string& t) {
    Balanced(FlueTypesSql(2, t, t, true));
    Balanced(FlueSizesSql(2, t, t, t, false));
    Balanced(ConnectionKindsSql(t, t));
    Balanced(FlueConnectionKindsSql(t));
    Balanced(ConnectionCountsSql(t, t, t));
    Balanced(ConnectionPairCountSql(t, t, t, 1, t, 2));
    Balanced(RainProtectorsSql(t, t, "NULL AS nev"));
    Balanced(CapabilitiesSql(t));
    Balanced(VentilationFlagsSql(t, t));
    Balanced(DiscountNamesSql(t));
    Balanced(DiscountPercentSql(t, t));
    Balanced(ChooseButtonsSql(t, "NULL AS nev"));
    for (const NumberLocale& loc : {NumberLocale::hungarian(), NumberLocale::english()}) {
        Balanced(PalletNormSql(MakePalletNormInput(t, t, "", true, t, loc)));
        Balanced(PalletNormSql(MakePalletNormInput(t, t, t, false, t, loc)));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const NumberLocale& loc :
         {NumberLocale::hungarian(), NumberLocale::commaDot(), NumberLocale::english()}) {
        const HeightExit h = HeightExitOf(text, loc);
        Check(h.FieldText() == (h.tooHigh ? "0" : h.snapped));
        Check(SnapHeightToThirds(h.snapped, loc) == h.snapped);
        Check(h.tooHigh || StrToAmount(h.snapped, loc) <= kMaxChimneyHeight);

        const std::string percent = NormalizePercentText(text, loc);
        const double p = StrToAmount(percent, loc);
        Check(p >= 0 && p <= 100);
        Check(NormalizePercentText(percent, loc) == percent);

        // A stored number is shown as the documents print it, and what is shown reads back as the very
        // number, so the field, a grid cell and a printout round the same number to the same amount.
        try {
            const double v = StrToFloatDot(text);
            const std::string shown = StoredNumberText(text, loc);
            Check(shown == ShortestText(v, loc.decimal));
            Check(StrToFloatDot(NormalizeNumberText(shown, loc)) == v);
            Check(StrToAmount(shown, loc) == StrToAmount(ShortestText(v, "."), NumberLocale::sql()));
        } catch (const std::invalid_argument&) {
            (void)StoredNumberText(text, loc);
        }
        try {
            (void)ConnectionCount(text, loc);
        } catch (const std::invalid_argument&) {
        }
    }
    std::vector<std::string> sizes;
    try {
        std::size_t start = 0;
        for (std::size_t i = 0; i <= text.size(); ++i)
            if (i == text.size() || text[i] == ',') {
                InsertSizeInOrder(sizes, text.substr(start, i - start));
                start = i + 1;
            }
    } catch (const SizeConversionError&) {
    }
    (void)ConnectionControlFromName(text);
    (void)UptakeRubberDefaults(text, text);
    (void)CoverItemCount(text, text);
    Statements(text);
    return 0;
}
