/*
 * Parses two nested elements and reads the inner integer through a name written in another case.
 */
#include "xml/XmlTree.h"
#include <gtest/gtest.h>
TEST(XmlSmoke, Parses) {
    fluvora::xml::TXmlTree doc;
    doc.ParseText("<a><b>7</b></a>");
    EXPECT_EQ(doc.RootElement()->FindChild("B")->ValueInt(), 7);
}
