/*
 * Builds the data of one price offer from the database. ReadPriceOffer reads the offer row first,
 * then the vendor, the customer and the offer's chimney rows, each query on the shared dsCom
 * dataset and closed by a DatasetCloser before the next opens. The chimney rows are copied into
 * ChimneyRow values before ChimneyReader runs its own queries. ChimneyReader turns each row into a
 * PriceOfferChimney and keeps the catalogue chimneys, type offers and pallet names it has read,
 * keyed by id or code, for the whole document.
 */
#include "output/documents/PriceOfferReader.h"

#include "common/core/CodeLists.h"
#include "common/core/Format.h"
#include "common/core/RecordKeys.h"
#include "common/db/StoredInfo.h"
#include "output/documents/ChimneyMeasures.h"
#include "output/documents/ChimneyQueries.h"
#include "output/documents/ChimneyTexts.h"
#include "output/documents/DocumentCurrency.h"
#include "output/documents/DocumentNumbers.h"

#include <map>
#include <utility>

namespace fluvora {

namespace {

// The fields of one ajanlatkemenyei row that the offer prints, copied before the next query runs.
struct ChimneyRow {
    std::int32_t id = 0;
    std::string name;
    double height = 0;
    double discount = 0;
    std::int64_t quantity = 0;
    double unitPrice = 0;
    double netValue = 0;
    std::int64_t paletteId = 0;
    std::int64_t palettesPerChimney = 0;
    double palettePrice = 0; // as filed with the chimney, whatever the pallet costs today
    double packingPrice = 0;
    std::int64_t catalogueId = 0;
    // Index 0 is flue 1 and index 1 is flue 2; FlueLine reads flues[flue - 1].
    FlueFields flues[2];
    std::int64_t cover = 0;
    bool braceSet = false;
};

// Reads the dataset's current row by column name without moving the cursor, so the caller's Next
// loop decides which rows are read.
ChimneyRow ReadChimneyRow(const Dataset& q) {
    const auto text = [&](std::string_view f) { return q.FieldByName(f).AsText(); };
    const auto integer = [&](std::string_view f) { return q.FieldByName(f).AsInteger(); };
    const auto real = [&](std::string_view f) { return q.FieldByName(f).AsFloat(); };
    ChimneyRow r;
    r.id = HeldKey(integer("azon")).value_or(0); // only rows whose key fits are read
    r.name = text("nev");
    r.height = real("magassag");
    r.discount = real("engedmeny");
    r.quantity = integer("mennyiseg");
    r.unitPrice = real("egysegar");
    r.netValue = real("nettoertek");
    r.paletteId = integer("palettaazon");
    r.palettesPerChimney = integer("palettamennyiseg");
    r.palettePrice = real("palettaegysegar");
    r.packingPrice = real("CSOMAGOLAS_AR");
    r.catalogueId = integer("kemenyazon");
    // Each flue's column names end in its number: for f = 0 the suffix is "1", giving
    // "tisztitoajto1", "fustcso190", "fustcso145" and "bekotesek1"; f = 1 reads the same columns
    // with "2".
    for (int f = 0; f < 2; ++f) {
        const std::string n = std::to_string(f + 1);
        FlueFields& flue = r.flues[f];
        flue.cleanerDoorType = text("tisztitoajtotipus" + n);
        flue.cleanerDoor = FlagIsTrue(text("tisztitoajto" + n));
        flue.rainProtector = text("esovedo" + n);
        flue.adapters90 = integer("fustcso" + n + "90");
        flue.adapters45 = integer("fustcso" + n + "45");
        flue.cockleAdapters = integer("fustcso" + n + "csk");
        flue.connections = integer("bekotesek" + n);
        flue.lasConnections = integer("nvqbekotesek" + n);
    }
    r.cover = integer("betonfedlap");
    r.braceSet = FlagIsTrue(text("merevitoszett"));
    return r;
}

// The return expression is evaluated before the closer's destructor runs, so MakeChimney reads the
// open row and q is closed only afterwards.
TChimney ReadCatalogueChimney(Dataset& q, std::int64_t catalogueId) {
    DatasetCloser closer(q);
    q.SetSQL(FormatSQL("SELECT * FROM v_kemenyek WHERE azon=%d", {catalogueId}));
    q.Open();
    const auto text = [&](std::string_view f) { return q.FieldByName(f).AsText(); };
    return MakeChimney(text("kemenytipuskod1"), text("meret1"), text("kemenytipuskod2"), text("meret2"),
                       text("szellozo"));
}

// Only the pallet's name comes from the pallet: its prices are the chimney's, as filed.
std::string ReadPaletteName(Dataset& q, std::int64_t paletteId) {
    DatasetCloser closer(q);
    q.SetSQL(FormatSQL("SELECT nev FROM palettak WHERE azon=%d", {paletteId}));
    q.Open();
    return q.FieldByName("nev").AsText();
}

// The catalogue rows that many chimneys of one offer share (catalogue chimney, type flags, pallet) are read
// once per document; the queries of every chimney are prepared once.
class ChimneyReader {
public:
    // ReadOfferParts runs once per reader, with the offer id, before any Read uses queries_.
    ChimneyReader(const DocumentSources& sources, std::int32_t offerId)
        : src_(sources), ds_(sources.datasets), queries_(sources.datasets) {
        queries_.ReadOfferParts(offerId);
    }

