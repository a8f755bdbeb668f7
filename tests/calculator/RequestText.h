/*
 * Builds the XML text of a chimney request from a ChimneyOptions that holds two FlueOptions. It
 * appends elements to a single string in a fixed order, and the value lambda writes each element.
 * The first flue feeds the tags ending in 1 and the second flue those ending in 2. The FUSTCSO
 * groups nest their three counts at four blanks, one level deeper than the other elements.
 */
#pragma once
// Requests written the way the program writes them: declaration, CR LF, two-blank indentation.
#include <string>

namespace fluvora::test {

struct FlueOptions {
    std::string type, size;
    bool upperDoor = false;
    int adapter90 = 0, adapter45 = 0, cockle = 0, connections = 0, lasConnections = 0;
    std::string rainProtector;
};

struct ChimneyOptions {
    // Index 0 is written under every tag that ends in 1, and index 1 under every tag that ends in
    // 2.
    FlueOptions flue[2];
    std::string ventilation; // "S" or ""
    // Height is kept as text, so it is written exactly as given, comma included, with no number
    // formatting.
    std::string height = "8,33";
    int cover = 1;
    bool moulderRing = false;
    bool braceSet = false;
    std::string country = "HU";
};

inline std::string RequestText(const ChimneyOptions& o) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<KEMENY>\r\n";
    // For example, value("MERET1", "x") appends two blanks, then "<MERET1>x</MERET1>", then CR LF.
    // Elements inside a FUSTCSO group pass an indent of 4.
    auto value = [&s](const std::string& name, const std::string& v, int indent = 2) {
        s += std::string(indent, ' ') + "<" + name + ">" + v + "</" + name + ">\r\n";
    };
    auto flag = [](bool b) { return std::string(b ? "T" : "F"); };
    // Gives "T" only when the flue type is exactly "NVQF1". Any other type, an empty one included,
    // gives "G".
    auto doorType = [](const std::string& type) { return std::string(type == "NVQF1" ? "T" : "G"); };
    value("KEMENYTIPUSKOD1", o.flue[0].type);
    value("MERET1", o.flue[0].size);
    value("KEMENYTIPUSKOD2", o.flue[1].type);
    value("MERET2", o.flue[1].size);
    value("SZELLOZO", o.ventilation);
    value("MAGASSAG", o.height);
    value("TISZTITOAJTOTIPUS1", doorType(o.flue[0].type));
    value("TISZTITOAJTO1", flag(o.flue[0].upperDoor));
    value("TISZTITOAJTOTIPUS2", doorType(o.flue[1].type));
    value("TISZTITOAJTO2", flag(o.flue[1].upperDoor));
    for (int n = 0; n < 2; ++n) {
        const std::string group = n == 0 ? "FUSTCSO1" : "FUSTCSO2";
        // The group tags hard-code two blanks, so they must stay in step with value's default
        // indent of 2.
        s += "  <" + group + ">\r\n";
        value("CSATLAKOZO90", std::to_string(o.flue[n].adapter90), 4);
        value("CSATLAKOZO45", std::to_string(o.flue[n].adapter45), 4);
        value("CSATLAKOZOCSK", std::to_string(o.flue[n].cockle), 4);
        s += "  </" + group + ">\r\n";
    }
    value("BEKOTESEK1", std::to_string(o.flue[0].connections));
    value("NVQBEKOTESEK1", std::to_string(o.flue[0].lasConnections));
    value("BEKOTESEK2", std::to_string(o.flue[1].connections));
    value("NVQBEKOTESEK2", std::to_string(o.flue[1].lasConnections));
    value("ESOVEDO1", o.flue[0].rainProtector);
    value("ESOVEDO2", o.flue[1].rainProtector);
    value("BETONFEDLAP", std::to_string(o.cover));
    value("ZSALUZOGYURU", flag(o.moulderRing));
    value("MEREVITOSZETT", flag(o.braceSet));
    value("ORSZAGKOD", o.country);
    s += "</KEMENY>\r\n";
    return s;
}

} // namespace fluvora::test
