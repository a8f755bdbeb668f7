/*
 * Fills a PartListData for one offer chimney by a chain of queries. The chimney row comes first,
 * then its offer, catalogue chimney, trunk part, customer, pallet, weight and part lines. Each
 * query opens a dataset inside its own scope under a DatasetCloser, so dsCom and dsWrk are reused
 * one query after the other. Values from earlier reads choose later ones: the offer id picks the
 * currency and customer, the catalogue id the designation, and the trunk id the outer size. The
 * part lines are collected first and their catalogue rows looked up afterwards, one query per
 * part.
 */
#include "output/documents/PartListReader.h"

#include "common/core/CodeLists.h"
#include "common/core/DecimalText.h"
#include "common/core/Format.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Lookups.h"
#include "common/db/StoredInfo.h"
#include "output/documents/ChimneyMeasures.h"
#include "output/documents/DocumentCurrency.h"

namespace fluvora {

namespace {

// Part type code -> localised name, as "code=name" lines of alkatresztipusok (on dsWrk3).
class PartTypeNames {
public:
    // Loads every code/name pair of the part types once, so looking up each part line needs no
    // further query.
    explicit PartTypeNames(Dataset& ds) {
        QueryToNameValues("Select kod as NAME, lnev as VALUE from alkatresztipusok ", ds, lines_);
    }
    // The name of the first line whose code equals `code` ignoring ASCII case; "" when there is none.
    std::string Of(std::string_view code) const {
        // A linear scan in load order, so when two codes differ only in ASCII case, the first one
        // wins.
        for (const std::string& line : lines_) {
            const std::size_t eq = line.find('=');
            if (EqualsIgnoreAsciiCase(std::string_view(line).substr(0, eq), code))
                return line.substr(eq + 1);
        }
        return {};
    }

private:
    std::vector<std::string> lines_;
};

struct PartLine {
    std::int64_t partId = 0;
    std::int64_t quantity = 0;
    std::int64_t handQuantity = 0;
    double unitPrice = 0;
};

} // namespace

PartListData ReadPartList(const DocumentSources& sources, std::int32_t chimneyId) {
    Datasets& ds = sources.datasets;
    const NumberLocale& locale = sources.app.locale;
    PartListData data;
    data.today = sources.today;
    data.storageOrderMode = sources.app.settings.StorageOrderMode;
    // Another copy of the program may have changed the VAT since this one read it: the document takes the
    // VAT as stored now.
    data.vatPercent = ReadStoredInfo(ds.dsCom).VatPercent;

    std::int64_t offerId = 0;
    double height = 0;
    std::int64_t paletteId = 0;
    std::int64_t catalogueId = 0;
    {
        Dataset& q = ds.dsCom;
        DatasetCloser closer(q);
        q.SetSQL(FormatSQL("SELECT * FROM ajanlatkemenyei WHERE azon=%d", {chimneyId}));
        q.Open();
        // If no chimney row matches, every field reads as zero or empty, and the later queries
        // look up id 0.
        offerId = q.FieldByName("ajanlatazon").AsInteger();
        data.name = q.FieldByName("nev").AsText();
        height = q.FieldByName("magassag").AsFloat();
        data.discount = q.FieldByName("engedmeny").AsFloat();
        paletteId = q.FieldByName("palettaazon").AsInteger();
        data.palettesPerChimney = q.FieldByName("palettamennyiseg").AsInteger();
        data.packingPrice = q.FieldByName("CSOMAGOLAS_AR").AsFloat();
        // As filed with the chimney, whatever the pallet costs today; only its name is the pallet's.
        data.palettePrice = q.FieldByName("palettaegysegar").AsFloat();
        data.chimneyQuantity = q.FieldByName("MENNYISEG").AsInteger();
        catalogueId = q.FieldByName("kemenyazon").AsInteger();
    }
    // For the working chimney of the printing page, the offer comes from the chimney being edited,
    // not from its stored row.
    if (sources.workingChimney && chimneyId == sources.app.program.WorkingChimneyId)
        offerId = sources.workingChimney->offerId;
    // Height 0 marks a chimney set and leaves the height text empty. Otherwise the height prints
    // in its shortest form with the lm unit.
    if (height != 0)
        data.heightText =
            Format("%s %s", {ShortestText(height, locale.decimal), ResStr("common", "stxtprintlm")}, locale);

    std::int64_t customerId = 0;
    {
        Dataset& q = ds.dsCom;
        DatasetCloser closer(q);
        q.SetSQL(FormatSQL("SELECT * FROM ajanlatok WHERE azon=%d", {offerId}));
        q.Open();
        DocumentCurrency currency = OfferDocumentCurrency(ds.dsWrk, q.FieldByName("penznem").AsText(),
                                                          q.FieldByName("tizedesjegyek").AsInteger());
        data.currency = std::move(currency.code);
        data.decimals = currency.decimals;
        customerId = q.FieldByName("vevoazon").AsInteger();
    }

    // Only a chimney with height above 0 has a catalogue designation. Any other height prints the
    // chimney-set text.
    if (height > 0) {
        Dataset& q = ds.dsCom;
        DatasetCloser closer(q);
        q.SetSQL(FormatSQL("SELECT * FROM v_kemenyek WHERE azon=%d", {catalogueId}));
        q.Open();
        const auto text = [&](std::string_view f) { return q.FieldByName(f).AsText(); };
        data.designation =
            ChimneyDesignationText(sources.app.ChimneyCodeNamePairs,
                                   MakeChimney(text("kemenytipuskod1"), text("meret1"),
                                               text("kemenytipuskod2"), text("meret2"), text("szellozo")));
    } else {
        data.designation = ResStr("common", "stxtprintchineyset");
    }

    {
        std::int64_t trunkId = 0;
        bool hasTrunk = false;
        {
            Dataset& q = ds.dsCom;
            DatasetCloser closer(q);
            q.SetSQL(
                FormatSQL("SELECT alkatreszazon FROM v_kemenyalkatreszei WHERE ajanlatkemenyeazon=%d AND "
                          "ALKATRESZTIPUSKOD='BKU'",
                          {chimneyId}));
            q.Open();
            // The trunk is the part of type BKU. If there are several rows, the first one is used,
            // and with none the outer size stays empty.
            hasTrunk = q.RecordCount() > 0;
            trunkId = q.FieldByName("alkatreszazon").AsInteger();
        }
        if (hasTrunk) {
            Dataset& q = ds.dsWrk;
            DatasetCloser closer(q);
            q.SetSQL(FormatSQL("SELECT dimenziok FROM alkatreszek WHERE azon=%d", {trunkId}));
            q.Open();
            data.outerSize = PrintedOuterSize(q.FieldByName("dimenziok").TextView());
        }
    }

    // Uses the offer id after the working-chimney override, so the customer belongs to the same
    // offer as the currency.
    data.customer = ReadDocumentCustomer(ds.dsCom, sources.app.program, offerId, customerId);
    {
        Dataset& q = ds.dsCom;
        DatasetCloser closer(q);
        q.SetSQL(FormatSQL("SELECT * FROM palettak WHERE azon=%d", {paletteId}));
        q.Open();
        data.paletteName = q.FieldByName("nev").AsText();
    }
    data.weightPerChimney = GetChimneyTotalWeight(ds, chimneyId);

    const PartTypeNames typeNames(ds.dsWrk3);
    std::vector<PartLine> lines;
    {
        Dataset& q = ds.dsCom;
        DatasetCloser closer(q);
        // Rows come ordered by the part types' list order, then by article number, which is the
        // order of the printed list.
        q.SetSQL(FormatSQL("SELECT k.alkatreszazon, k.mennyiseg, k.kezi_mennyiseg, k.egysegar, k.nettoertek, "
                           "a.azon, a.alkatresztipuskod, at.kod, at.listasorrend FROM v_kemenyalkatreszei k, "
                           "alkatreszek a, alkatresztipusok at WHERE k.ajanlatkemenyeazon=%d AND "
                           "k.alkatreszazon=a.azon AND a.alkatresztipuskod=at.kod ORDER BY at.listasorrend, "
                           "a.cikkszam",
                           {chimneyId}));
        q.Open();
        for (; !q.Eof(); q.Next())
            lines.push_back(
                PartLine{q.FieldByName("alkatreszazon").AsInteger(), q.FieldByName("mennyiseg").AsInteger(),
                         q.FieldByName("kezi_mennyiseg").AsInteger(), q.FieldByName("egysegar").AsFloat()});
    }
    data.parts.reserve(lines.size());
    // Each part's type, name and article number come from its catalogue row, read on dsWrk. The
    // type name is "" when the type code is not in typeNames.
    for (const PartLine& line : lines) {
        Dataset& q = ds.dsWrk;
        DatasetCloser closer(q);
        q.SetSQL(FormatSQL("SELECT * FROM alkatreszek WHERE azon=%d", {line.partId}));
        q.Open();
        data.parts.push_back(PartListPart{typeNames.Of(q.FieldByName("alkatresztipuskod").TextView()),
                                          q.FieldByName("nev").AsText(), q.FieldByName("cikkszam").AsText(),
                                          line.quantity, line.handQuantity, line.unitPrice});
    }
    return data;
}

} // namespace fluvora
