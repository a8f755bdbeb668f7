#include "output/documents/ChimneyTexts.h"

#include "common/core/CodeLists.h"
#include "common/core/Format.h"
#include "common/core/Quoting.h"
#include "common/core/ResourceStrings.h"
#include "common/core/TextTrim.h"
#include "common/db/Datasets.h"

namespace fluvora {

namespace {

void Join(std::string& text, std::string_view part) {
    if (!text.empty())
        text += ", ";
    text += part;
}

} // namespace

ChimneyTypeOffers ReadChimneyTypeOffers(Datasets& ds, std::string_view code) {
    Dataset& q = ds.dsWrk;
    DatasetCloser closer(q);
    q.SetSQL(FormatSQL(
        "SELECT bekotes, lasbekotes, fustcso, fustcso45, fustcsocsk FROM kemenytipusok WHERE kod=%s",
        {QuoteWith(code, "'")}));
    q.Open();
    ChimneyTypeOffers offers;
    offers.connections = FlagIsTrue(q.FieldByName("bekotes").TextView());
    offers.lasConnections = FlagIsTrue(q.FieldByName("lasbekotes").TextView());
    offers.adapters90 = FlagIsTrue(q.FieldByName("fustcso").TextView());
    offers.adapters45 = FlagIsTrue(q.FieldByName("fustcso45").TextView());
    offers.cockleAdapters = FlagIsTrue(q.FieldByName("fustcsocsk").TextView());
    return offers;
}

std::int64_t SumPartQuantity(Datasets& ds, std::int32_t chimneyId, int flue,
                             const std::vector<std::string>& codes) {
    std::string list;
    for (const std::string& code : codes) {
        if (!list.empty())
            list += ',';
        list += QuoteWith(code, "'");
    }
    Dataset& q = ds.dsWrk2;
    DatasetCloser closer(q);
    q.SetSQL(FormatSQL("SELECT SUM(MENNYISEG) as DB FROM KEMENYALKATRESZEI WHERE AJANLATKEMENYEAZON = %d AND "
                       "KURTO=%d AND KOD in (%s) ",
                       {chimneyId, flue, list}));
    q.Open();
    return q.FieldByName("DB").AsInteger();
}

std::string FlueOptionsText(const FlueFields& flue, const ChimneyTypeOffers& type, const FluePartSum& partSum,
                            const NumberLocale& locale) {
    std::string text = flue.cleanerDoor ? "2 " : "1 ";
    text += ResStr("common", flue.cleanerDoorType == "T" ? "stxtprintpressureuppercleanerdoor"
                                                         : "stxtprintuppercleanerdoor");
    Join(text, ResStr("common", "stxtprintestuarinetaper"));
    const std::string rainProtector =
        CaptionOfCode(ResStr("common", "scaprainprotectortypenames"), TrimView(flue.rainProtector));
    if (!rainProtector.empty())
        Join(text, rainProtector);
    const auto counted = [&](bool offered, std::int64_t count, const char* label,
                             const std::vector<std::string>& codes) {
        if (offered && count > 0 && partSum(codes) > 0)
            Join(text, Format(ResStr("common", label), {static_cast<long long>(count)}, locale));
    };
    counted(type.adapters90, flue.adapters90, "stxtuptakeadapter90degrees", {"FCD"});
    counted(type.adapters45, flue.adapters45, "stxtuptakeadapter45degrees", {"FCC"});
    counted(type.cockleAdapters, flue.cockleAdapters, "stxtcockleadapter", {"CSK"});
    counted(type.connections, flue.connections, "stxtprintconnections", {"BGB", "BGS", "NVFCC", "NVFCCL"});
    if (type.lasConnections) {
        if (flue.lasConnections == 1) {
            if (partSum({"NVFCCL"}) > 0)
                Join(text, Format(ResStr("common", "stxtprintlasconnections"), {1}, locale));
        } else if (const std::int64_t bent = partSum({"BGB"}); bent > 0) {
            Join(text,
                 Format(ResStr("common", "stxtprinttbgconnections"), {static_cast<long long>(bent)}, locale));
        }
    }
    return text;
}

std::string ChimneyTopText(bool ventilated, TCover cover, bool moulderRing, bool braceSet) {
    std::string text;
    if (ventilated)
        Join(text, ResStr("common", "stxtprintaeratorflue"));
    if (cover == cFaced)
        Join(text, ResStr("common", "stxtprintfacedcover"));
    else if (cover == cBrickset)
        Join(text, ResStr("common", "stxtprintbricksetcover"));
    if (braceSet)
        Join(text, ResStr("common", "stxtprintbraceset"));
    if (moulderRing)
        Join(text, ResStr("common", "stxtprintmoulderring"));
    return text;
}

} // namespace fluvora
