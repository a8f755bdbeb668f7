#include "configurator/pricing/ChimneyNaming.h"

#include "common/core/ChimneyDesignation.h"
#include "common/core/FieldLengths.h"
#include "common/core/Format.h"
#include "common/core/ResourceStrings.h"
#include "common/core/TextCase.h"
#include "common/core/TextCut.h"

#include <algorithm>
#include <charconv>

namespace fluvora {

namespace {

// The whole text as a decimal integer; 0 when it is not one.
std::int64_t IntegerOrZero(std::string_view s) {
    std::int64_t v = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    return res.ec == std::errc() && res.ptr == s.data() + s.size() ? v : 0;
}

} // namespace

std::string EditorChimneyDesignation(const ChimneyRecord& record) {
    return ChimneyDesignation(record.First().TypeCode, record.First().Size, record.Second().TypeCode,
                              record.Second().Size, record.Ventilated, record.Height);
}

DesignatedName NameWithDesignation(std::string_view name, std::string_view designation,
                                   std::string_view metreText, std::size_t limit, NameOrigin origin) {
    if (name.size() >= designation.size() &&
        UpperText(name.substr(0, designation.size())) == UpperText(designation)) {
        return {std::string(name)};
    }
    // Built by appending: GCC 12 at -O3 warns about the concatenation.
    std::string marker = " ";
    marker += metreText;
    const std::size_t at = name.find(marker);
    std::string named(designation);
    if (at != std::string_view::npos) {
        named += name.substr(at + marker.size());
    } else {
        named += " ";
        named += name;
    }
    if (FieldLength(named) <= limit)
        return {std::move(named)};
    // A name of the program's gives up its end (the offer's name, which it shortens anyway).
    if (origin == NameOrigin::Built)
        return {CutToFieldLength(named, limit)};
    // Before the user's text a designation gives way whole (a cut one would name another height or size),
    // never a character of the user's. Without the metre text the name holds no designation to renew.
    if (at == std::string_view::npos)
        return {std::string(name)};
    // The old designation is the program's text, so it goes, with its blank, where it stands alone before
    // the metre text. The user's text after it must hold no metre text of its own: a later Price would take
    // the user's text up to that for the designation's place.
    const std::size_t end = at + marker.size();
    if (HasDesignationForm(name.substr(0, end), metreText) && (end == name.size() || name[end] == ' ')) {
        const std::string_view rest = name.substr(std::min(end + 1, name.size()));
        // Nothing but the program's own text: the renewed designation, whole.
        if (rest.empty())
            return {std::move(named)};
        if (rest.find(marker) == std::string_view::npos)
            return {std::string(rest)};
    }
    // Neither can go without the other's text: the name stays, and its user is told.
    return {std::string(name), true};
}

DesignatedName UpdateChimneyNameDesignation(const ChimneyRecord& record, NameOrigin origin) {
    return NameWithDesignation(record.Name, EditorChimneyDesignation(record), ResStr("common", "stxtprintfm"),
                               kChimneyNameLength, origin);
}

std::string NextChimneyName(Dataset& dsWrk, std::int32_t offerId) {
    std::string offerName;
    std::int64_t next = 1;
    const DatasetCloser closer(dsWrk);
    dsWrk.SetSQL(FormatSQL("SELECT nev FROM ajanlatok WHERE azon=%d", {offerId}));
    dsWrk.Open();
    if (!dsWrk.Eof()) {
        offerName = dsWrk.FieldByName("nev").AsText();
    }
    dsWrk.SetSQL(FormatSQL("SELECT nev FROM ajanlatkemenyei WHERE ajanlatazon=%d", {offerId}));
    dsWrk.Open();
    for (const Field name = dsWrk.FieldByName("nev"); !dsWrk.Eof(); dsWrk.Next()) {
        const std::string_view text = name.TextView();
        const std::size_t dot = text.find('.');
        if (dot == std::string_view::npos) {
            continue;
        }
        const std::int64_t k = IntegerOrZero(text.substr(0, dot));
        if (k >= next) {
            next = k + 1;
        }
    }
    // The number stays whole; the offer's name is shortened to fit the chimney's name field.
    const std::string number = FormatSQL("%d", {static_cast<long long>(next)}) + ". - ";
    const std::size_t used = FieldLength(number);
    return number + CutToFieldLength(offerName, used < kChimneyNameLength ? kChimneyNameLength - used : 0);
}

} // namespace fluvora
