/*
 * Builds the describing texts a price offer prints for a chimney. ReadChimneyTypeOffers reads the
 * type's flags, and FlueOptionsText turns one flue's fields, those flags and a part-sum callback
 * into a comma-joined list of labels. ChimneyTopText does the same for the features of the top.
 * Every label goes through DocumentLabels, so an id asked for again is not looked up again.
 */
#include "output/documents/ChimneyTexts.h"

#include "common/core/CodeLists.h"
#include "common/core/Format.h"
#include "common/core/Quoting.h"
#include "common/core/TextTrim.h"
#include "common/db/Datasets.h"
#include "output/documents/ChimneyQueries.h"

namespace fluvora {

namespace {

// The separator goes in only when the text already holds something, so the list never starts with
// ", ".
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

// Because this ChimneyQueries lives only for the call, ReadOfferParts has never run on it, so the
// sum always comes from the statement on the database.
std::int64_t SumPartQuantity(Datasets& ds, std::int32_t chimneyId, int flue,
                             const std::vector<std::string>& codes) {
    return ChimneyQueries(ds).SumPartQuantity(chimneyId, flue, codes);
}

std::string FlueOptionsText(const FlueFields& flue, const ChimneyTypeOffers& type, const FluePartSum& partSum,
                            DocumentLabels& labels, const NumberLocale& locale) {
    // The count before the door label is 2 when the flue's cleaner door flag is set and 1
    // otherwise.
    std::string text = flue.cleanerDoor ? "2 " : "1 ";
    text += labels(flue.cleanerDoorType == "T" ? "stxtprintpressureuppercleanerdoor"
                                               : "stxtprintuppercleanerdoor");
    Join(text, labels("stxtprintestuarinetaper"));
    const std::string rainProtector =
        CaptionOfCode(labels("scaprainprotectortypenames"), TrimView(flue.rainProtector));
    if (!rainProtector.empty())
        Join(text, rainProtector);
    // A counted label is added only when the type offers the item, the flue is set to at least
    // one, and the flue's part rows hold a positive quantity of one of the codes. For example,
    // adapters90 = 2 with an FCD sum of 3 prints the 90-degree label formatted with the flue's 2,
    // not the part sum.
    const auto counted = [&](bool offered, std::int64_t count, const char* label,
                             const std::vector<std::string>& codes) {
        if (offered && count > 0 && partSum(codes) > 0)
            Join(text, Format(labels(label), {count}, locale));
    };
    counted(type.adapters90, flue.adapters90, "stxtuptakeadapter90degrees", {"FCD"});
    counted(type.adapters45, flue.adapters45, "stxtuptakeadapter45degrees", {"FCC"});
    counted(type.cockleAdapters, flue.cockleAdapters, "stxtcockleadapter", {"CSK"});
    counted(type.connections, flue.connections, "stxtprintconnections", {"BGB", "BGS", "NVFCC", "NVFCCL"});
    if (type.lasConnections) {
        // A setting of exactly 1 prints one las connection, but only if NVFCCL parts exist. Any
        // other setting, 0 included, prints the BGB part quantity when it is positive.
        if (flue.lasConnections == 1) {
            if (partSum({"NVFCCL"}) > 0)
                Join(text, Format(labels("stxtprintlasconnections"), {1}, locale));
        } else if (const std::int64_t bent = partSum({"BGB"}); bent > 0) {
            Join(text, Format(labels("stxtprinttbgconnections"), {bent}, locale));
        }
    }
    return text;
}

std::string ChimneyTopText(bool ventilated, TCover cover, bool moulderRing, bool braceSet,
                           DocumentLabels& labels) {
    std::string text;
    if (ventilated)
        Join(text, labels("stxtprintaeratorflue"));
    // Only the faced and brickset covers print anything. The order of these checks (aerator,
    // cover, brace set, moulder ring) is the order of the joined text.
    if (cover == cFaced)
        Join(text, labels("stxtprintfacedcover"));
    else if (cover == cBrickset)
        Join(text, labels("stxtprintbricksetcover"));
    if (braceSet)
        Join(text, labels("stxtprintbraceset"));
    if (moulderRing)
        Join(text, labels("stxtprintmoulderring"));
    return text;
}

} // namespace fluvora