    // Prices, quantity and net value are copied as filed with the chimney. The designation comes
    // from the catalogue chimney, and weight and outer size come from queries_ by the chimney's
    // id.
    PriceOfferChimney Read(const ChimneyRow& row) {
        PriceOfferChimney c;
        c.name = row.name;
        const TChimney& chimney = CatalogueChimney(row.catalogueId);
        c.designation = ChimneyDesignationText(src_.app.ChimneyCodeNamePairs, chimney);
        c.height = row.height;
        c.discount = row.discount;
        c.unitPrice = row.unitPrice;
        c.quantity = row.quantity;
        c.netValue = row.netValue;
        ChimneyWeightAndSize measures = queries_.WeightAndSize(row.id);
        c.weight = measures.weight;
        c.size = PrintedOuterSize(measures.dimensions);

        // A height of zero marks a chimney set: its first line is the set label and flue 1's
        // options are not printed.
        c.line1 =
            row.height == 0 ? labels_("stxtprintchineyset") : FlueLine(row, 1, chimney.type1, chimney.size1);
        // A second flue line exists only when the catalogue chimney names a second type.
        if (!chimney.type2.empty())
            c.line2 = FlueLine(row, 2, chimney.type2, chimney.size2);
        const bool moulderRing = queries_.HasMoulderRing(row.id);
        // Any cover code other than cFaced or cBrickset prints as no cover.
        const TCover cover = row.cover == cFaced ? cFaced : row.cover == cBrickset ? cBrickset : cNone;
        c.topText = ChimneyTopText(IsVentilatedFlag(chimney.aerator.str()), cover, moulderRing, row.braceSet,
                                   labels_);
        // With a single flue, the top text moves up into line2 and topText is left empty, so no
        // blank line stands between them.
        if (c.line2.empty())
            std::swap(c.line2, c.topText);

        c.paletteName = PaletteName(row.paletteId);
        c.palettePrice = row.palettePrice;
        c.palettesPerChimney = row.palettesPerChimney;
        c.packingPrice = row.packingPrice;
        return c;
    }

private:
    // Gives "<type name><size> - <options>". partSum sums the quantities of the given part codes
    // for this chimney and this flue (1 or 2).
    std::string FlueLine(const ChimneyRow& row, int flue, const std::string& type, const std::string& size) {
        const FluePartSum partSum = [&](const std::vector<std::string>& codes) {
            return queries_.SumPartQuantity(row.id, flue, codes);
        };
        return Format(
            "%s - %s",
            {ChimneyTypeName(src_.app.ChimneyCodeNamePairs, type) + size,
             FlueOptionsText(row.flues[flue - 1], TypeOffers(type), partSum, labels_, src_.app.locale)},
            src_.app.locale);
    }

    // Reads each catalogue id at most once per reader. std::map keeps the addresses of its
    // elements on insert, so the returned reference stays valid while later chimneys are added.
    const TChimney& CatalogueChimney(std::int64_t id) {
        auto it = chimneys_.find(id);
        if (it == chimneys_.end())
            it = chimneys_.emplace(id, ReadCatalogueChimney(ds_.dsWrk, id)).first;
        return it->second;
    }

    // Keyed by the type code, so chimneys sharing a flue type read its offers once.
    const ChimneyTypeOffers& TypeOffers(const std::string& code) {
        auto it = types_.find(code);
        if (it == types_.end())
            it = types_.emplace(code, ReadChimneyTypeOffers(ds_, code)).first;
        return it->second;
    }

    // Keyed by the pallet id; the cached name is returned by reference, as with the other caches.
    const std::string& PaletteName(std::int64_t id) {
        auto it = paletteNames_.find(id);
        if (it == paletteNames_.end())
            it = paletteNames_.emplace(id, ReadPaletteName(ds_.dsWrk, id)).first;
        return it->second;
    }

