// The request text byte for byte: declaration, CR LF, two-blank indentation, the elements in order, the
// locale's decimal separator in the height, escaped values.
#include "configurator/pricing/CollectRequest.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace fluvora {
namespace {

std::string Lines(std::initializer_list<const char*> lines) {
    std::string s;
    for (const char* l : lines) {
        s += l;
        s += "\r\n";
    }
    return s;
}

ChimneyRecord SingleQrv14(const std::string& height) {
    ChimneyRecord r;
    r.Flue[0].TypeName = r.Flue[0].TypeCode = "QRV";
    r.Flue[0].Size = "14";
    r.Flue[1].Connections = r.Flue[1].LasConnections = "";
    r.Flue[1].Adapter90 = r.Flue[1].Adapter45 = r.Flue[1].AdapterCockle = "";
    r.Height = height;
    r.Cover = 0;
    return r;
}

std::string SingleQrv14Text(const char* height) {
    const std::string magassag = std::string("  <MAGASSAG>") + height + "</MAGASSAG>";
    return Lines({"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                  "<KEMENY>",
                  "  <KEMENYTIPUSKOD1>QRV</KEMENYTIPUSKOD1>",
                  "  <MERET1>14</MERET1>",
                  "  <KEMENYTIPUSKOD2></KEMENYTIPUSKOD2>",
                  "  <MERET2></MERET2>",
                  "  <SZELLOZO></SZELLOZO>",
                  magassag.c_str(),
                  "  <TISZTITOAJTOTIPUS1>G</TISZTITOAJTOTIPUS1>",
                  "  <TISZTITOAJTO1>F</TISZTITOAJTO1>",
                  "  <TISZTITOAJTOTIPUS2>G</TISZTITOAJTOTIPUS2>",
                  "  <TISZTITOAJTO2>F</TISZTITOAJTO2>",
                  "  <FUSTCSO1>",
                  "    <CSATLAKOZO90>0</CSATLAKOZO90>",
                  "    <CSATLAKOZO45>0</CSATLAKOZO45>",
                  "    <CSATLAKOZOCSK>0</CSATLAKOZOCSK>",
                  "  </FUSTCSO1>",
                  "  <FUSTCSO2>",
                  "    <CSATLAKOZO90>0</CSATLAKOZO90>",
                  "    <CSATLAKOZO45>0</CSATLAKOZO45>",
                  "    <CSATLAKOZOCSK>0</CSATLAKOZOCSK>",
                  "  </FUSTCSO2>",
                  "  <BEKOTESEK1>0</BEKOTESEK1>",
                  "  <NVQBEKOTESEK1>0</NVQBEKOTESEK1>",
                  "  <BEKOTESEK2>0</BEKOTESEK2>",
                  "  <NVQBEKOTESEK2>0</NVQBEKOTESEK2>",
                  "  <ESOVEDO1></ESOVEDO1>",
                  "  <ESOVEDO2></ESOVEDO2>",
                  "  <BETONFEDLAP>0</BETONFEDLAP>",
                  "  <ZSALUZOGYURU>F</ZSALUZOGYURU>",
                  "  <MEREVITOSZETT>F</MEREVITOSZETT>",
                  "  <ORSZAGKOD>HU</ORSZAGKOD>",
                  "</KEMENY>"});
}

TEST(CollectRequest, SingleFlueWithoutOptionsUnderCommaAndPointLocales) {
    // Empty second-flue lists, empty elements written as open and close tag, counts "0".
    EXPECT_EQ(BuildCollectRequest(SingleQrv14("8,33"), "HU", NumberLocale::hungarian()),
              SingleQrv14Text("8,33"));
    EXPECT_EQ(BuildCollectRequest(SingleQrv14("8.33"), "HU", NumberLocale::english()),
              SingleQrv14Text("8.33"));
    // A height between thirds is snapped before it is sent.
    EXPECT_EQ(BuildCollectRequest(SingleQrv14("8,3"), "HU", NumberLocale::hungarian()),
              SingleQrv14Text("8,33"));
    EXPECT_EQ(BuildCollectRequest(SingleQrv14("8.4"), "HU", NumberLocale::english()),
              SingleQrv14Text("8.67"));
}

TEST(CollectRequest, TwoFlueVentilatedChimney) {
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
    const std::string expected = Lines({"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                                        "<KEMENY>",
                                        "  <KEMENYTIPUSKOD1>QRV</KEMENYTIPUSKOD1>",
                                        "  <MERET1>14</MERET1>",
                                        "  <KEMENYTIPUSKOD2>NV</KEMENYTIPUSKOD2>",
                                        "  <MERET2>16</MERET2>",
                                        "  <SZELLOZO>S</SZELLOZO>",
                                        "  <MAGASSAG>10</MAGASSAG>",
                                        "  <TISZTITOAJTOTIPUS1>G</TISZTITOAJTOTIPUS1>",
                                        "  <TISZTITOAJTO1>F</TISZTITOAJTO1>",
                                        "  <TISZTITOAJTOTIPUS2>G</TISZTITOAJTOTIPUS2>",
                                        "  <TISZTITOAJTO2>T</TISZTITOAJTO2>",
                                        "  <FUSTCSO1>",
                                        "    <CSATLAKOZO90>1</CSATLAKOZO90>",
                                        "    <CSATLAKOZO45>0</CSATLAKOZO45>",
                                        "    <CSATLAKOZOCSK>0</CSATLAKOZOCSK>",
                                        "  </FUSTCSO1>",
                                        "  <FUSTCSO2>",
                                        "    <CSATLAKOZO90>0</CSATLAKOZO90>",
                                        "    <CSATLAKOZO45>0</CSATLAKOZO45>",
                                        "    <CSATLAKOZOCSK>1</CSATLAKOZOCSK>",
                                        "  </FUSTCSO2>",
                                        "  <BEKOTESEK1>0</BEKOTESEK1>",
                                        "  <NVQBEKOTESEK1>0</NVQBEKOTESEK1>",
                                        "  <BEKOTESEK2>1</BEKOTESEK2>",
                                        "  <NVQBEKOTESEK2>0</NVQBEKOTESEK2>",
                                        "  <ESOVEDO1>EV</ESOVEDO1>",
                                        "  <ESOVEDO2></ESOVEDO2>",
                                        "  <BETONFEDLAP>1</BETONFEDLAP>",
                                        "  <ZSALUZOGYURU>F</ZSALUZOGYURU>",
                                        "  <MEREVITOSZETT>F</MEREVITOSZETT>",
                                        "  <ORSZAGKOD>RO</ORSZAGKOD>",
                                        "</KEMENY>"});
    EXPECT_EQ(BuildCollectRequest(r, "RO", NumberLocale::hungarian()), expected);
    EXPECT_EQ(BuildCollectRequest(r, "RO", NumberLocale::english()), expected);
}

TEST(CollectRequest, EveryOptionAndTheNvqf1CleanerDoor) {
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
    r.Flue[1].RainProtector = " ";
    r.Height = "12,67";
    r.Cover = 2;
    r.MoulderRing = true;
    r.BraceSet = true;
    const auto text = [](const char* height) {
        const std::string magassag = std::string("  <MAGASSAG>") + height + "</MAGASSAG>";
        return Lines({"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                      "<KEMENY>",
                      "  <KEMENYTIPUSKOD1>NVQF1</KEMENYTIPUSKOD1>",
                      "  <MERET1>18</MERET1>",
                      "  <KEMENYTIPUSKOD2></KEMENYTIPUSKOD2>",
                      "  <MERET2></MERET2>",
                      "  <SZELLOZO></SZELLOZO>",
                      magassag.c_str(),
                      "  <TISZTITOAJTOTIPUS1>T</TISZTITOAJTOTIPUS1>",
                      "  <TISZTITOAJTO1>T</TISZTITOAJTO1>",
                      "  <TISZTITOAJTOTIPUS2>G</TISZTITOAJTOTIPUS2>",
                      "  <TISZTITOAJTO2>F</TISZTITOAJTO2>",
                      "  <FUSTCSO1>",
                      "    <CSATLAKOZO90>1</CSATLAKOZO90>",
                      "    <CSATLAKOZO45>1</CSATLAKOZO45>",
                      "    <CSATLAKOZOCSK>2</CSATLAKOZOCSK>",
                      "  </FUSTCSO1>",
                      "  <FUSTCSO2>",
                      "    <CSATLAKOZO90>0</CSATLAKOZO90>",
                      "    <CSATLAKOZO45>0</CSATLAKOZO45>",
                      "    <CSATLAKOZOCSK>0</CSATLAKOZOCSK>",
                      "  </FUSTCSO2>",
                      "  <BEKOTESEK1>2</BEKOTESEK1>",
                      "  <NVQBEKOTESEK1>1</NVQBEKOTESEK1>",
                      "  <BEKOTESEK2>0</BEKOTESEK2>",
                      "  <NVQBEKOTESEK2>0</NVQBEKOTESEK2>",
                      "  <ESOVEDO1>EVUSZ</ESOVEDO1>",
                      "  <ESOVEDO2></ESOVEDO2>",
                      "  <BETONFEDLAP>2</BETONFEDLAP>",
                      "  <ZSALUZOGYURU>T</ZSALUZOGYURU>",
                      "  <MEREVITOSZETT>T</MEREVITOSZETT>",
                      "  <ORSZAGKOD>HU</ORSZAGKOD>",
                      "</KEMENY>"});
    };
    EXPECT_EQ(BuildCollectRequest(r, "HU", NumberLocale::hungarian()), text("12,67"));
    r.Height = "12.67";
    EXPECT_EQ(BuildCollectRequest(r, "HU", NumberLocale::english()), text("12.67"));
}

TEST(CollectRequest, ValuesAreEscapedAndStayUtf8) {
    ChimneyRecord r = SingleQrv14("5");
    r.Flue[0].TypeCode = "A&B<\"É'>";
    const std::string text = BuildCollectRequest(r, "H&U", NumberLocale::hungarian());
    EXPECT_NE(text.find("  <KEMENYTIPUSKOD1>A&amp;B&lt;&quot;\xC3\x89&apos;&gt;</KEMENYTIPUSKOD1>\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("  <ORSZAGKOD>H&amp;U</ORSZAGKOD>\r\n"), std::string::npos) << text;
}

TEST(CollectRequest, CleanerDoorTypesAndRainProtectorKeys) {
    EXPECT_EQ(CleanerDoorTypeCode("NVQF1"), "T");
    EXPECT_EQ(CleanerDoorTypeCode("NVQ"), "G");
    EXPECT_EQ(CleanerDoorTypeCode(""), "G");
    EXPECT_EQ(RainProtectorRequestCode(" "), "");
    EXPECT_EQ(RainProtectorRequestCode("EVU"), "EVU");
}

} // namespace
} // namespace fluvora
