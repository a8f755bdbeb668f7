/*
 * Builds the XML request text for a chimney from the editor's record. BuildCollectRequest writes a
 * fixed set of elements in a fixed order through RequestWriter, which holds the growing text and
 * the current indentation. CleanerDoorTypeCode is also used by ChimneyStatements for the stored
 * door type, so the request and the saved row derive it the same way.
 */
#include "configurator/pricing/CollectRequest.h"

#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/TextMisc.h"
#include "common/core/TextTrim.h"

namespace fluvora {

namespace {

// Writes the request's lines: value elements, and groups that indent their children by two more blanks.
class RequestWriter {
public:
    RequestWriter() {
        // A request is about 1.2 KB: one allocation instead of the string doubling its way there.
        text_.reserve(2048);
        text_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    }

    // Open and Close must be called in pairs with the same name. Open writes the tag and then
    // indents by two; Close unindents first, so the closing tag lines up with its opening tag.
    void Open(std::string_view name) {
        text_.append(indent_, ' ');
        text_ += "<";
        text_ += name;
        text_ += ">\r\n";
        indent_ += 2;
    }
    void Close(std::string_view name) {
        indent_ -= 2;
        text_.append(indent_, ' ');
        text_ += "</";
        text_ += name;
        text_ += ">\r\n";
    }
    // Writes one element on one line, indented to the current level.
    void Value(std::string_view name, std::string_view value) {
        text_.append(indent_, ' ');
        text_ += "<";
        text_ += name;
        text_ += ">";
        // Values are escaped: a code or text holding & or < must not break the request.
        if (value.find_first_of("\"&'<>") == std::string_view::npos)
            text_ += value; // nothing to escape (the usual code or number): no copy
        else
            text_ += XmlEscape(value);
        text_ += "</";
        text_ += name;
        text_ += ">\r\n";
    }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
    std::size_t indent_ = 0;
};

std::string Flag(bool b) {
    return b ? "T" : "F";
}

} // namespace

std::string CleanerDoorTypeCode(std::string_view typeCode) {
    // Trimmed first, so " NVQF1 " also gives "T"; every other code, the empty one included, gives
    // "G".
    return TrimView(typeCode) == "NVQF1" ? "T" : "G";
}

std::string RainProtectorRequestCode(std::string_view key) {
    return std::string(TrimView(key));
}

std::string BuildCollectRequest(const ChimneyRecord& record, std::string_view country,
                                const NumberLocale& locale) {
    const FlueRecord& f1 = record.First();
    const FlueRecord& f2 = record.Second();
    RequestWriter w;
    w.Open("KEMENY");
    w.Value("KEMENYTIPUSKOD1", f1.TypeCode);
    w.Value("MERET1", f1.Size);
    w.Value("KEMENYTIPUSKOD2", f2.TypeCode);
    w.Value("MERET2", f2.Size);
    // Ventilation is sent as "S", or as an empty element when the chimney is not ventilated.
    w.Value("SZELLOZO", record.Ventilated ? "S" : "");
    // Snapped to thirds the same way ChimneyValues does before storing the height.
    w.Value("MAGASSAG", SnapHeightToThirds(record.Height, locale));
    w.Value("TISZTITOAJTOTIPUS1", CleanerDoorTypeCode(f1.TypeCode));
    w.Value("TISZTITOAJTO1", Flag(f1.UpperCleanerDoor));
    w.Value("TISZTITOAJTOTIPUS2", CleanerDoorTypeCode(f2.TypeCode));
    w.Value("TISZTITOAJTO2", Flag(f2.UpperCleanerDoor));
    // Adapters go into a FUSTCSO1 or FUSTCSO2 group for each flue. Connections and rain protectors
    // are flat elements with the flue number in their names.
    for (int n = 0; n < 2; ++n) {
        const FlueRecord& f = record.Flue[static_cast<std::size_t>(n)];
        const char* group = n == 0 ? "FUSTCSO1" : "FUSTCSO2";
        w.Open(group);
        w.Value("CSATLAKOZO90", EmptyToZero(f.Adapter90));
        w.Value("CSATLAKOZO45", EmptyToZero(f.Adapter45));
        w.Value("CSATLAKOZOCSK", EmptyToZero(f.AdapterCockle));
        w.Close(group);
    }
    w.Value("BEKOTESEK1", EmptyToZero(f1.Connections));
    w.Value("NVQBEKOTESEK1", EmptyToZero(f1.LasConnections));
    w.Value("BEKOTESEK2", EmptyToZero(f2.Connections));
    w.Value("NVQBEKOTESEK2", EmptyToZero(f2.LasConnections));
    w.Value("ESOVEDO1", RainProtectorRequestCode(f1.RainProtector));
    w.Value("ESOVEDO2", RainProtectorRequestCode(f2.RainProtector));
    w.Value("BETONFEDLAP", FormatSQL("%d", {record.Cover}));
    w.Value("ZSALUZOGYURU", Flag(record.MoulderRing));
    w.Value("MEREVITOSZETT", Flag(record.BraceSet));
    // The country code is passed through as given, escaped only if it holds XML special
    // characters.
    w.Value("ORSZAGKOD", country);
    w.Close("KEMENY");
    return w.Text();
}

} // namespace fluvora