    const DocumentSources& src_;
    Datasets& ds_;
    ChimneyQueries queries_;
    DocumentLabels labels_;
    // These three caches live as long as the reader, that is for one document.
    std::map<std::int64_t, TChimney> chimneys_;
    std::map<std::string, ChimneyTypeOffers> types_;
    std::map<std::int64_t, std::string> paletteNames_;
};

} // namespace

// The offer row, vendor, customer and chimney rows are read in this order, each on dsCom and each
// closed before the next opens; the chimneys are turned into document data only after their cursor
// is closed.
PriceOfferData ReadPriceOffer(const DocumentSources& sources, std::int32_t offerId) {
    Datasets& ds = sources.datasets;
    const ProgramState& state = sources.app.program;
    PriceOfferData data;
    // Another copy of the program may have changed the VAT since this one read it: the document takes the
    // VAT as stored now.
    data.vatPercent = ReadStoredInfo(ds.dsCom).VatPercent;
    PriceOfferHeader& h = data.header;

    std::int64_t vendorId = 0;
    std::int64_t customerId = 0;
    {
        Dataset& q = ds.dsCom;
        DatasetCloser closer(q);
        q.SetSQL(FormatSQL("SELECT * FROM ajanlatok WHERE azon=%d", {offerId}));
        q.Open();
        // Currency lookups go through dsWrk, so dsCom keeps the offer row open for the fields read
        // below.
        DocumentCurrency currency = OfferDocumentCurrency(ds.dsWrk, q.FieldByName("penznem").AsText(),
                                                          q.FieldByName("tizedesjegyek").AsInteger());
        h.currency = std::move(currency.code);
        h.decimals = currency.decimals;
        // A zero vendor or customer id means the offer names none.
        vendorId = q.FieldByName("eladoazon").AsInteger();
        customerId = q.FieldByName("vevoazon").AsInteger();
        h.offerName = q.FieldByName("nev").AsText();
        h.given = q.FieldByName("kelt").AsText();
        h.valid = q.FieldByName("ervenyes").AsText();
        h.notes = q.FieldByName("megjegyzesek").AsText();
    }
    // An offer without an issue date is dated today.
    if (h.given.empty())
        h.given = sources.today;

    // The quick vendor stands in only when the offer has no vendor, quick mode is on and a quick
    // vendor is set (-1 meaning none).
    if (vendorId == 0 && state.QuickMode && state.QuickVendorId != -1)
        vendorId = state.QuickVendorId;
    if (vendorId != 0) {
        Dataset& q = ds.dsCom;
        DatasetCloser closer(q);
        q.SetSQL(FormatSQL("SELECT * FROM eladok WHERE azon=%d", {vendorId}));
        q.Open();
        h.vendorName = q.FieldByName("nev").AsText();
        h.vendorName2 = q.FieldByName("nev2").AsText();
        h.vendorAddress = q.FieldByName("cim").AsText();
        h.vendorTelefax = q.FieldByName("telefonfax").AsText();
        h.vendorEmail = q.FieldByName("email").AsText();
        h.vendorHomepage = q.FieldByName("honlap").AsText();
        // The vendor's default validity fills in only for an offer that has none of its own.
        if (h.valid.empty())
            h.valid = q.FieldByName("ajanlat_erv").AsText();
    }

    h.customer = ReadDocumentCustomer(ds.dsCom, state, offerId, customerId);

    std::vector<ChimneyRow> rows;
    {
        Dataset& q = ds.dsCom;
        DatasetCloser closer(q);
        // The printing page's chimney stands in for the saved chimney it is the edited form of.
        q.SetSQL(sources.workingChimney
                     ? FormatSQL("SELECT * FROM ajanlatkemenyei WHERE (ajanlatazon=%d AND azon>=0 AND "
                                 "azon<>%d) OR azon=%d",
                                 {offerId, sources.workingChimney->editedChimneyId, state.WorkingChimneyId})
                     : FormatSQL("SELECT * FROM ajanlatkemenyei WHERE ajanlatazon=%d", {offerId}));
        q.Open();
        // A chimney whose key the program cannot hold is none it filed: cut to 32 bits, its key would
        // read another chimney's parts.
        for (; !q.Eof(); q.Next())
            if (HeldKey(q.FieldByName("azon").AsInteger()))
                rows.push_back(ReadChimneyRow(q));
    }
    // The rows are already copied and their cursor closed, so the reader's queries can reuse the
    // datasets freely.
    ChimneyReader reader(sources, offerId);
    data.chimneys.reserve(rows.size());
    for (const ChimneyRow& row : rows)
        data.chimneys.push_back(reader.Read(row));
    return data;
}

} // namespace fluvora
