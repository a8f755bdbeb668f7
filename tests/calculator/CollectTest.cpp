// The calculator's C interface: a known part list, refused requests and the answer's memory.
#include "Answer.h"
#include "RequestText.h"
#include "calculator/Rules.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
// Set when building with the address sanitizer, detected by GCC's macro or by Clang's
// __has_feature. HeapInUse then reads the sanitizer's counter instead of the allocator's.
#define FLUVORA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FLUVORA_ADDRESS_SANITIZER 1
#endif
#endif
#if FLUVORA_ADDRESS_SANITIZER
// The sanitizer's own count of the bytes in use (its runtime defines it; not every compiler ships the
// header that declares it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace fluvora::test {
namespace {

// A single QRV 14 flue with one 90° adapter and the EV rain protector. Everything else keeps the
// ChimneyOptions defaults, which give the height 8,33 that the cases below replace.
ChimneyOptions Qrv14() {
    ChimneyOptions o;
    o.flue[0].type = "QRV";
    o.flue[0].size = "14";
    o.flue[0].adapter90 = 1;
    o.flue[0].rainProtector = "EV";
    return o;
}

// Writes one line per part, as flue, type, size, quantity and priced flag, so a test can find a
// whole part together with its count.
std::string Lines(const ParsedAnswer& a) {
    std::string s;
    for (const auto& p : a.parts) {
        s += std::to_string(p.flue) + " " + p.type + " " + p.size + " " + std::to_string(p.quantity) + " " +
             p.priced + "\n";
    }
    return s;
}

TEST(Collect, ListsTheChimneysPartsFromHeightAndOptions) {
    const ParsedAnswer a = Ask(RequestText(Qrv14())); // 8,33 m: 25 thirds
    EXPECT_EQ(a.error, "");
    // The BKU count is the height in thirds of a metre, 25 for 8,33 m. TK is the only line priced
    // F.
    EXPECT_EQ(Lines(a), "0 BKU QRV14 25 T\n"
                        "0 FS QRV14 1 T\n"
                        "0 FL QRV14 1 T\n"
                        "0 ÉK QRV14 1 T\n"
                        "1 SB 14 1 T\n"
                        "1 KL 14 1 T\n"
                        "1 FI 14 22 T\n"
                        "1 KD G14 1 T\n"
                        "1 FCD 14 1 T\n"
                        "1 ECQRV 14 1 T\n"
                        "1 TK 14 1 F\n"
                        "1 BR 1KG 3 T\n"
                        "1 EV 14 1 T\n");
    EXPECT_EQ(a.parts.at(0).kod.size(), 7u); // the article number of the part
}

TEST(Collect, OptionsChangeThePartList) {
    ChimneyOptions o = Qrv14();
    o.height = "12";
    o.cover = 2;
    o.braceSet = true;
    o.flue[0].upperDoor = true;
    o.flue[0].adapter45 = 1;
    const ParsedAnswer a = Ask(RequestText(o));
    ASSERT_EQ(a.error, "");
    const std::string lines = Lines(a);
    // 12 m is 36 thirds, so 36 BKU. The upper door swaps FL QRV14 for FL QRV14T, and the search
    // for "0 FL QRV14 " ends in a blank so that it cannot match the T variant.
    EXPECT_NE(lines.find("0 BKU QRV14 36 T"), std::string::npos) << lines;
    EXPECT_NE(lines.find("0 FL QRV14T 1 T"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("0 FL QRV14 "), std::string::npos) << lines;
    EXPECT_NE(lines.find("0 EL QRV14 2 T"), std::string::npos) << lines;
    EXPECT_NE(lines.find("1 KE G14 1 T"), std::string::npos) << lines;
    EXPECT_NE(lines.find("1 FCC 14 1 T"), std::string::npos) << lines;

    // A ventilated QRV 14 with an NV 14. The BKU code joins both flues and the S mark, 9 m gives
    // 27 BKU, and the NV flue's connection is listed under flue 2.
    ChimneyOptions two;
    two.flue[0] = {"QRV", "14"};
    two.flue[1] = {"NV", "14"};
    two.flue[1].connections = 1;
    two.ventilation = "S";
    two.height = "9";
    const ParsedAnswer b = Ask(RequestText(two));
    ASSERT_EQ(b.error, "");
    const std::string l2 = Lines(b);
    EXPECT_NE(l2.find("0 BKU QRV14NV14S 27 T"), std::string::npos) << l2;
    EXPECT_NE(l2.find("0 SZR 10x20 2 T"), std::string::npos) << l2;
    EXPECT_NE(l2.find("2 NVFCC 14 1 T"), std::string::npos) << l2;

    // A single NVQF1 16 with one connection and cover 0 must list the KD T16 part.
    ChimneyOptions f1;
    f1.flue[0] = {"NVQF1", "16"};
    f1.flue[0].connections = 1;
    f1.cover = 0;
    f1.height = "5.67"; // a point separator is read as well
    const ParsedAnswer c = Ask(RequestText(f1));
    ASSERT_EQ(c.error, "");
    EXPECT_NE(Lines(c).find("1 KD T16 1 T"), std::string::npos) << Lines(c);
}

// Adapters and connections carry the part codes the price offer counts them by: FCD for 90°, FCC for 45°,
// CSK for cockle adapters, NVFCC and BGS for connections, NVFCCL for a LAS connection.
TEST(Collect, AdaptersAndConnectionsCarryTheCodesTheOfferCounts) {
    struct Case {
        const char* name;
        FlueOptions flue;
        int cover;
        std::string ventilation;
        std::vector<std::string> lines; // expected among the answer's lines
    };
    // Builds a flue with its five counts in the order 90°, 45°, cockle, connections and LAS
    // connections.
    auto flue = [](const char* type, const char* size, int a90, int a45, int cockle, int connections,
                   int las) {
        FlueOptions f{type, size};
        f.adapter90 = a90;
        f.adapter45 = a45;
        f.cockle = cockle;
        f.connections = connections;
        f.lasConnections = las;
        return f;
    };
    // The WZO flue is built separately because the upper door is not among the helper's arguments.
    FlueOptions wzo = flue("QWZ", "14", 1, 0, 0, 0, 0);
    wzo.upperDoor = true;
    const std::vector<Case> cases = {
        {"QRV with a 90° and a 45° adapter",
         flue("QRV", "14", 1, 1, 0, 0, 0),
         1,
         "",
         {"1 FCD 14 1 T", "1 FCC 14 1 T"}},
        {"QV with two 90° adapters", flue("QV", "16", 2, 0, 0, 0, 0), 1, "", {"1 FCD 16 2 T"}},
        {"RN with a cockle adapter", flue("RN", "13", 0, 0, 1, 0, 0), 1, "", {"1 CSK 13 1 T"}},
        {"NV with two connections", flue("NV", "14", 0, 0, 0, 2, 0), 1, "", {"1 NVFCC 14 2 T"}},
        {"NVQ with a connection and a LAS connection",
         flue("NVQ", "16", 0, 0, 0, 1, 1),
         1,
         "",
         {"1 NVFCC 16 1 T", "1 NVFCCL 16 1 T"}},
        {"Duxbo with three connections",
         flue("QD", "14", 0, 0, 0, 3, 0),
         1,
         "",
         {"1 BGS 14 3 T", "1 TTK 14 1 T"}},
        {"WZO with a 90° adapter and an upper door", wzo, 1, "", {"1 FCD E14 1 T", "1 ETA 14 2 T"}},
        {"ventilated QRV with a brickset cover",
         flue("QRV", "14", 0, 0, 0, 0, 0),
         2,
         "S",
         {"0 FL QRV14ST 1 T", "0 ÉK QRV14S 1 T", "0 SZR 10x20 2 T"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChimneyOptions o;
        o.flue[0] = c.flue;
        o.cover = c.cover;
        o.ventilation = c.ventilation;
        const ParsedAnswer a = Ask(RequestText(o));
        ASSERT_EQ(a.error, "");
        const std::string lines = Lines(a);
        for (const std::string& line : c.lines) {
            EXPECT_NE(lines.find(line + "\n"), std::string::npos) << line << " in\n" << lines;
        }
        // No adapter or connection under another code: the counted codes appear only where asked for.
        const int adapters = c.flue.adapter90 + c.flue.adapter45 + c.flue.cockle;
        int counted = 0;
        for (const auto& p : a.parts) {
            if (p.type == "FCD" || p.type == "FCC" || p.type == "CSK" || p.type == "NVFCC" ||
                p.type == "NVFCCL" || p.type == "BGS" || p.type == "BGB") {
                counted += p.quantity;
            }
        }
        EXPECT_EQ(counted, adapters + c.flue.connections + c.flue.lasConnections) << lines;
    }
}

// Two calls with the same request must return byte for byte the same answer text.
TEST(Collect, TheSameRequestGetsTheSameAnswer) {
    EXPECT_EQ(Ask(RequestText(Qrv14())).text, Ask(RequestText(Qrv14())).text);
}

// Replaces only the first occurrence. A pattern missing from the text fails the test, so a case
// cannot silently send the unchanged, acceptable request.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
    const auto at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        s.replace(at, from.size(), to);
    }
    return s;
}

struct BadCase {
    const char* name;
    std::string request;
    const char* message; // part of the expected ERROR text
};

// Asked for Romania, where the calculator refuses in English.
ChimneyOptions Qrv14Ro() {
    ChimneyOptions o = Qrv14();
    o.country = "RO";
    return o;
}

// Each case starts from the accepted Romanian request and changes one thing, or is built whole
// from its own options.
std::vector<BadCase> BadCases() {
    const std::string ok = RequestText(Qrv14Ro());
    ChimneyOptions two = Qrv14Ro();
    two.flue[1] = {"QV", "14"};
    two.flue[1].rainProtector = "EVU";
    two.ventilation = "S";
    ChimneyOptions qv18;
    qv18.country = "RO";
    qv18.flue[0] = {"QV", "18"};
    qv18.flue[0].rainProtector = "EV";
    ChimneyOptions nvq;
    nvq.country = "RO";
    nvq.flue[0] = {"NVQ", "14"};
    nvq.moulderRing = true;
    nvq.cover = 0;
    // Two hundred nested <A> elements with no closing tags, to reach the depth limit.
    std::string deep = "<KEMENY>";
    for (int i = 0; i < 200; ++i) {
        deep += "<A>";
    }
    // The too large case holds kMaxRequestBytes characters of text plus its tags, so it exceeds
    // the limit by the length of its tags alone. In the last case, the bytes \x01 and \x1F and the
    // lone \xC3 each show as ? in the expected message.
    return {
        {"empty", "", "holds no element"},
        {"blanks", " \r\n\t ", "holds no element"},
        {"declaration only", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n", "holds no element"},
        {"unclosed root", "<KEMENY>", "ends inside"},
        {"wrong closing tag", "<KEMENY></KEMENYX>", "closes <KEMENY>"},
        {"second root", "<KEMENY/><KEMENY/>", "after its root"},
        {"text before root", "KEMENY", "before its root"},
        {"other root", "<ANSWER></ANSWER>", "must be KEMENY"},
        {"empty root", "<KEMENY/>", "no height"},
        {"unterminated comment", "<KEMENY><!-- x", "unterminated comment"},
        {"unterminated tag", "<KEMENY><MERET1 x=\">\"", "unterminated tag"},
        {"nesting too deep", deep, "too deeply"},
        {"too large", "<KEMENY>" + std::string(calc::kMaxRequestBytes, 'x') + "</KEMENY>", "too large"},
        {"unknown type", Replace(ok, ">QRV<", ">XYZ<"), "Unknown chimney type \"XYZ\""},
        {"unknown size", Replace(ok, "<MERET1>14<", "<MERET1>15<"), "has no size \"15\""},
        {"height too high", Replace(ok, ">8,33<", ">30,33<"), "out of range"},
        {"height too low", Replace(ok, ">8,33<", ">1,67<"), "out of range"},
        {"height not a third", Replace(ok, ">8,33<", ">8,2<"), "not a whole metre or a third"},
        {"height not a number", Replace(ok, ">8,33<", ">8,,3<"), "not a number"},
        {"height missing", Replace(ok, ">8,33<", "><"), "no height"},
        {"height huge", Replace(ok, ">8,33<", ">99999999999999999999<"), "out of range"},
        {"second type without size", Replace(ok, "<KEMENYTIPUSKOD2></", "<KEMENYTIPUSKOD2>QRV</"),
         "both a type and a size"},
        {"second size without type", Replace(ok, "<MERET2></", "<MERET2>14</"), "both a type and a size"},
        {"two flues not ventilated",
         Replace(Replace(ok, "<KEMENYTIPUSKOD2></", "<KEMENYTIPUSKOD2>QRV</"), "<MERET2></", "<MERET2>14</"),
         "no such chimney"},
        {"no such combination",
         Replace(Replace(Replace(ok, "<KEMENYTIPUSKOD2></", "<KEMENYTIPUSKOD2>NV</"), "<MERET2></",
                         "<MERET2>18</"),
                 "<SZELLOZO></", "<SZELLOZO>S</"),
         "no such chimney"},
        {"bad ventilation mark", Replace(ok, "<SZELLOZO></", "<SZELLOZO>N</"), "SZELLOZO must be S"},
        {"unknown country", Replace(ok, ">RO<", ">DE<"), "Unknown country code \"DE\""},
        {"no country", Replace(ok, ">RO<", "><"), "no country"},
        {"type not sold in country", Replace(ok, ">QRV<", ">QD<"), "not sold in country"},
        {"adapter count not offered", Replace(ok, "<CSATLAKOZO90>1<", "<CSATLAKOZO90>3<"),
         "takes no 3 uptake adapters 90"},
        {"negative count", Replace(ok, "<CSATLAKOZO90>1<", "<CSATLAKOZO90>-1<"), "whole number from 0 to 99"},
        {"count not a number", Replace(ok, "<CSATLAKOZO45>0<", "<CSATLAKOZO45>1.5<"),
         "whole number from 0 to 99"},
        {"connection on a type without connections", Replace(ok, "<BEKOTESEK1>0<", "<BEKOTESEK1>1<"),
         "takes no connections"},
        {"adapter on the missing second flue",
         Replace(ok,
                 "<CSATLAKOZO45>0</CSATLAKOZO45>\r\n    <CSATLAKOZOCSK>0</CSATLAKOZOCSK>\r\n  </FUSTCSO2>",
                 "<CSATLAKOZO45>1</CSATLAKOZO45>\r\n    <CSATLAKOZOCSK>0</CSATLAKOZOCSK>\r\n  </FUSTCSO2>"),
         "no second flue"},
        {"rain protector refused on a QV 18", RequestText(qv18), "does not fit flue 1"},
        {"universal rain protector on a QV flue of two", RequestText(two), "does not fit flue 2"},
        {"unknown rain protector", Replace(ok, ">EV<", ">XX<"), "Unknown rain protector"},
        {"brickset cover on a QV",
         Replace(Replace(ok, ">QRV<", ">QV<"), "<BETONFEDLAP>1<", "<BETONFEDLAP>2<"), "brickset cover"},
        {"cover index out of range", Replace(ok, "<BETONFEDLAP>1<", "<BETONFEDLAP>3<"), "must be 0, 1 or 2"},
        {"moulder ring on an NVQ", RequestText(nvq), "moulder ring"},
        {"bad flag", Replace(ok, "<TISZTITOAJTO1>F<", "<TISZTITOAJTO1>X<"), "TISZTITOAJTO1 must be T or F"},
        {"wrong cleaner-door type", Replace(ok, "<TISZTITOAJTOTIPUS1>G<", "<TISZTITOAJTOTIPUS1>T<"),
         "cleaner-door type of flue 1"},
        {"markup characters in a value", Replace(ok, ">QRV<", ">Q&amp;&lt;V\"'<"),
         "Unknown chimney type \"Q&<V\"'\""},
        {"control characters in a value", Replace(ok, ">QRV<", std::string(">Q\x01\x1FV\xC3<")),
         "Unknown chimney type \"Q??V?\""},
    };
}

// Every refusal carries its reason in ERROR, lists no parts and stays under 2000 bytes, so the too
// large request is not echoed back whole.
TEST(Collect, RefusedRequestsAnswerWithAnErrorAndNoParts) {
    for (const auto& c : BadCases()) {
        SCOPED_TRACE(c.name);
        const ParsedAnswer a = Ask(c.request);
        EXPECT_NE(a.error.find(c.message), std::string::npos) << a.error;
        EXPECT_TRUE(a.parts.empty());
        EXPECT_LT(a.text.size(), 2000u);
    }
}

// The maker's library answers in the language of the country it is asked for: a Hungarian program asking
// for HU shows its user a Hungarian refusal. A request it cannot read names no country and stays English.
TEST(Collect, RefusalsReadInTheLanguageOfTheRequestsCountry) {
    // The Hungarian request built from Qrv14's defaults. Each case changes it as BadCases does but
    // expects the Hungarian text.
    const std::string hu = RequestText(Qrv14());
    ChimneyOptions qv18;
    qv18.flue[0] = {"QV", "18"};
    qv18.flue[0].rainProtector = "EV";
    const struct {
        const char* name;
        std::string request;
        const char* message;
    } cases[] = {
        {"unknown type", Replace(hu, ">QRV<", ">XYZ<"), "Ismeretlen kéménytípus: \"XYZ\""},
        {"height not a third", Replace(hu, ">8,33<", ">8,2<"), "nem egész méter"},
        {"height too high", Replace(hu, ">8,33<", ">30,33<"), "2 m és 30 m között"},
        {"adapter count not offered", Replace(hu, "<CSATLAKOZO90>1<", "<CSATLAKOZO90>3<"),
         "nem adható 3 db 90°-os csatlakozó"},
        {"bad flag", Replace(hu, "<TISZTITOAJTO1>F<", "<TISZTITOAJTO1>X<"), "TISZTITOAJTO1 értéke T vagy F"},
        {"two flues not ventilated",
         Replace(Replace(hu, "<KEMENYTIPUSKOD2></", "<KEMENYTIPUSKOD2>QRV</"), "<MERET2></", "<MERET2>14</"),
         "Ilyen kémény nincs a katalógusban: QRV 14 / QRV 14."},
        {"rain protector refused", RequestText(qv18), "EV esővédő nem illik a(z) 1. kürtőre (QV 18)"},
        {"other root", Replace(Replace(hu, "<KEMENY>", "<ANSWER>"), "</KEMENY>", "</ANSWER>"),
         "gyökéreleme KEMENY"},
        {"unreadable", Replace(hu, "</KEMENY>", ""), "The request ends inside"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedAnswer a = Ask(c.request);
        EXPECT_NE(a.error.find(c.message), std::string::npos) << a.error;
        EXPECT_TRUE(a.parts.empty());
    }
}

// Each answer, the accepted one and every refusal, is written to a file and checked by xmllint,
// which exits with 0 only for well-formed XML.
TEST(Collect, AnswersAreWellFormedForAnIndependentReader) {
    TempDir dir;
    std::vector<std::string> answers{Ask(RequestText(Qrv14())).text};
    for (const auto& c : BadCases()) {
        answers.push_back(Ask(c.request).text);
    }
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const auto file = dir.write("answer" + std::to_string(i) + ".xml", answers[i]);
        // The path is quoted so that blanks in the temporary directory do not split the command;
        // xmllint's messages are discarded.
        const std::string command = "xmllint --noout '" + file.string() + "' 2>/dev/null";
        const int rc = std::system(command.c_str());
        // A failure is skipped only outside CI and only when xmllint cannot be found. On CI, a
        // missing xmllint fails the test.
        if (rc != 0 && std::getenv("CI") == nullptr && std::system("command -v xmllint >/dev/null") != 0) {
            GTEST_SKIP() << "xmllint is not installed";
        }
        EXPECT_EQ(rc, 0) << answers[i];
    }
}

// A null request is read as an empty one: it gets a valid answer with the empty-request refusal,
// and that answer still has to be cleaned up.
TEST(Collect, NullRequestReadsAsEmpty) {
    const char* raw = Collect(nullptr);
    ASSERT_NE(raw, nullptr);
    EXPECT_NE(std::string(raw).find("<ERROR>The request holds no element.</ERROR>"), std::string::npos)
        << raw;
    CollectCleanup(raw);
}

TEST(Collect, EveryAnswerStaysValidUntilItIsCleanedUp) {
    const std::string request = RequestText(Qrv14());
    std::vector<const char*> answers;
    // Odd indices hold accepted answers and even ones hold refusals of an unclosed tag. All 200
    // must be distinct pointers, so no answer buffer is reused while it is still handed out.
    for (int i = 0; i < 200; ++i) {
        answers.push_back(Collect(i % 2 ? request.c_str() : "<bad"));
    }
    EXPECT_EQ(std::set<const char*>(answers.begin(), answers.end()).size(), answers.size());
    const std::string first = answers[1];
    // The refusals are released first; the accepted answers must then still read the same as the
    // first of them.
    for (std::size_t i = 0; i < answers.size(); i += 2) {
        CollectCleanup(answers[i]);
    }
    for (std::size_t i = 1; i < answers.size(); i += 2) {
        EXPECT_EQ(std::string(answers[i]), first); // still readable after the others were released
        CollectCleanup(answers[i]);
    }
}

// Bytes the program's heap holds in use now. A released block larger than the allocator's per-thread cache
// shows at once, so releasing an answer of some kilobytes, or a foreign block as large, moves this figure.
std::size_t HeapInUse() {
#if FLUVORA_ADDRESS_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    // mallinfo2 is glibc's, and uordblks counts the bytes in allocated blocks.
    return mallinfo2().uordblks;
#endif
}

// A warm-up call comes first, so allocations the library keeps from its first use do not move the
// figures. Then five pointers the library never handed out, and one answer released twice, are
// checked against the heap figure.
TEST(Collect, CleanupReleasesEachAnswerOnceAndNothingItDidNotHandOut) {
    const std::string request = RequestText(Qrv14());
    CollectCleanup(Collect(request.c_str())); // the library's first-use allocations happen here
    const char* raw = Collect(request.c_str());
    const std::size_t answerBytes = std::strlen(raw) + 1;
    ASSERT_GT(answerBytes, 2048u) << "the answer must be large enough to show in the heap figure";

    const std::string copy(raw);
    const char local[] = "<ALKATRESZLISTA/>";
    // 64 KiB, so releasing this block by mistake would show in the heap figure just as releasing
    // an answer would.
    const std::size_t foreignBytes = 64 * 1024;
    char* foreign = static_cast<char*>(std::malloc(foreignBytes));
    ASSERT_NE(foreign, nullptr);
    const std::size_t holding = HeapInUse();
    // Null, a stack array, a block from malloc, the buffer of a copy and a pointer into the
    // answer: none of these may be released.
    for (const char* notHandedOut : {static_cast<const char*>(nullptr), static_cast<const char*>(local),
                                     static_cast<const char*>(foreign), copy.c_str(), raw + 1})
        CollectCleanup(notHandedOut);
    const std::size_t afterForeign = HeapInUse(); // read before any assertion, whose message takes memory
    EXPECT_EQ(afterForeign, holding) << "a pointer the library did not hand out was released";
    EXPECT_EQ(std::string(raw), copy) << "the answer handed out is still readable";
    // If the figure dropped, the foreign block was already released, and freeing it again would be
    // a double free.
    if (afterForeign == holding)
        std::free(foreign); // released here only while it is still ours

    const std::size_t beforeCleanup = HeapInUse();
    CollectCleanup(raw);
    const std::size_t afterCleanup = HeapInUse();
    CollectCleanup(raw); // a second cleanup of the same answer is ignored
    const std::size_t afterSecondCleanup = HeapInUse();
    // The release must free at least the answer's own bytes, its strlen plus the terminator, and
    // the second cleanup must leave the figure unchanged.
    EXPECT_GE(beforeCleanup - afterCleanup, answerBytes) << "the cleanup did not release the answer";
    EXPECT_EQ(afterSecondCleanup, afterCleanup);
}

} // namespace
} // namespace fluvora::test
