/*
 * Translates between the discount editor's type-list text and the chimney code stored in
 * engedmenyek, and builds the select, insert and update statements for one discount. LoadDiscount
 * runs the select on the given dataset under a DatasetCloser and maps each column back to the form
 * the page shows. The insert and update read the typed percent through the locale and write it
 * with %g. Both translations test the double item before the chimney type pairs.
 */
#include "browser/editors/DiscountRecord.h"

#include "browser/editors/FieldExit.h"
#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/Quoting.h"
#include "common/core/ResourceStrings.h"
#include "common/core/TextTrim.h"

namespace fluvora {

namespace {
std::string Q(const std::string& s) {
    return QuoteWith(s, "'");
}
} // namespace

std::string DiscountCodeOfTypeText(const ChimneyCodeNamePairs& pairs, std::string_view typeText,
                                   std::string_view doubleCaption) {
    // The caption is compared exactly as the list holds it, so a chimney type named like the
    // caption would still be stored as kDoubleChimneyCode.
    if (typeText == doubleCaption)
        return std::string(kDoubleChimneyCode);
    return ChimneyTypeCode(pairs, typeText);
}

std::string DiscountTypeTextOfCode(const ChimneyCodeNamePairs& pairs, std::string_view code,
                                   std::string_view doubleCaption) {
    // The stored code is trimmed and compared ignoring ASCII case, so " dupla " reads back as the
    // double caption.
    if (EqualsIgnoreAsciiCase(TrimView(code), kDoubleChimneyCode))
        return std::string(doubleCaption);
    return ChimneyTypeName(pairs, code);
}

std::string DiscountSelectSql(std::int32_t id) {
    return FormatSQL("SELECT kemenykod, nev, szazalek FROM engedmenyek WHERE azon=%d", {id});
}

std::string DiscountInsertSql(std::int32_t key, const std::string& code, const DiscountFields& d,
                              const NumberLocale& loc) {
    // The percent is the amount parsed from the shown text with the locale, so "12,5" under a
    // comma locale goes in as 12.5.
    return FormatSQL("INSERT INTO engedmenyek (azon, KEMENYKOD, NEV, SZAZALEK) VALUES (%d, %s, %s, %g)",
                     {key, Q(code), Q(d.nev), StrToAmount(d.szazalek, loc)});
}

std::string DiscountUpdateSql(const std::string& code, const DiscountFields& d, std::int32_t id,
                              const NumberLocale& loc) {
    return FormatSQL("UPDATE engedmenyek SET KEMENYKOD=%s, NEV=%s, SZAZALEK=%g WHERE azon=%d",
                     {Q(code), Q(d.nev), StrToAmount(d.szazalek, loc), id});
}

DiscountFields LoadDiscount(Dataset& ds, std::int32_t id, const ChimneyCodeNamePairs& pairs,
                            std::string_view doubleCaption, const NumberLocale& loc) {
    DatasetCloser closer(ds);
    ds.SetSQL(DiscountSelectSql(id));
    ds.Open();
    DiscountFields d;
    // No row for the id gives default fields, all three strings empty.
    if (ds.RecordCount() == 0)
        return d;
    d.typeText = DiscountTypeTextOfCode(pairs, ds.FieldByName("kemenykod").TextView(), doubleCaption);
    d.nev = ds.FieldByName("nev").AsText();
    // A FLOAT column comes back as "12.0"; shown as its shortest text in the locale's form.
    d.szazalek = GeneralNumberText(ds.FieldByName("szazalek").AsFloat(), loc);
    return d;
}

} // namespace fluvora
