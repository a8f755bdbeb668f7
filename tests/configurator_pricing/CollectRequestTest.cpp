// The request text byte for byte: declaration, CR LF, two-blank indentation, the elements in order, the
// locale's decimal separator in the height, escaped values.
#include "configurator/pricing/CollectRequest.h"

#include <gtest/gtest.h>

namespace fluvora {
namespace {

// Builds a record with one QRV 14 flue. The height is passed as the editor holds it, with the
// comma or the point of the locale the case uses.
ChimneyRecord SingleQrv14(const std::string& height) {
    ChimneyRecord r;
    r.Flue[0].TypeName = r.Flue[0].TypeCode = "QRV";
    r.Flue[0].Size = "14";
    // The second flue's counts are set to empty strings. The cases expect them to come out as "0",
    // the RequestValues defaults, so an empty count must not be sent as an empty element.
    r.Flue[1].Connections = r.Flue[1].LasConnections = "";
    r.Flue[1].Adapter90 = r.Flue[1].Adapter45 = r.Flue[1].AdapterCockle = "";
    r.Height = height;
    r.Cover = 0;
    return r;
}

// Expected as twoFlue: the NV flue's upper cleaner door gives door2 "T" but door type "G",
// Ventilated gives "S", and Cover 1 gives "1". The country "RO" comes from the case, not from the
// record.
ChimneyRecord TwoFlueVentilated() {
    ChimneyRecord r;
    r.Flue[0].TypeName = r.Flue[0].TypeCode = "QRV";
    r.Flue[0].Size = "14";
    r.Flue[0].Adapter90 = "1";
    r.Flue[0].RainProtector = "EV";
    r.Flue[1].TypeName = r.Flue[1].TypeCode = "NV";
    r.Flue[1].Size = "16";
    r.Flue[1].UpperCleanerDoor = true;
    r.Flue[1].Connections = "1";
    r.Flue[1].AdapterCockle = "1";
    r.Ventilated = true;
    r.Height = "10";
    r.Cover = 1;
    return r;
}

// NVQF1 is the type that turns the first cleaner door type into "T". Every boolean option is
// written as "T", and Cover 2 is sent as "2".
ChimneyRecord EveryOptionNvqf1(const std::string& height) {
    ChimneyRecord r;
    r.Flue[0].TypeName = r.Flue[0].TypeCode = "NVQF1";
    r.Flue[0].Size = "18";
    r.Flue[0].UpperCleanerDoor = true;
    r.Flue[0].Connections = "2";
    r.Flue[0].LasConnections = "1";
    r.Flue[0].Adapter90 = "1";
    r.Flue[0].Adapter45 = "1";
    r.Flue[0].AdapterCockle = "2";
    r.Flue[0].RainProtector = "EVUSZ";
    r.Flue[0].UptakeRubber = "EBGF8=1"; // not part of the request
    // A rain protector of a single blank must reach the request as an empty ESOVEDO2, the mapping
    // RainProtectorRequestCode(" ") checks below.
    r.Flue[1].RainProtector = " ";
    r.Height = height;
    r.Cover = 2;
    r.MoulderRing = true;
    r.BraceSet = true;
    return r;
}

// The values of one request's elements, by default those of a chimney without options; the request text
// around them is the same for every chimney.
struct RequestValues {
    // These fields have no default, so a chimney that does not set them sends empty elements; the
    // remaining defaults are what a chimney without options sends.
    std::string type1, size1, type2, size2, ventilated, height;
    std::string doorType1 = "G", door1 = "F", doorType2 = "G", door2 = "F";
    std::string adapter90First = "0", adapter45First = "0", cockleFirst = "0";
    std::string adapter90Second = "0", adapter45Second = "0", cockleSecond = "0";
    std::string connections1 = "0", lasConnections1 = "0", connections2 = "0", lasConnections2 = "0";
    std::string rain1, rain2, cover = "0", moulderRing = "F", braceSet = "F", country = "HU";
};

// The expected text is compared whole, so the order of this array must be the exact element order
// BuildCollectRequest writes.
std::string RequestText(const RequestValues& v) {
    // An empty value yields "<NAME></NAME>", an open and close tag pair rather than a self-closing
    // tag.
    const auto element = [](const char* indent, const char* name, const std::string& value) {
        return std::string(indent) + "<" + name + ">" + value + "</" + name + ">";
    };
    const std::string lines[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
        "<KEMENY>",
        element("  ", "KEMENYTIPUSKOD1", v.type1),
        element("  ", "MERET1", v.size1),
        element("  ", "KEMENYTIPUSKOD2", v.type2),
        element("  ", "MERET2", v.size2),
        element("  ", "SZELLOZO", v.ventilated),
        element("  ", "MAGASSAG", v.height),
        element("  ", "TISZTITOAJTOTIPUS1", v.doorType1),
        element("  ", "TISZTITOAJTO1", v.door1),
        element("  ", "TISZTITOAJTOTIPUS2", v.doorType2),
        element("  ", "TISZTITOAJTO2", v.door2),
        "  <FUSTCSO1>",
        element("    ", "CSATLAKOZO90", v.adapter90First),
        element("    ", "CSATLAKOZO45", v.adapter45First),
        element("    ", "CSATLAKOZOCSK", v.cockleFirst),
        "  </FUSTCSO1>",
        "  <FUSTCSO2>",
        element("    ", "CSATLAKOZO90", v.adapter90Second),
        element("    ", "CSATLAKOZO45", v.adapter45Second),
        element("    ", "CSATLAKOZOCSK", v.cockleSecond),
        "  </FUSTCSO2>",
        element("  ", "BEKOTESEK1", v.connections1),
        element("  ", "NVQBEKOTESEK1", v.lasConnections1),
        element("  ", "BEKOTESEK2", v.connections2),
        element("  ", "NVQBEKOTESEK2", v.lasConnections2),
        element("  ", "ESOVEDO1", v.rain1),
        element("  ", "ESOVEDO2", v.rain2),
        element("  ", "BETONFEDLAP", v.cover),
        element("  ", "ZSALUZOGYURU", v.moulderRing),
        element("  ", "MEREVITOSZETT", v.braceSet),
        element("  ", "ORSZAGKOD", v.country),
        "</KEMENY>",
    };
    // Each line, the last "</KEMENY>" included, is followed by CR LF, so the whole text ends in
    // "\r\n".
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// Empty second-flue lists, empty elements written as open and close tag, counts "0".
RequestValues SingleQrv14Values(const std::string& height) {
    // Designated initializers must follow the declaration order of RequestValues; fields left out
    // keep their defaults.
    return {.type1 = "QRV", .size1 = "14", .height = height};
}

TEST(CollectRequest, RequestTextOfEachChimney) {
    // Values traced from TwoFlueVentilated: AdapterCockle "1" on flue 2 becomes cockleSecond,
    // Connections "1" becomes connections2, and RainProtector "EV" on flue 1 becomes rain1.
    const RequestValues twoFlue{.type1 = "QRV",
                                .size1 = "14",
                                .type2 = "NV",
                                .size2 = "16",
                                .ventilated = "S",
                                .height = "10",
                                .door2 = "T",
                                .adapter90First = "1",
                                .cockleSecond = "1",
                                .connections2 = "1",
                                .rain1 = "EV",
                                .cover = "1",
                                .country = "RO"};
    // Only the height differs between the two locales, so it is the lambda's one parameter.
    const auto everyOption = [](const std::string& height) {
        return RequestValues{.type1 = "NVQF1",
                             .size1 = "18",
                             .height = height,
                             .doorType1 = "T",
                             .door1 = "T",
                             .adapter90First = "1",
                             .adapter45First = "1",
                             .cockleFirst = "2",
                             .connections1 = "2",
                             .lasConnections1 = "1",
                             .rain1 = "EVUSZ",
                             .cover = "2",
                             .moulderRing = "T",
                             .braceSet = "T"};
    };
    // Country and locale are passed to BuildCollectRequest beside the record; the locale decides
    // the decimal separator written in MAGASSAG.
    struct Case {
        const char* name;
        ChimneyRecord record;
        const char* country;
        NumberLocale locale;
        RequestValues expected;
    };
    // Worked heights: "8,3" is sent as "8,33" and "8.4" as "8.67", each written with two decimals
    // in the case's own separator. "8,33" and "12.67" are sent unchanged.
    const Case cases[] = {
        {"single flue, comma locale", SingleQrv14("8,33"), "HU", NumberLocale::hungarian(),
         SingleQrv14Values("8,33")},
        {"single flue, point locale", SingleQrv14("8.33"), "HU", NumberLocale::english(),
         SingleQrv14Values("8.33")},
        // A height between thirds is snapped before it is sent.
        {"height snapped down", SingleQrv14("8,3"), "HU", NumberLocale::hungarian(),
         SingleQrv14Values("8,33")},
        {"height snapped up", SingleQrv14("8.4"), "HU", NumberLocale::english(), SingleQrv14Values("8.67")},
        {"two flues, ventilated, comma locale", TwoFlueVentilated(), "RO", NumberLocale::hungarian(),
         twoFlue},
        {"two flues, ventilated, point locale", TwoFlueVentilated(), "RO", NumberLocale::english(), twoFlue},
        {"every option and the NVQF1 cleaner door, comma locale", EveryOptionNvqf1("12,67"), "HU",
         NumberLocale::hungarian(), everyOption("12,67")},
        {"every option and the NVQF1 cleaner door, point locale", EveryOptionNvqf1("12.67"), "HU",
         NumberLocale::english(), everyOption("12.67")},
    };
    // The case name is streamed with a failure, so a mismatch tells which chimney broke.
    for (const Case& c : cases)
        EXPECT_EQ(BuildCollectRequest(c.record, c.country, c.locale), RequestText(c.expected)) << c.name;
}

// Both the record's type code and the country argument pass through escaping.
TEST(CollectRequest, ValuesAreEscapedAndStayUtf8) {
    ChimneyRecord r = SingleQrv14("5");
    r.Flue[0].TypeCode = "A&B<\"É'>";
    const std::string text = BuildCollectRequest(r, "H&U", NumberLocale::hungarian());
    // & < " ' > become entities, while É stays as its two raw UTF-8 bytes rather than a character
    // reference. The match includes indentation and CR LF, so the escaped value sits alone in its
    // element.
    EXPECT_NE(text.find("  <KEMENYTIPUSKOD1>A&amp;B&lt;&quot;\xC3\x89&apos;&gt;</KEMENYTIPUSKOD1>\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("  <ORSZAGKOD>H&amp;U</ORSZAGKOD>\r\n"), std::string::npos) << text;
}

// Of the inputs shown, only "NVQF1" gives door type "T"; "NVQ" and an empty code give "G". A rain
// protector of one blank becomes empty, and any other key, such as "EVU", passes through as is.
TEST(CollectRequest, CleanerDoorTypesAndRainProtectorKeys) {
    EXPECT_EQ(CleanerDoorTypeCode("NVQF1"), "T");
    EXPECT_EQ(CleanerDoorTypeCode("NVQ"), "G");
    EXPECT_EQ(CleanerDoorTypeCode(""), "G");
    EXPECT_EQ(RainProtectorRequestCode(" "), "");
    EXPECT_EQ(RainProtectorRequestCode("EVU"), "EVU");
}

} // namespace
} // namespace fluvora
