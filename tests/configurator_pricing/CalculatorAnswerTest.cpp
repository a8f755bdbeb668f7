// Reading the calculator's answer with the program's XML library, and the library's Collect/CollectCleanup
// pairing.
#include "configurator/pricing/CalculatorAnswer.h"
#include "configurator/pricing/ChimneyCalculator.h"

#include "xml/XmlErrors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fluvora {
namespace {

// Tests ReadCalculatorAnswer, which turns the calculator's XML answer into an Error text and a
// list of Parts, and ZentropeCalculator, which passes a request to a collect function and hands
// the answer back to a cleanup function. The parsing tests feed literal XML. They check which
// element names must match exactly and which may differ in case, which texts are trimmed, how
// entities decode, and which inputs raise xml::EXmlError. The calculator tests pass in functions
// that log each call to gCalls, so the order of collect and cleanup calls can be compared. One
// test uses the default-constructed calculator and only checks that a request it cannot read comes
// back as an error with no parts.
TEST(CalculatorAnswer, ReadsPartsInOrderWithDefaultsForMissingChildren) {
    const CalculatorAnswer a = ReadCalculatorAnswer(
        "<?xml version=\"1.0\"?><LISTA><ERROR></ERROR>"
        "<ALKATRESZEK><KOD> K1 </KOD><MENNYISEG>3</MENNYISEG><KURTO>2</KURTO>"
        "<ALKATRESZTIPUSKOD> FI "
        "</ALKATRESZTIPUSKOD><MERETKOD>Q&amp;14</MERETKOD><ARAKELL>F</ARAKELL></ALKATRESZEK>"
        "<alkatreszek><ALKATRESZTIPUSKOD>LOWER</ALKATRESZTIPUSKOD></alkatreszek>"
        "<OTHER><ALKATRESZTIPUSKOD>X</ALKATRESZTIPUSKOD></OTHER>"
        "<ALKATRESZEK><ALKATRESZTIPUSKOD>BKU</ALKATRESZTIPUSKOD><MENNYISEG>1</MENNYISEG>"
        "<MENNYISEG>7</MENNYISEG><mennyiseg>9</mennyiseg></ALKATRESZEK></LISTA>");
    // An ERROR element that is present but empty reads the same as no error.
    EXPECT_EQ(a.Error, "");
    // Only elements named exactly ALKATRESZEK become parts, so the lowercase one and OTHER are
    // skipped, leaving two parts.
    ASSERT_EQ(a.Parts.size(), 2u);
    // Texts are trimmed, so " K1 " reads as K1 and " FI " as FI, and the entity in Q&amp;14
    // decodes to Q&14.
    EXPECT_EQ(a.Parts[0].Kod, "K1");
    EXPECT_EQ(a.Parts[0].Quantity, 3);
    EXPECT_EQ(a.Parts[0].Flue, 2);
    EXPECT_EQ(a.Parts[0].TypeCode, "FI");
    EXPECT_EQ(a.Parts[0].SizeCode, "Q&14");
    EXPECT_EQ(a.Parts[0].Priced, "F");
    // A repeated child overwrites; a child in another case is not read; absent children keep their start.
    EXPECT_EQ(a.Parts[1].TypeCode, "BKU");
    // MENNYISEG is given as 1, then 7, then lowercase 9; the part ends with 7.
    EXPECT_EQ(a.Parts[1].Quantity, 7);
    EXPECT_EQ(a.Parts[1].Flue, 0);
    EXPECT_EQ(a.Parts[1].SizeCode, "");
    // The second part has no ARAKELL, yet Priced is F.
    EXPECT_EQ(a.Parts[1].Priced, "F");
}

TEST(CalculatorAnswer, ErrorElementFoundIgnoringCaseAndMissingMeansNoError) {
    // Unlike the part children, ERROR is matched in any case, and its text is trimmed.
    EXPECT_EQ(ReadCalculatorAnswer("<A><error> Bad height. </error></A>").Error, "Bad height.");
    // Entities decode, so the escaped tag comes back as the literal text <x>.
    EXPECT_EQ(ReadCalculatorAnswer("<A><ERROR>&lt;x&gt;</ERROR></A>").Error, "<x>");
    const CalculatorAnswer none =
        ReadCalculatorAnswer("<A><ALKATRESZEK><MENNYISEG>2</MENNYISEG></ALKATRESZEK></A>");
    EXPECT_EQ(none.Error, "");
    ASSERT_EQ(none.Parts.size(), 1u);
    EXPECT_EQ(none.Parts[0].Quantity, 2);
}

TEST(CalculatorAnswer, UnreadableAnswersRaise) {
    struct Case {
        const char* text;
        const char* message; // a part of the message
    };
    // Every input without a root element fails with the same message: empty, whitespace, only a
    // declaration, or only a comment. Integer children must be digits alone: unlike texts they are
    // not trimmed, so "2 " fails, as do a decimal, empty text and letters.
    const Case cases[] = {
        {"", "No root element found in xml"},
        {"   \r\n ", "No root element found in xml"},
        {"<?xml version=\"1.0\"?>", "No root element found in xml"},
        {"<!-- only a comment -->", "No root element found in xml"},
        {"<A><ALKATRESZEK><MENNYISEG>2.5</MENNYISEG></ALKATRESZEK></A>", "is an invalid integer"},
        {"<A><ALKATRESZEK><MENNYISEG>2 </MENNYISEG></ALKATRESZEK></A>", "is an invalid integer"},
        {"<A><ALKATRESZEK><KURTO></KURTO></ALKATRESZEK></A>", "is an invalid integer"},
        {"<A><ALKATRESZEK><KURTO>x</KURTO></ALKATRESZEK></A>", "is an invalid integer"},
    };
    for (const Case& c : cases) {
        try {
            ReadCalculatorAnswer(c.text);
            // Reaching this line means an input that must fail raised nothing.
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const xml::EXmlError& e) {
            // Only a part of the message is compared, so the wording around it may vary.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.text << ": " << e.what();
        }
    }
    // Mismatched tags raise as well; no message is checked here.
    EXPECT_THROW(ReadCalculatorAnswer("<A><B></A>"), xml::EXmlError);
}

// Stand-ins for the library's two functions that record every call.
std::vector<std::string> gCalls;
// RecordingCleanup compares the pointer it receives with this array's address, so any other
// pointer is logged as cleanup:other.
char gAnswer[] = "<A><ERROR>e</ERROR></A>";

const char* RecordingCollect(const char* request) {
    gCalls.push_back(std::string("collect:") + request);
    return gAnswer;
}
const char* NullCollect(const char*) {
    gCalls.push_back("collect:null");
    return nullptr;
}
void RecordingCleanup(const char* answer) {
    gCalls.push_back(answer == gAnswer ? "cleanup:answer" : "cleanup:other");
}

TEST(ZentropeCalculator, CopiesTheAnswerAndHandsItBackOnce) {
    gCalls.clear();
    ZentropeCalculator calculator(&RecordingCollect, &RecordingCleanup);
    // Each Collect call must produce exactly one collect and then one cleanup of the same pointer,
    // also for an empty request.
    EXPECT_EQ(calculator.Collect("<KEMENY/>"), "<A><ERROR>e</ERROR></A>");
    EXPECT_EQ(calculator.Collect(""), "<A><ERROR>e</ERROR></A>");
    EXPECT_EQ(gCalls, (std::vector<std::string>{"collect:<KEMENY/>", "cleanup:answer",
                                                "collect:", "cleanup:answer"}));
    // A null answer reads as empty and is not handed back.
    gCalls.clear();
    ZentropeCalculator nullCalculator(&NullCollect, &RecordingCleanup);
    // When collect returns null, the result is empty and cleanup is never called.
    EXPECT_EQ(nullCalculator.Collect("x"), "");
    EXPECT_EQ(gCalls, (std::vector<std::string>{"collect:null"}));
}

TEST(ZentropeCalculator, TheLibraryAnswersARequestItCannotRead) {
    // Default construction, with no functions passed in.
    ZentropeCalculator calculator;
    const CalculatorAnswer a = ReadCalculatorAnswer(calculator.Collect("not a request"));
    EXPECT_NE(a.Error, "");
    EXPECT_TRUE(a.Parts.empty());
}

} // namespace
} // namespace fluvora
