/*
 * Tests the PDF object model and the text helpers without a document. It covers how each value
 * kind is serialised, how indirect objects are numbered and referenced through TPdfXref, the rules
 * of arrays and dictionaries, the formatting of reals, names, hex and dates, UTF-8 to WinAnsi
 * conversion, xref entry lines and class registry lookup. Most cases build a fresh object and
 * compare its WriteToStream output with exact bytes.
 */
#include "pdf/PdfClassRegistry.h"
#include "pdf/PdfText.h"
#include "pdf/PdfTypes.h"
#include "pdf/PdfXref.h"
#include "support/LocaleScope.h"

#include <functional>
#include <gtest/gtest.h>

namespace fluvora::pdf {
namespace {

// WriteToStream writes an indirect object as its "n 0 R" reference, and a direct object as its
// value.
std::string Written(TPdfObject& object) {
    TPdfOutput out;
    object.WriteToStream(out);
    return out.ToString();
}

// One serialisation case: a label for failure output, a factory for a fresh object, and the exact
// expected bytes.
struct ValueCase {
    const char* what;
    std::function<std::unique_ptr<TPdfObject>()> make;
    std::string bytes;
};

TEST(PdfObjects, ValuesSerialiseAsSpecified) {
    // Reals are written without an exponent or trailing zeros: 100.0 gives "100", 0.00001 gives
    // "0.00001" and 1/3 gives 15 decimals. Characters in names that are not plain are written as
    // #XX hex, for example a space as #20 and '#' itself as #23.
    const std::vector<ValueCase> cases = {
        {"null", [] { return std::make_unique<TPdfNull>(); }, "null"},
        {"true", [] { return std::make_unique<TPdfBoolean>(true); }, "true"},
        {"false", [] { return std::make_unique<TPdfBoolean>(); }, "false"},
        {"negative number", [] { return std::make_unique<TPdfNumber>(-42); }, "-42"},
        {"zero", [] { return std::make_unique<TPdfNumber>(0); }, "0"},
        {"real 1.5", [] { return std::make_unique<TPdfReal>(1.5); }, "1.5"},
        {"real 100", [] { return std::make_unique<TPdfReal>(100.0); }, "100"},
        {"real tiny", [] { return std::make_unique<TPdfReal>(0.00001); }, "0.00001"},
        {"real 1/3", [] { return std::make_unique<TPdfReal>(1.0 / 3.0); }, "0.333333333333333"},
        {"string with parentheses and backslash", [] { return std::make_unique<TPdfString>("a(b)c\\"); },
         "(a\\(b\\)c\\\\)"},
        {"string with controls", [] { return std::make_unique<TPdfString>("\r\n\t\b\f"); },
         "(\\r\\n\\t\\b\\f)"},
        {"empty text", [] { return std::make_unique<TPdfText>(""); }, "()"},
        {"plain name", [] { return std::make_unique<TPdfName>("Abc123"); }, "/Abc123"},
        {"name with escapes", [] { return std::make_unique<TPdfName>("A/B c#\xE9"); }, "/A#2FB#20c#23#E9"},
        {"name with delimiters", [] { return std::make_unique<TPdfName>("()<>[]{}%"); },
         "/#28#29#3C#3E#5B#5D#7B#7D#25"},
        {"empty array", [] { return std::make_unique<TPdfArray>(); }, "[]"},
        {"number array",
         [] {
             // The array is created with no object manager, which direct numbers do not need.
             return TPdfArray::CreateNumberArray(nullptr, {0, 0, 596, 842});
         },
         "[0 0 596 842 ]"},
        {"empty dictionary", [] { return std::make_unique<TPdfDictionary>(); }, "<<\r\n>>"},
        {"dictionary of internals",
         [] {
             // Keys put with PutInternal are never written, so the dictionary prints as empty.
             auto d = std::make_unique<TPdfDictionary>();
             d->PutInternal("Hidden", std::make_unique<TPdfNumber>(1));
             return d;
         },
         "<<\r\n>>"},
        {"dictionary in insertion order",
         [] {
             // Dictionaries write keys in insertion order, not sorted: Z comes before A.
             auto d = std::make_unique<TPdfDictionary>();
             d->PutNumber("Z", 1);
             d->PutName("A", "B");
             return d;
         },
         "<<\r\n/Z 1\r\n/A /B\r\n>>"},
        {"re-put key moves last",
         [] {
             // Putting an existing key again removes the old entry and appends the new one, so A
             // ends up after B with value 3.
             auto d = std::make_unique<TPdfDictionary>();
             d->PutNumber("A", 1);
             d->PutNumber("B", 2);
             d->PutNumber("A", 3);
             return d;
         },
         "<<\r\n/B 2\r\n/A 3\r\n>>"},
        {"binary", [] { return std::make_unique<TPdfBinary>("<00FF>"); }, "<00FF>"},
        {"empty stream", [] { return std::make_unique<TPdfStream>(); },
         "<<\r\n/Length 0\r\n/Filter []\r\n>>\r\nstream\r\n\nendstream"},
        {"stream with data",
         [] {
             // Length counts the data only (4 bytes here); the newline before endstream is written
             // but not counted.
             auto s = std::make_unique<TPdfStream>();
             s->Data = "q\nQ\n";
             return s;
         },
         "<<\r\n/Length 4\r\n/Filter []\r\n>>\r\nstream\r\nq\nQ\n\nendstream"},
        {"stream drops FlateDecode only",
         [] {
             // On writing, FlateDecode is dropped from Filter and other filters are kept. The data
             // is written as given, so Length stays 1.
             auto s = std::make_unique<TPdfStream>();
             s->Attributes->FindArray("Filter")->Add(std::make_unique<TPdfName>("FlateDecode"));
             s->Attributes->FindArray("Filter")->Add(std::make_unique<TPdfName>("DCTDecode"));
             s->Data = "x";
             return s;
         },
         "<<\r\n/Length 1\r\n/Filter [/DCTDecode ]\r\n>>\r\nstream\r\nx\nendstream"},
    };
    for (const auto& c : cases) {
        auto object = c.make();
        EXPECT_EQ(Written(*object), c.bytes) << c.what;
    }
}

TEST(PdfObjects, IndirectObjectsAreReferencedAndWrittenWithTheirFrame) {
    TPdfXref xref;
    // Adding to the xref numbers objects from 1 and makes them indirect.
    auto* dict = xref.Add(std::make_unique<TPdfDictionary>(&xref));
    dict->PutNumber("N", 7);
    EXPECT_EQ(dict->ObjectNumber(), 1);
    EXPECT_EQ(dict->ObjectType(), TPdfObjectType::otIndirectObject);

    TPdfArray array(&xref);
    // Adding an indirect object twice stores two references, and Item resolves a reference back to
    // the object through the array's manager.
    array.Add(static_cast<TPdfObject*>(dict));
    array.Add(static_cast<TPdfObject*>(dict));
    EXPECT_EQ(Written(array), "[1 0 R 1 0 R ]") << "an indirect object added twice gives two references";
    EXPECT_EQ(array.Item(0), dict) << "references resolve through the object manager";

    // Without a manager, the reference cannot be resolved, so Item returns null.
    TPdfArray noManager;
    noManager.Add(static_cast<TPdfObject*>(dict));
    EXPECT_EQ(noManager.Item(0), nullptr);

    TPdfOutput out;
    // WriteIndirect writes the object frame around the value, using the object's number.
    dict->WriteIndirect(out);
    EXPECT_EQ(out.ToString(), "1 0 obj\r\n<<\r\n/N 7\r\n>>\r\nendobj\r\n");

    TPdfNumber direct(3);
    TPdfOutput out2;
    EXPECT_THROW(
        {
            try {
                // A direct object cannot be written as indirect. The inner catch checks the
                // message and rethrows, so EXPECT_THROW still sees the exception type.
                direct.WriteIndirect(out2);
            } catch (const EPdfInvalidOperation& e) {
                EXPECT_STREQ(e.what(), "internal error wrong object type");
                throw;
            }
        },
        EPdfInvalidOperation);
    // A null object is rejected when added.
    EXPECT_THROW(xref.AddObject(nullptr), EPdfInvalidOperation);
}

TEST(PdfObjects, ArrayKeepsOneCopyOfADirectItemAndRemovesNames) {
    TPdfArray array;
    auto name = std::make_unique<TPdfName>("X");
    TPdfName* raw = name.get();
    array.Add(std::move(name));
    // Adding a direct object the array already holds is ignored, so the count stays 1.
    array.Add(static_cast<TPdfObject*>(raw));
    EXPECT_EQ(array.Count(), 1u);
    EXPECT_EQ(array.FindNameItem("X"), raw);
    EXPECT_TRUE(array.RemoveNameItem("X"));
    // A second removal finds nothing and returns false.
    EXPECT_FALSE(array.RemoveNameItem("X"));
    EXPECT_EQ(array.Count(), 0u);
}

TEST(PdfObjects, DictionaryLookupsAndTypeName) {
    TPdfDictionary d;
    d.PutName("Type", "Page");
    d.Put("R", std::make_unique<TPdfReal>(2.5));
    // TypeNameOf reads the /Type name and gives an empty string for null.
    EXPECT_EQ(TypeNameOf(&d), "Page");
    EXPECT_EQ(TypeNameOf(nullptr), "");
    ASSERT_NE(d.FindReal("R"), nullptr);
    EXPECT_DOUBLE_EQ(d.FindReal("R")->Value, 2.5);
    // Typed lookups do not convert: a real under "R" is not returned by FindNumber.
    EXPECT_EQ(d.FindNumber("R"), nullptr) << "a value of another kind is not taken";
    EXPECT_EQ(d.Find("Missing"), nullptr);
    d.Remove("Type");
    EXPECT_EQ(d.Count(), 1u);
    // Put refuses an empty pointer with EPdfInvalidValue.
    EXPECT_THROW(d.Put("X", std::unique_ptr<TPdfObject>()), EPdfInvalidValue);
}

TEST(PdfText, OperatorNumbersRoundSymmetricallyToHundredths) {
    // FormatPdfReal rounds to two decimals, with negatives mirroring positives, and trims trailing
    // zeros. For example, 12.346 gives "12.35", -12.346 gives "-12.35" and -0.004 gives "0", not
    // "-0".
    const std::vector<std::pair<double, std::string>> cases = {
        {12.346, "12.35"},   {12.344, "12.34"}, {10, "10"},
        {0.004, "0"},        {0.006, "0.01"},   {596, "596"},
        {1242, "1242"},      {-1, "-1"},        {-1.234, "-1.23"},
        {-0.004, "0"},       {-0.006, "-0.01"}, {0.5, "0.5"},
        {-12.346, "-12.35"}, {1e-9, "0"},       {123456.789, "123456.79"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatPdfReal(value), text) << value;
    // Infinity and values as large as 1e300 throw instead of printing.
    EXPECT_THROW(FormatPdfReal(1.0 / 0.0), EPdfInvalidValue);
    EXPECT_THROW(FormatPdfReal(1e300), EPdfInvalidValue);
}

TEST(PdfText, NumbersIgnoreTheProcessLocale) {
    // The process locale is switched to one of these decimal-comma locales for the scope, and the
    // output must still use '.'.
    fluvora::test::ProcessLocaleScope locale({"hu_HU.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"});
    EXPECT_EQ(FormatPdfReal(12.346), "12.35");
    EXPECT_EQ(FormatRealValue(1.5), "1.5");
    TPdfReal r(0.25);
    EXPECT_EQ(Written(r), "0.25");
}

TEST(PdfText, EscapingAndHex) {
    EXPECT_EQ(EscapeText("a(b)c\\"), "a\\(b\\)c\\\\");
    EXPECT_EQ(EscapeName("A B"), "A#20B");
    EXPECT_EQ(HexOfBytes(std::string("\x00\xAB", 2)), "00AB");
}

TEST(PdfText, DatesRoundTripAndRejectMalformedTexts) {
    // Dates are "D:" followed by 14 digits, YYYYMMDDHHMMSS.
    EXPECT_EQ(FormatPdfDate(TPdfDateTime{2024, 1, 2, 3, 4, 5}), "D:20240102030405");
    EXPECT_EQ(ParsePdfDate("D:20241231235958"), (TPdfDateTime{2024, 12, 31, 23, 59, 58}));
    // ParsePdfDate rejects 13 or 15 digits, a non-digit, 30 February, hour 24 and the empty
    // string.
    for (const char* bad : {"D:2024010203040", "D:202401020304050", "D:2024013203040x", "D:20240230000000",
                            "D:20240101240000", ""})
        EXPECT_THROW(ParsePdfDate(bad), EPdfConvertError) << bad;
    // 2024 is a leap year, so 29 February is accepted.
    EXPECT_EQ(ParsePdfDate("D:20240229000000").Day, 29);
}

TEST(PdfText, Utf8BecomesWinAnsi) {
    // UTF-8 is decoded and each code point is mapped to one WinAnsi byte; a code point with no
    // mapping, or a cut sequence, becomes "?".
    EXPECT_EQ(Utf8ToWinAnsi("abc"), "abc");
    EXPECT_EQ(Utf8ToWinAnsi("\xC3\xA9"), "\xE9");     // e acute
    EXPECT_EQ(Utf8ToWinAnsi("\xE2\x82\xAC"), "\x80"); // euro sign
    EXPECT_EQ(Utf8ToWinAnsi("\xC5\x91"), "?");        // o double acute: not in WinAnsi
    EXPECT_EQ(Utf8ToWinAnsi("\xC3"), "?");            // cut sequence
}

TEST(PdfXref, LinesAreTwentyBytesAndRefuseOffsetsBeyondTenDigits) {
    // Each entry is a 10-digit offset, a 5-digit generation, the type and CRLF, 20 bytes in all. A
    // negative offset is written as zero, an offset above kMaxXrefOffset throws, and offsets
    // beyond 32 bits are kept whole.
    EXPECT_EQ(FormatXrefEntry(11, 0, "n"), "0000000011 00000 n\r\n");
    EXPECT_EQ(FormatXrefEntry(-1, 0, "n"), "0000000000 00000 n\r\n");
    EXPECT_EQ(FormatXrefEntry(0, 65535, "f"), "0000000000 65535 f\r\n");
    EXPECT_EQ(FormatXrefEntry(kMaxXrefOffset, 0, "n").size(), 20u);
    EXPECT_THROW(FormatXrefEntry(kMaxXrefOffset + 1, 0, "n"), EPdfInvalidOperation);
    EXPECT_EQ(FormatXrefEntry(std::int64_t{1} << 32, 0, "n"), "4294967296 00000 n\r\n")
        << "no wrap at 32 bits";
    EXPECT_EQ(FormatXrefEntry(std::int64_t{3'000'000'000}, 0, "n"), "3000000000 00000 n\r\n");
}

TEST(PdfClassRegistry, FindsByAliasAndByClassName) {
    // The registry finds the same record by alias or by class name, and an unknown name throws
    // EPdfClassNotFound.
    EXPECT_EQ(FindPdfClass("Arial").ClassName, "TPdfArial");
    EXPECT_EQ(FindPdfClass("TPdfArial").Alias, "Arial");
    EXPECT_EQ(FindPdfClass("Pdf-Jpeg").ClassName, "TPdfJpegImage");
    try {
        FindPdfClass("Comic");
        FAIL();
    } catch (const EPdfClassNotFound& e) {
        EXPECT_STREQ(e.what(), "No class was found");
    }
}

} // namespace
} // namespace fluvora::pdf
