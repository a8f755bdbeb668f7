/*
 * Checks typed reading and writing on TXmlNode: float text, booleans, integers, colours and hex,
 * font, pen and brush records, ISO date-times, and binary data as base64 or hex. Date tests run
 * under fixed TZ rules set by TimeZoneScope, so the expected offsets do not depend on the
 * machine's zone. Several tests change document options such as StoreDefaults, BinaryForm and
 * OutputFormat partway through, and check that later writes follow the current setting.
 */
#include "xml/XmlErrors.h"
#include "xml/XmlTree.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <limits>

using namespace fluvora::xml;

namespace {

// Pins the process's time zone (POSIX rule strings need no zone database) and restores it.
class TimeZoneScope {
public:
    // The earlier TZ value is saved so the destructor can put it back. tzset makes the C library's
    // local-time functions see the new rule.
    explicit TimeZoneScope(const char* tz) {
        if (const char* old = std::getenv("TZ"))
            previous_ = old, hadPrevious_ = true;
        setenv("TZ", tz, 1);
        tzset();
    }
    // Restores the saved TZ, or unsets it if there was none, and calls tzset again so that later
    // tests run in the original zone.
    ~TimeZoneScope() {
        if (hadPrevious_)
            setenv("TZ", previous_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string previous_;
    bool hadPrevious_ = false;
};

struct FloatCase {
    double value;
    int digits;
    bool exponent;
    const char* text;
};

// digits is the number of significant digits and exponent allows exponent form. A leading zero is
// dropped (0.5 gives ".5"). 0.005 switches to "5E-3", and 1e10 with exponent pads to six digits as
// "1.00000E10". 999999.7 rounds to 1000000 and prints without an exponent. 2.5 with one digit
// gives "2".
const FloatCase kFloats[] = {
    {1.5, 6, true, "1.5"},
    {100, 6, true, "100"},
    {0.5, 6, true, ".5"},
    {0.05, 6, true, ".05"},
    {0.005, 6, true, "5E-3"},
    {1e10, 6, true, "1.00000E10"},
    {1e10, 6, false, "10000000000"},
    {3.14159265, 6, true, "3.14159"},
    {1.23456789e8, 6, true, "1.23457E8"},
    {-0.25, 6, true, "-.25"},
    {0, 6, true, "0"},
    {999999.7, 6, true, "1000000"},
    {123456, 6, true, "123456"},
    {2.5, 1, true, "2"},
};

// A digit count of 0 or 10 raises EXmlError, while infinities and NaN raise EXmlConvertError.
TEST(XmlTyped, FloatToText) {
    for (const FloatCase& c : kFloats)
        EXPECT_EQ(FloatToXmlText(c.digits, c.exponent, c.value), c.text) << c.value;
    EXPECT_THROW(FloatToXmlText(0, true, 1), EXmlError);
    EXPECT_THROW(FloatToXmlText(10, true, 1), EXmlError);
    EXPECT_THROW(FloatToXmlText(6, true, std::numeric_limits<double>::infinity()), EXmlConvertError);
    EXPECT_THROW(FloatToXmlText(6, true, -std::numeric_limits<double>::infinity()), EXmlConvertError);
    EXPECT_THROW(FloatToXmlText(6, true, std::nan("")), EXmlConvertError);
}

// A comma is accepted as the decimal separator. Blanks around the number, inf, nan and incomplete
// forms are rejected. On text that is not a number, ValueAsFloat throws and ValueAsFloatDef
// returns the default.
TEST(XmlTyped, FloatFromText) {
    double v = 0;
    EXPECT_TRUE(TryXmlTextToFloat("1,5", v));
    EXPECT_EQ(v, 1.5);
    EXPECT_TRUE(TryXmlTextToFloat("-.25", v));
    EXPECT_EQ(v, -0.25);
    EXPECT_TRUE(TryXmlTextToFloat("5E-3", v));
    EXPECT_EQ(v, 0.005);
    for (const char* bad : {"", "1.2.3", "inf", "nan", "1e", "x", " 1", "1 ", "."})
        EXPECT_FALSE(TryXmlTextToFloat(bad, v)) << bad;
    TXmlNode n(nullptr);
    n.SetRawValue("abc");
    EXPECT_THROW(n.ValueAsFloat(), EXmlError);
    EXPECT_EQ(n.ValueAsFloatDef(2.5), 2.5);
}

// Attributes are written as "true" and child values as "True". The child reader accepts "yes" but
// not "1", while the attribute reader accepts "1". TextToBool throws on empty or unknown text.
TEST(XmlTyped, Booleans) {
    TXmlTree doc;
    TXmlNode* r = doc.RootElement();
    r->WriteAttributeBool("a", true, false);
    EXPECT_EQ(r->AttributeByName("a"), "true");
    r->WriteBool("B", true, false);
    EXPECT_EQ(r->FindChild("B")->RawValue(), "True");
    r->AddChild("y")->SetValue("yes");
    r->AddChild("one")->SetValue("1");
    EXPECT_TRUE(r->ReadBool("y", false));
    EXPECT_FALSE(r->ReadBool("one", false)); // digits are not read by the child reader
    r->SetAttribute("n", "1");
    EXPECT_TRUE(r->ReadAttributeBool("n", false));
    EXPECT_TRUE(r->ReadAttributeBool("absent", true));
    EXPECT_THROW(TextToBool(""), EXmlError);
    EXPECT_THROW(TextToBool("maybe"), EXmlError);
}

// With StoreDefaults off, a value equal to its default is not stored. Writing the default over an
// earlier value also removes the child or attribute, so reads fall back to the default.
TEST(XmlTyped, DefaultsAreStoredOnlyWhenAsked) {
    TXmlTree doc;
    TXmlNode* r = doc.RootElement();
    doc.StoreDefaults = false;
    r->WriteInteger("n", 5, 5);
    EXPECT_EQ(r->FindChild("n"), nullptr);
    doc.StoreDefaults = true;
    r->WriteInteger("n", 5, 5);
    EXPECT_EQ(r->ReadInteger("n", 0), 5);
    // A default written over an older value must not leave the older value readable.
    r->WriteInteger("n", 9, 5);
    r->WriteAttributeString("s", "old", "def");
    doc.StoreDefaults = false;
    r->WriteInteger("n", 5, 5);
    r->WriteAttributeString("s", "def", "def");
    EXPECT_EQ(r->ReadInteger("n", 5), 5);
    EXPECT_EQ(r->FindChild("n"), nullptr);
    EXPECT_EQ(r->ReadAttributeString("s", "def"), "def");
    EXPECT_FALSE(r->HasAttribute("s"));
}

// Colours are written as "$" plus eight hex digits, and WriteHex pads to the width given, so 255
// with width 4 gives "$00FF". ReadColor throws on non-numeric text and returns the default when
// the child is missing.
TEST(XmlTyped, IntegersColoursAndRecords) {
    TXmlTree doc;
    TXmlNode* r = doc.RootElement();
    r->WriteInt64("big", 9000000000LL, 0);
    EXPECT_EQ(r->ReadInt64("big", 0), 9000000000LL);
    r->WriteColor("c", 0xFF0000, 0);
    EXPECT_EQ(r->FindChild("c")->RawValue(), "$00FF0000");
    EXPECT_EQ(r->ReadColor("c", 0), 16711680);
    r->AddChild("bad")->SetValue("red");
    EXPECT_THROW(r->ReadColor("bad", 0), EXmlConvertError);
    EXPECT_EQ(r->ReadColor("none", 7), 7);
    r->WriteHex("h", 255, 4, 0);
    EXPECT_EQ(r->FindChild("h")->RawValue(), "$00FF");

    // With StoreDefaults off, only fields that differ from their defaults are written, yet reading
    // fills the rest with defaults such as Size 14 and Width 1. Reading a missing record resets
    // the brush colour to 0xFFFFFF, which is why the colour 0 written earlier could be read back.
    doc.StoreDefaults = false;
    TXmlFont font;
    font.Name = "Courier";
    font.Bold = true;
    TXmlPen pen;
    pen.Mode = 0;
    TXmlBrush brush;
    brush.Color = 0;
    r->WriteFont("font", font);
    r->WritePen("pen", pen);
    r->WriteBrush("brush", brush);
    TXmlFont f2;
    TXmlPen p2;
    TXmlBrush b2;
    r->ReadFont("font", f2);
    r->ReadPen("pen", p2);
    r->ReadBrush("brush", b2);
    EXPECT_EQ(f2.Name, "Courier");
    EXPECT_TRUE(f2.Bold);
    EXPECT_EQ(f2.Size, 14);
    EXPECT_EQ(p2.Mode, 0);
    EXPECT_EQ(p2.Width, 1);
    EXPECT_EQ(b2.Color, 0);
    r->ReadBrush("nothing", b2);
    EXPECT_EQ(b2.Color, 0xFFFFFF);
}

// A date with no time part is written as YYYY-MM-DD and parsed back to the same TDateTime,
// whichever zone is active.
TEST(XmlTyped, DatesKeepTheirDayAcrossTimeZones) {
    const TDateTime day = EncodeDateTime(2024, 3, 15);
    for (const char* tz : {"UTC0", "CET-1", "EST5", "NZST-12"}) {
        TimeZoneScope scope(tz);
        EXPECT_EQ(IsoDateTimeText(day), "2024-03-15") << tz;
        EXPECT_EQ(ParseIsoDateTime("2024-03-15"), day) << tz;
    }
}

// Text is written with the local offset, or "Z" in UTC. Parsing converts the given offset to local
// time: in EST5, "16:20+01:00" is 15:20 UTC, which is 10:20 local, matching t. A bad digit or
// month 13 throws, and the Def variant returns its default.
TEST(XmlTyped, DateTimesRoundTripWithTheirOffset) {
    const TDateTime t = EncodeDateTime(2024, 3, 15, 10, 20, 30, 400);
    {
        TimeZoneScope scope("CET-1");
        EXPECT_EQ(IsoDateTimeText(t), "2024-03-15T10:20:30.400+01:00");
        EXPECT_NEAR(ParseIsoDateTime("2024-03-15T10:20:30.400+01:00"), t, 1e-9);
        EXPECT_NEAR(ParseIsoDateTime("2024-03-15T09:20:30.400Z"), t, 1e-9);
    }
    {
        TimeZoneScope scope("EST5");
        EXPECT_EQ(IsoDateTimeText(t), "2024-03-15T10:20:30.400-05:00");
        // The same instant written elsewhere reads as this zone's local time.
        EXPECT_NEAR(ParseIsoDateTime("2024-03-15T16:20:30.400+01:00"), t, 1e-9);
    }
    {
        TimeZoneScope scope("UTC0");
        EXPECT_EQ(IsoDateTimeText(t), "2024-03-15T10:20:30.400Z");
    }
    EXPECT_THROW(ParseIsoDateTime("20x4-01-01"), EXmlConvertError);
    EXPECT_THROW(ParseIsoDateTime("2024-13-01"), EXmlConvertError);
    EXPECT_EQ(ParseIsoDateTimeDef("garbage", 42.0), 42.0);
    TXmlTree doc;
    doc.RootElement()->WriteDateTime("d", t, 0);
    EXPECT_NEAR(doc.RootElement()->ReadDateTime("d", 0), t, 1e-9);
}

// By default bytes are written as base64, so "abc" gives "YWJj" and "ab" is padded to "YWI=".
// BinaryLength is the decoded length, and a read past it raises "Missing data in binary stream".
// Base64 text of an invalid length raises as well.
TEST(XmlTyped, BinaryData) {
    TXmlTree doc;
    TXmlNode* r = doc.RootElement();
    r->BinaryWrite("abc", 3);
    EXPECT_EQ(r->RawValue(), "YWJj");
    r->BinaryWrite("ab", 2);
    EXPECT_EQ(r->RawValue(), "YWI=");
    EXPECT_EQ(r->BinaryLength(), 2);
    char buf[4] = {};
    r->BinaryRead(buf, 2);
    EXPECT_EQ(std::string(buf, 2), "ab");
    try {
        r->BinaryRead(buf, 3);
        ADD_FAILURE();
    } catch (const EXmlParseError& e) {
        EXPECT_STREQ(e.what(), "Missing data in binary stream");
    }
    r->SetRawValue("YWJ");
    EXPECT_THROW(r->BinaryLength(), EXmlParseError);

    // With BinaryForm set to 0 the bytes are written as uppercase hex. Reading skips blanks and
    // line breaks and accepts lowercase digits.
    doc.BinaryForm = 0;
    r->BinaryWrite("\x01\xAB", 2);
    EXPECT_EQ(r->RawValue(), "01AB");
    r->SetRawValue("01 ab\r\n");
    EXPECT_EQ(r->BinaryLength(), 2);
    r->BinaryRead(buf, 2);
    EXPECT_EQ(std::string(buf, 2), "\x01\xAB");
    EXPECT_THROW(r->BinaryRead(buf, 3), EXmlParseError);

    std::string bytes(100, '\0');
    for (int i = 0; i < 100; ++i)
        bytes[std::size_t(i)] = char(i * 3);
    // In readable output, SetBinaryString starts the value with a line break and a two-space
    // indent, and BinaryString still decodes it to the same bytes.
    doc.OutputFormat = xfReadable;
    TXmlNode* child = r->AddChild("bin");
    child->SetBinaryString(bytes);
    EXPECT_EQ(child->RawValue().substr(0, 4), "\r\n  ");
    EXPECT_EQ(child->BinaryString(), bytes);
    EXPECT_EQ(Base64DecodeText(Base64EncodeText(bytes)), bytes);
    EXPECT_EQ(HexDecodeText(HexEncodeText(bytes)), bytes);
}

} // namespace
