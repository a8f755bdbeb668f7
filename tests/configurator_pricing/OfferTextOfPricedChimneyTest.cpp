// A demo chimney saved into an offer and priced by the real calculator against the demo catalogue: the price
// offer describes each flue with the adapters and connections it was priced with, because the calculator
// names them by the part codes the offer counts.
#include "PricingDb.h"

#include "configurator/pricing/ChimneyStatements.h"
#include "configurator/pricing/PartsGeneration.h"
#include "output/documents/PriceOfferReader.h"

#include <gtest/gtest.h>

namespace fluvora::test {
namespace {

// Sets the type name and type code to the same text; every other field keeps its default, so the
// calculator sees no adapters or connections unless a case sets them.
FlueRecord Flue(const std::string& type, const std::string& size) {
    FlueRecord f;
    f.TypeName = f.TypeCode = type;
    f.Size = size;
    return f;
}

// One chimney of up to two flues; a one-flue case leaves the second as an empty record. line1 and
// line2 are the two lines the price offer must print for it.
struct Case {
    const char* name;
    std::array<FlueRecord, 2> flues;
    bool ventilated;
    std::string line1, line2;
};

// Codes QD and RN are expected to print as DUXBO and RNOXD, and an upper cleaner door turns "1
// Cleaner Door" into "2". In the expected texts, each one-flue case's second line is "Faced Cover"
// in place of a second flue's description.
std::vector<Case> Cases() {
    FlueRecord qrv = Flue("QRV", "14");
    qrv.Adapter90 = "1";
    qrv.Adapter45 = "1";
    FlueRecord nv = Flue("NV", "14");
    nv.Connections = "1";
    FlueRecord nvq = Flue("NVQ", "16");
    nvq.Connections = "1";
    nvq.LasConnections = "1";
    nvq.RainProtector = "EV";
    FlueRecord duxbo = Flue("QD", "14");
    duxbo.Connections = "3";
    FlueRecord wzo = Flue("QWZ", "14");
    wzo.Adapter90 = "1";
    wzo.UpperCleanerDoor = true;
    FlueRecord rn = Flue("RN", "13");
    rn.AdapterCockle = "1";
    FlueRecord nvqf1 = Flue("NVQF1", "16");
    nvqf1.Connections = "1";
    FlueRecord qv = Flue("QV", "16");
    qv.Adapter90 = "2";
    const std::string door = "1 Cleaner Door, Estuarine Taper";
    return {
        {"two flues: adapters on the first, a connection on the second",
         {qrv, nv},
         true,
         "QRV14 - " + door + ", 1 Uptake Adapter 90°, 1 Uptake Adapter 45°",
         "NV14 - " + door + ", 1 Connection(s)"},
        {"NVQ with a connection and a LAS connection",
         {nvq, {}},
         false,
         "NVQ16 - " + door + ", Base, 1 Connection(s), 1 LAS Connection(s)",
         "Faced Cover"},
        {"Duxbo with three connections",
         {duxbo, {}},
         false,
         "DUXBO14 - " + door + ", 3 Connection(s)",
         "Faced Cover"},
        {"WZO with a 90° adapter and an upper door",
         {wzo, {}},
         false,
         "QWZ14 - 2 Cleaner Door, Estuarine Taper, 1 Uptake Adapter 90°",
         "Faced Cover"},
        {"RNOXD with a cockle adapter",
         {rn, {}},
         false,
         "RNOXD13 - " + door + ", 1 Cockle Adapter",
         "Faced Cover"},
        {"NVQF1 with its pressure-proof door and a connection",
         {nvqf1, {}},
         false,
         "NVQF116 - 1 Pressure Cleaner Door, Estuarine Taper, 1 Connection(s)",
         "Faced Cover"},
        {"QV with two 90° adapters",
         {qv, {}},
         false,
         "QV16 - " + door + ", 2 Uptake Adapter 90°",
         "Faced Cover"},
    };
}

TEST(PricedDemoChimney, TheOfferCountsTheAdaptersAndConnectionsItWasPricedWith) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh database, so no offer or part rows of an earlier case reach this
        // one's offer text.
        PricingDb db("installed_hu");
        AppState app;
        app.locale = db.locale;
        // Only types whose code and name differ are registered, which is what lets the offer print
        // a name such as DUXBO for the code QD.
        for (const SqlRow& r : db.Rows("SELECT kod, nev FROM kemenytipusok WHERE kod <> nev"))
            app.ChimneyCodeNamePairs.addType(*r[0], *r[1]);

        ChimneyRecord record;
        record.Flue = c.flues;
        record.Ventilated = c.ventilated;
        record.Height = "8";
        record.Cover = 1;
        // A key with no matching combination would give no positive id, and the chimney could not
        // be saved.
        const std::int32_t combination = ChimneyCombinationId(db.ds().dsWrk, EditorChimneyKey(record));
        ASSERT_GT(combination, 0);
        const std::int32_t offer = db.AddOffer("demo", "HUF", 0, 1);
        const std::int32_t chimney =
            std::stoi(db.Scalar("SELECT coalesce(max(azon), 0) + 1 FROM ajanlatkemenyei"));
        db.Exec(ChimneyInsertSql(record, chimney, offer, combination, db.locale));
        db.offerId = offer;

        ZentropeCalculator calculator;
        std::string reported;
        // The callback keeps the last text the generation reports; staying empty means it reported
        // nothing.
        const GenerationResult generated = GenerateChimneysParts(
            db.ctx(), chimney, record, calculator, [&reported](const std::string& t) { reported = t; });
        ASSERT_EQ(generated.CalculatorError, "");
        ASSERT_EQ(reported, "");
        // The counted parts are catalogue parts with a price.
        EXPECT_EQ(
            db.Scalar(
                "SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=" + std::to_string(chimney) +
                " AND kod IN ('FCD','FCC','CSK','BGB','BGS','NVFCC','NVFCCL') AND (alkatreszazon < 1 "
                "OR egysegar <= 0)"),
            "0");

        const PriceOfferData data = ReadPriceOffer(DocumentSources{db.ds(), app, "2024.03.15."}, offer);
        // The offer was made for this case alone, so its only chimney is the one just priced.
        ASSERT_EQ(data.chimneys.size(), 1u);
        EXPECT_EQ(data.chimneys[0].line1, c.line1);
        EXPECT_EQ(data.chimneys[0].line2, c.line2);
    }
}

} // namespace
} // namespace fluvora::test
