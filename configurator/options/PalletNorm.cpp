#include "configurator/options/PalletNorm.h"

#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/Quoting.h"
#include "common/core/TextTrim.h"
#include "common/db/SqlText.h"

#include <stdexcept>

namespace fluvora {

PalletNormInput MakePalletNormInput(std::string_view type1Code, std::string_view size1,
                                    std::string_view type2Code, bool ventilated, std::string_view heightText,
                                    const NumberLocale& loc) {
    PalletNormInput in;
    in.height = NormalizeNumberText(SnapHeightToThirds(heightText, loc), loc);
    if (!TrimView(type2Code).empty()) {
        in.flueCount = 2;
        return in;
    }
    in.flueCount = 1;
    in.typeCode = std::string(type1Code);
    in.size = std::string(size1);
    if (type1Code != "NVQ" && type1Code != "NV")
        in.ventilation.assign(1, ventilated ? 'S' : 'N');
    return in;
}

std::string PalletNormSql(const PalletNormInput& in) {
    // A code is looked for as a whole item of the list (",QV," in ",QV,QRV,"), so it never matches inside a
    // longer code; blanks after the commas of a hand-written list do not matter. Without a code (two flues)
    // every list matches, as a pattern of the empty code always did.
    const std::string codeMatch =
        in.typeCode.empty()
            ? std::string("like( '%,%' ,COALESCE(KURTOKOD,'') || ',')")
            : FormatSQL("like( %s ,',' || replace(COALESCE(KURTOKOD,%s),' ','') || ',')",
                        {QuoteWith("%," + in.typeCode + ",%", "'"), QuoteWith(in.typeCode, "'")});
    double height = 0;
    try {
        height = StrToFloatDot(in.height);
    } catch (const std::invalid_argument&) {
        height = 0;
    }
    return FormatSQL(
        "SELECT RAKLAP_DB FROM RAKLAPNORMA WHERE KURTOK_SZAMA = round(%d) AND %s AND "
        "round(COALESCE(%s,COALESCE(MERET_TOL,0))) between COALESCE(MERET_TOL,0) AND COALESCE(MERET_IG,30) "
        "AND "
        "ROUND(%g,2) between COALESCE(MAGASSAG_TOL,0) AND COALESCE(MAGASSAG_IG,999) AND "
        "COALESCE(SZELLOZO,'N') = "
        "COALESCE(%s,COALESCE(SZELLOZO,'N')) ORDER BY rowid",
        {in.flueCount, codeMatch, SqlTextOrNull(in.size), height, SqlTextOrNull(in.ventilation)});
}

} // namespace fluvora
