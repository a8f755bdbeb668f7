#include "common/core/ChimneyDesignation.h"

#include <gtest/gtest.h>

namespace fluvora {
namespace {

TEST(ChimneyDesignation, Table) {
    struct Case {
        const char *t1, *s1, *t2, *s2;
        bool ventilated;
        const char *height, *expected;
    };
    const Case cases[] = {
        {"QRV", "14", "QRV", "14", true, "8,33", "QRV1414S - 8,33 m."},
        {"QRV", "14", "qrv", "18", false, "8", "QRV1418 - 8 m."}, // same type ignoring case: named once
        {"QV", "14", "NV", "18", true, "6,67", "QV14NV18S - 6,67 m."},
        {" QV ", " 16 ", "", "", false, " 8 ", "QV16 - 8 m."},
        {"QWZ", "12", "", "", true, "", "QWZ12S -  m."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChimneyDesignation(c.t1, c.s1, c.t2, c.s2, c.ventilated, c.height, "m."), c.expected);
    EXPECT_EQ(ChimneyDesignation("QV", "14", "", "", false, "7", "méter"), "QV14 - 7 méter");
}

// What ChimneyDesignation gives a chimney priced from the editor has the form; other texts do not.
TEST(ChimneyDesignation, Form) {
    const char* const designations[] = {"QRV1414S - 8,33 m.", "QRV1418 - 8 m.", "QV14NV18S - 6,67 m.",
                                        "NVQF114 - 10.67 m.", "qv16 - 30 m."};
    for (const char* d : designations)
        EXPECT_TRUE(HasDesignationForm(d, "m.")) << d;
    EXPECT_TRUE(HasDesignationForm("QRV12 - 9 fm", "fm"));
    const char* const others[] = {
        "QWZ12S -  m.",     // no height
        "12 - 9 m.",        // no type
        "Kazán - 9 m.",     // not a code
        "QRV 12 - 9 m.",    // a blank in the code
        "QRV12 -9 m.",      // not " - "
        "QRV12 - 9,3,3 m.", // two separators
        "QRV12 - 9, m.",    // no decimals after the separator
        "QRV12 - 9m m.",    // not a number
        "QRV12 - 9 m",      // another metre text
        "QRV12 - 9 m. x",   // more after it
        "x QRV12 - 9 m.",   // text before it
        " m.",
        "",
    };
    for (const char* o : others)
        EXPECT_FALSE(HasDesignationForm(o, "m.")) << o;
    EXPECT_FALSE(HasDesignationForm("QRV12 - 9 m.", "fm"));
}

} // namespace
} // namespace fluvora
