// Builds a full tree from a 1 MB and a 20 MB document of two shapes (calculator answers; attribute-heavy
// records) with this library, pugixml and libxml2 in the same run. Throughput is bytes per second.
#include "xml/XmlTree.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <pugixml.hpp>

#include <string>

namespace {

std::string Num(long v) {
    return std::to_string(v);
}

// Appends whole records until the size reaches `bytes`, so the text overshoots by at most one
// record plus the closing tag; lines end in CRLF. For record i=7 the loop writes KOD 7, MENNYISEG
// 1 (7 % 7 + 1), KURTO 1 and MERETKOD 15.
std::string AnswerDocument(std::size_t bytes) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<VALASZ>\r\n  <ERROR></ERROR>\r\n";
    for (long i = 0; s.size() < bytes; ++i) {
        s += "  <ALKATRESZEK>\r\n    <KOD>" + Num(i) + "</KOD>\r\n    <MENNYISEG>" + Num(i % 7 + 1) +
             "</MENNYISEG>\r\n    <KURTO>" + Num(i % 3) +
             "</KURTO>\r\n    <ALKATRESZTIPUSKOD>KE</ALKATRESZTIPUSKOD>\r\n    <MERETKOD>" + Num(14 + i % 6) +
             "</MERETKOD>\r\n    <ARAKELL>T</ARAKELL>\r\n  </ALKATRESZEK>\r\n";
    }
    return s + "</VALASZ>\r\n";
}

// Each record is one self-closing element with eight attributes and a numeric character reference
// that every parser must expand. The price of i=998 is 1000 + 998 % 997 = 1001, written as
// "1001.50".
std::string AttributeDocument(std::size_t bytes) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<catalogue>\n";
    for (long i = 0; s.size() < bytes; ++i) {
        s += "  <part id=\"" + Num(i) + "\" type=\"KE\" size=\"" + Num(14 + i % 6) + "\" price=\"" +
             Num(1000 + i % 997) + ".50\" priced=\"T\" name=\"Kem&#233;ny elem " + Num(i) +
             "\" weight=\"12.25\" flue=\"" + Num(i % 3) + "\"/>\n";
    }
    return s + "</catalogue>\n";
}

// Each document is generated once on first use and shared by all three benchmarks, so generation
// is never timed and every library parses the same bytes. A size of 1 MB uses slot 0 and any other
// size uses slot 1; 20 << 20 gives 20971520 bytes.
const std::string& Document(int shape, int megabytes) {
    static std::string docs[2][2];
    std::string& d = docs[shape][megabytes == 1 ? 0 : 1];
    if (d.empty())
        d = shape == 0 ? AnswerDocument(std::size_t(megabytes) << 20)
                       : AttributeDocument(std::size_t(megabytes) << 20);
    return d;
}

void BM_Fluvora(benchmark::State& state) {
    const std::string& doc = Document(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        // The tree is built and destroyed inside the loop, so teardown is timed just as the other
        // libraries' frees are.
        fluvora::xml::TXmlTree tree;
        tree.ParseText(doc);
        benchmark::DoNotOptimize(tree.RootElement());
    }
    // For example, 40 iterations of a 20 MB document report 40 × its size in bytes, so the bytes
    // per second can be compared across libraries and sizes.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(doc.size()));
}

void BM_Pugixml(benchmark::State& state) {
    const std::string& doc = Document(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        pugi::xml_document tree;
        pugi::xml_parse_result r = tree.load_buffer(doc.data(), doc.size());
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(doc.size()));
}

void BM_Libxml2(benchmark::State& state) {
    const std::string& doc = Document(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        // XML_PARSE_HUGE lifts libxml2's default size limits, so the 20 MB documents go through
        // the same path as the 1 MB ones.
        xmlDocPtr tree = xmlReadMemory(doc.data(), int(doc.size()), "bench.xml", nullptr, XML_PARSE_HUGE);
        benchmark::DoNotOptimize(tree);
        xmlFreeDoc(tree);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(doc.size()));
}

// Arguments: shape (0 calculator answers, 1 attribute-heavy), size in MB.
#define XML_ARGS                                                                                             \
    ArgNames({"shape", "MB"})                                                                                \
        ->Args({0, 1})                                                                                       \
        ->Args({0, 20})                                                                                      \
        ->Args({1, 1})                                                                                       \
        ->Args({1, 20})                                                                                      \
        ->Unit(benchmark::kMillisecond)
// Each library runs the same four shape and size pairs, with results in milliseconds.
BENCHMARK(BM_Fluvora)->XML_ARGS;
BENCHMARK(BM_Pugixml)->XML_ARGS;
BENCHMARK(BM_Libxml2)->XML_ARGS;

} // namespace
