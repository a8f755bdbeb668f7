/*
 * Sends a request text to the library's C entry Collect, copies the answer into a std::string and
 * releases the library's buffer with CollectCleanup before parsing, so nothing refers to that
 * buffer afterwards. The answer must be an ALKATRESZLISTA document holding an ERROR element, and
 * each ALKATRESZEK child becomes one AnswerLine. A missing element is recorded as a gtest failure
 * rather than thrown, so the rest of the answer is still read.
 */
#pragma once
// Calls the library through its C interface and reads the answer back.
#include "calculator/XmlLite.h"
#include "calculator/Zentrope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fluvora::test {

struct AnswerLine {
    std::string kod, type, size, priced;
    // flue starts at -1, outside the flue indices 0 to 2 that answers use.
    int quantity = 0, flue = -1;
};

struct ParsedAnswer {
    std::string error;
    std::vector<AnswerLine> parts;
    std::string text;
};

inline ParsedAnswer Ask(const std::string& request) {
    const char* raw = Collect(request.c_str());
    ParsedAnswer a;
    if (raw == nullptr) {
        ADD_FAILURE() << "Collect returned null";
        return a;
    }
    a.text = raw;
    CollectCleanup(raw);
    const calc::XmlElement root = calc::ParseXmlDocument(a.text, 4);
    EXPECT_EQ(root.name, "ALKATRESZLISTA");
    const calc::XmlElement* error = root.child("ERROR");
    EXPECT_NE(error, nullptr) << a.text;
    if (error != nullptr) {
        a.error = error->text;
    }
    for (const auto& e : root.children) {
        if (e.name != "ALKATRESZEK") {
            continue;
        }
        AnswerLine l;
        auto field = [&](const char* name) {
            const calc::XmlElement* f = e.child(name);
            EXPECT_NE(f, nullptr) << name;
            return f ? f->text : std::string();
        };
        l.kod = field("KOD");
        // std::stoi throws on an empty or non-numeric text, so a missing MENNYISEG or KURTO ends
        // the test.
        l.quantity = std::stoi(field("MENNYISEG"));
        l.flue = std::stoi(field("KURTO"));
        l.type = field("ALKATRESZTIPUSKOD");
        l.size = field("MERETKOD");
        l.priced = field("ARAKELL");
        a.parts.push_back(l);
    }
    return a;
}

} // namespace fluvora::test
