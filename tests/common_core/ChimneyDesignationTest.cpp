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

} // namespace
} // namespace fluvora
