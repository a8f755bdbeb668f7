// Feeds arbitrary texts, numbers and label templates into the price offer and the part list as a damaged
// database or a careless language file could hand them over, writes both documents and lays them out.
// Every value must reach the page as a cell text: the document must always be well-formed and accepted;
// the only rejections allowed are a cell too tall for a page (a text of thousands of lines) and a value
// beyond its bound, refused with a message before anything is laid out.
#include "common/core/CommonTexts.h"
#include "common/core/PrinterMetrics.h"
#include "common/core/ResourceStrings.h"
#include "common/core/SaleAmounts.h"
#include "output/documents/DocumentNumbers.h"
#include "output/documents/PartListDocument.h"
#include "output/documents/PriceOfferDocument.h"
#include "output/tableprinter/QtCanvas.h"
#include "output/tableprinter/TableLayoutDocument.h"
#include "output/tableprinter/TablePrinter.h"

#include <QGuiApplication>
#include <QImage>
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

using namespace fluvora;

// The labels a language file may set to anything, templates included.
constexpr const char* kLabels[] = {"stxtprintvat",
                                   "stxtprintpalette",
                                   "stxtprintchimneyweightperpcs",
                                   "stxtprintchimneydimensions",
                                   "stxtprintpcs",
                                   "stxtprintlm",
                                   "stxtprinttotalwithdiscount",
                                   "stxtprintorderlisttitle",
                                   "stxtprintenterprisesites"};

std::string Text(FuzzedDataProvider& in) {
    return in.ConsumeRandomLengthString(120);
}

double Amount(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return in.ConsumeFloatingPoint<double>();
    case 1:
        return in.ConsumeIntegralInRange(-1000000, 1000000) / 100.0;
    default:
        return in.ConsumeIntegralInRange(0, 100000);
    }
}

std::int64_t Count(FuzzedDataProvider& in) {
    return in.ConsumeBool() ? in.ConsumeIntegral<std::int64_t>()
                            : in.ConsumeIntegralInRange<std::int64_t>(0, 50);
}

void LayOut(const DocumentLines& lines) {
    static fluvora::FixedPrinterMetrics metrics = fluvora::FixedPrinterMetrics::A4();
    static QtTextMeasurer measurer;
    TTablePrinter printer(metrics, measurer);
    printer.SetPageNoFmt("#p/#a");
    printer.SetTableDef(lines);
    try {
        if (printer.PageCount() < 1)
            std::abort();
    } catch (const ETPRowTooHigh&) {
    }
}

// The run's own folder in the temporary folder: the header logo lives there, and the folder goes with it
// when the run ends.
const std::filesystem::path& RunFolder() {
    static const std::filesystem::path folder = [] {
        std::string name =
            (std::filesystem::temp_directory_path() / "fluvora-fuzz-documents-XXXXXX").string();
        if (::mkdtemp(name.data()) == nullptr)
            std::abort();
        return std::filesystem::path(name);
    }();
    return folder;
}

void RemoveRunFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(RunFolder(), ignored);
}

const std::string& LogoFile() {
    static const std::string file = (RunFolder() / "logo.png").string();
    return file;
}

} // namespace

// The font library keeps its configuration for the life of the process; that is no leak of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Deliberately never destroyed: at exit Qt's own globals are gone before a static destructor would run.
    static QGuiApplication* const app = new QGuiApplication(*argc, *argv);
    (void)app;
    RegisterCommonTexts(Resources());
    RegisterTablePrinterResources();
    // A small header logo in a file of this run.
    QImage logo(40, 10, QImage::Format_RGB32);
    logo.fill(Qt::darkRed);
    logo.save(QString::fromStdString(LogoFile()));
    std::atexit(RemoveRunFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    Resources().resetToDefaults();
    Resources().set("common.spicleftlogo", LogoFile());
    Resources().set("common.spicrightlogo", LogoFile());
    for (const char* label : kLabels)
        if (in.ConsumeBool())
            Resources().set(std::string("common.") + label, Text(in));
    const NumberLocale locale = in.ConsumeBool() ? NumberLocale::hungarian() : NumberLocale::english();

    PriceOfferData offer;
    PriceOfferHeader& h = offer.header;
    for (std::string* field :
         {&h.customer.name, &h.customer.telephone, &h.customer.email, &h.customer.address, &h.customer.note,
          &h.offerName, &h.given, &h.valid, &h.notes, &h.vendorName, &h.vendorName2, &h.vendorAddress,
          &h.vendorTelefax, &h.vendorEmail, &h.vendorHomepage, &h.currency})
        *field = Text(in);
    h.decimals = DocumentDecimals(in.ConsumeIntegral<std::int64_t>());
    offer.vatPercent = Amount(in);
    const int chimneys = in.ConsumeIntegralInRange(0, 14);
    for (int i = 0; i < chimneys; ++i) {
        PriceOfferChimney c;
        c.designation = Text(in);
        c.height = Amount(in);
        c.line1 = Text(in);
        c.line2 = Text(in);
        c.topText = Text(in);
        c.discount = Amount(in);
        c.unitPrice = Amount(in);
        c.quantity = Count(in);
        c.netValue = Amount(in);
        c.weight = Amount(in);
        c.size = Text(in);
        c.paletteName = Text(in);
        c.palettePrice = Amount(in);
        c.palettesPerChimney = Count(in);
        c.packingPrice = Amount(in);
        offer.chimneys.push_back(std::move(c));
    }

    PartListData list;
    for (std::string* field : {&list.customer.name, &list.customer.address, &list.customer.telephone,
                               &list.customer.note, &list.customer.email, &list.designation, &list.heightText,
                               &list.outerSize, &list.today, &list.currency, &list.paletteName})
        *field = Text(in);
    list.chimneyQuantity = Count(in);
    list.weightPerChimney = Amount(in);
    list.discount = Amount(in);
    list.decimals = DocumentDecimals(in.ConsumeIntegral<std::int64_t>());
    list.palettePrice = Amount(in);
    list.palettesPerChimney = Count(in);
    list.packingPrice = Amount(in);
    list.storageOrderMode = in.ConsumeBool();
    list.vatPercent = Amount(in);
    const int parts = in.ConsumeIntegralInRange(0, 12);
    for (int i = 0; i < parts; ++i)
        list.parts.push_back(PartListPart{Text(in), Text(in), Text(in), Count(in), Count(in), Amount(in)});

    const bool flag = in.ConsumeBool();
    for (int document = 0; document < 2; ++document) {
        try {
            LayOut(document == 0 ? PriceOfferDocument(offer, flag, locale)
                                 : PartListDocument(list, flag, locale));
        } catch (const ValueOutOfRangeError& e) {
            if (ValueOutOfRangeText(e, locale).empty())
                std::abort();
        }
    }
    return 0;
}
