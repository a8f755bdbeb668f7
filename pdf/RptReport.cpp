/*
 * Turns a tree of pages, panels and items into PDF output and runs the report's document
 * lifecycle. OpenDocument builds a PDF document with the info and catalog settings, and PrintPage
 * adds a page and prints a page's panels onto it. CloseDocument saves either through a spool
 * straight into an atomic file, or in memory followed by one replacing write. Document settings
 * change only while no document is open; destinations, the open action and outlines are reached
 * only while one is.
 */
#include "pdf/RptReport.h"

#include "common/core/AtomicFile.h"
#include "common/core/Rounding.h"
#include "pdf/PdfImages.h"
#include "pdf/RptOutline.h"

#include <cerrno>
#include <chrono>

namespace fluvora::pdf {

int MMToPoints(double mm) {
    // Points are 1/72 inch: 297 mm is 841.89, rounded to 842.
    return RoundHalfUp(mm / 25.4 * 72.0);
}

// ---- TRptPage ----

TRptPage::TRptPage(std::string name)
    : TRptControl(std::move(name)), measuringDoc_(std::make_unique<TPdfDoc>()) {
    // Sets the default page size in points; the measuring document answers text width queries from
    // labels on this page.
    SetBounds(0, 0, 596, 842);
    measuringDoc_->NewMeasuringDocument();
}

TRptPage::~TRptPage() = default;

TRptBounds TRptPage::AlignArea() const {
    // Aligned children are placed inside the margins: a width of 596 with left and right margins
    // of 20 gives 20 to 576.
    return {marginLeft_, marginTop_, Width() - marginRight_, Height() - marginBottom_};
}

namespace {
bool MarginAccepted(int current, int value, int pageSize) {
    // An unchanged value skips realigning. Negatives, and margins of half the size or more, are
    // ignored, so on a height of 842 values up to 420 are accepted.
    return value != current && value >= 0 && value < pageSize / 2.0;
}
} // namespace

void TRptPage::SetMarginTop(int value) {
    if (!MarginAccepted(marginTop_, value, Height()))
        return;
    marginTop_ = value;
    AlignControls();
}

void TRptPage::SetMarginLeft(int value) {
    if (!MarginAccepted(marginLeft_, value, Width()))
        return;
    marginLeft_ = value;
    AlignControls();
}

void TRptPage::SetMarginRight(int value) {
    if (!MarginAccepted(marginRight_, value, Width()))
        return;
    marginRight_ = value;
    AlignControls();
}

void TRptPage::SetMarginBottom(int value) {
    if (!MarginAccepted(marginBottom_, value, Height()))
        return;
    marginBottom_ = value;
    AlignControls();
}

void TRptPage::SetPaperSizeMM(double widthMM, double heightMM) {
    // The position stays the same; only the size changes, through SetBounds so the children
    // realign.
    SetBounds(Left(), Top(), MMToPoints(widthMM), MMToPoints(heightMM));
}

void TRptPage::Print(TRptCanvas& canvas) {
    canvas.SetPageHeight(Height());
    canvas.SetPageWidth(Width());
    if (OnPrintPage)
        OnPrintPage(*this, canvas);
    // Iterates over a copy, so changes to the child list during printing do not invalidate the
    // loop.
    const std::vector<TRptControl*> children = Children();
    // Only panels print here, at their own bounds, which on a page are already page coordinates.
    for (TRptControl* child : children)
        if (auto* panel = dynamic_cast<TRptPanel*>(child))
            panel->Print(canvas, child->BoundsRect());
}

// ---- panels ----

TRptPanel::TRptPanel(std::string name) : TRptControl(std::move(name)) {
    SetBounds(0, 0, 185, 100);
}

void TRptPanel::SetParent(TRptControl* parent) {
    // A panel parent is replaced by its ChildHost, so grid panels take children on their inner
    // panel. Apart from panels, only pages and nullptr are accepted.
    if (auto* panel = dynamic_cast<TRptPanel*>(parent))
        parent = panel->ChildHost();
    else if (parent && !dynamic_cast<TRptPage*>(parent))
        throw EPdfError(JoinText({"TRptPage can not set on ", parent->ClassName()}));
    AttachTo(parent);
}

void TRptPanel::Print(TRptCanvas& canvas, const TRptBounds& rect) {
    const std::vector<TRptControl*> children = Children();
    for (TRptControl* child : children) {
        // Child bounds are relative to this panel, so they are shifted by rect: a child at 5,5 in
        // a panel printed at 20,50 lands at 25,55.
        TRptBounds r = child->BoundsRect();
        r.Left += rect.Left;
        r.Right += rect.Left;
        r.Top += rect.Top;
        r.Bottom += rect.Top;
        if (auto* panel = dynamic_cast<TRptPanel*>(child))
            panel->Print(canvas, r);
        else if (auto* item = dynamic_cast<TRptItem*>(child); item && item->Printable)
            item->Print(canvas, r);
    }
}

TRptLayoutPanel::TRptLayoutPanel(std::string name) : TRptPanel(std::move(name)) {}

void TRptLayoutPanel::Print(TRptCanvas& canvas, const TRptBounds& rect) {
    if (BeforePrint)
        BeforePrint(*this, canvas, rect);
    TRptPanel::Print(canvas, rect);
    if (AfterPrint)
        AfterPrint(*this, canvas, rect);
}

// ---- items ----

TRptItem::TRptItem(std::string name) : TRptControl(std::move(name)) {
    SetBounds(0, 0, 100, 30);
}

void TRptItem::SetParent(TRptControl* parent) {
    // Items go only on panels, through ChildHost; nullptr detaches.
    if (auto* panel = dynamic_cast<TRptPanel*>(parent))
        parent = panel->ChildHost();
    else if (parent)
        throw EPdfError("this component must set on TRptPanel");
    AttachTo(parent);
}

void TRptItem::Print(TRptCanvas&, const TRptBounds&) {}

TRptPage* TRptItem::Page() const {
    // Walks up the ancestors and returns nullptr when the item is on no page.
    for (TRptControl* c = Parent(); c; c = c->Parent())
        if (auto* page = dynamic_cast<TRptPage*>(c))
            return page;
    return nullptr;
}

TRptImage::TRptImage(std::string name)
    : TRptItem(std::move(name)), random_(static_cast<std::mt19937::result_type>(
                                     std::chrono::steady_clock::now().time_since_epoch().count())) {}

void TRptImage::SetPicture(const TPdfPicture* picture) {
    if (!picture || picture->IsEmpty()) {
        picture_.reset();
        return;
    }
    if (!dynamic_cast<const TPdfBitmap*>(picture))
        throw EPdfError("only bitmap image is allowed.");
    picture_ = picture->Clone();
}

void TRptImage::PrintPicture(TRptCanvas& canvas, const TRptBounds& rect, const char* creatorAlias,
                             bool sequentialNames) {
    TPdfDoc* doc = canvas.PdfCanvas()->GetDoc();
    std::string name;
    // Only items given a name of their own share a picture by it: two unnamed items are two pictures.
    const bool named = Name() != ClassName().substr(1);
    if (SharedImage && named) {
        name = Name();
        // Only the first print under a name adds the image; later prints reuse the XObject under
        // that name.
        if (!doc->FindXObject(name))
            doc->AddImage(name, CreatePdfImage(*picture_, creatorAlias));
    } else {
        constexpr int kNames = 65535;
        // Sequential mode starts at a random number up to 65533 and counts on, wrapping from 65534
        // back to 0. Random mode draws each try anew from 0 to 65534.
        std::uniform_int_distribution<int> pick(0, sequentialNames ? kNames - 2 : kNames - 1);
        int number = pick(random_);
        bool found = false;
        for (int attempt = 0; attempt < kNames && !found; ++attempt) {
            if (!sequentialNames && attempt > 0)
                number = pick(random_);
            name = Name() + IntToText(number);
            found = doc->FindXObject(name) == nullptr;
            if (sequentialNames)
                number = number >= kNames - 1 ? 0 : number + 1;
        }
        // If every try found a taken name, the error is raised and nothing is drawn.
        if (!found)
            throw EPdfError("image count over max value..");
        doc->AddImage(name, CreatePdfImage(*picture_, creatorAlias));
    }
    const TRptPage* page = Page();
    // The page height flips top-down coordinates into PDF ones; an item on no page uses the
    // canvas's height.
    const auto pageHeight = static_cast<float>(page ? page->Height() : canvas.PageHeight());
    const auto w = static_cast<float>(rect.Width()), h = static_cast<float>(rect.Height());
    TPdfCanvas* pdf = canvas.PdfCanvas();
    if (Stretch) {
        // When stretched, the picture fills the rect, and its PDF y is its bottom: a height of 842
        // and rect.Bottom 300 give 542.
        pdf->DrawXObject(static_cast<float>(rect.Left), pageHeight - static_cast<float>(rect.Bottom), w, h,
                         name);
    } else {
        const auto pw = static_cast<float>(picture_->Width()), ph = static_cast<float>(picture_->Height());
        // Otherwise the picture keeps its own size, with its top at the rect's top (842, Top 100
        // and a height of 50 give y 692). The second box passed is the rect itself.
        pdf->DrawXObjectEx(static_cast<float>(rect.Left), pageHeight - static_cast<float>(rect.Top) - ph, pw,
                           ph, static_cast<float>(rect.Left), pageHeight - static_cast<float>(rect.Top) - h,
                           w, h, name);
    }
}

void TRptImage::Print(TRptCanvas& canvas, const TRptBounds& rect) {
    if (!picture_ || picture_->IsEmpty())
        return;
    PrintPicture(canvas, rect, "Pdf-Bitmap", true);
}

// ---- TRptReport ----

TRptReport::TRptReport(std::function<TPdfDateTime()> clock) : Clock(std::move(clock)) {
    // An empty clock falls back to PdfNow; the creation date is read once, here.
    if (!Clock)
        Clock = PdfNow;
    creationDate_ = Clock();
}

TRptReport::~TRptReport() = default;

void TRptReport::RefuseWhenOpen(const char* setter) const {
    if (doc_)
        throw EPdfInvalidOperation(std::string(setter) + " --invalid operation.");
}

void TRptReport::RequireOpen(const char* message) const {
    if (!doc_)
        throw EPdfInvalidOperation(message);
}

void TRptReport::SetAuthor(const std::string& v) {
    RefuseWhenOpen("SetAuthor");
    author_ = v;
}
void TRptReport::SetCreationDate(const TPdfDateTime& v) {
    RefuseWhenOpen("SetCreationDate");
    creationDate_ = v;
}
void TRptReport::SetCreator(const std::string& v) {
    RefuseWhenOpen("SetCreator");
    creator_ = v;
}
void TRptReport::SetKeywords(const std::string& v) {
    RefuseWhenOpen("SetKeyWords");
    keywords_ = v;
}
void TRptReport::SetModDate(const TPdfDateTime& v) {
    RefuseWhenOpen("SetModDate");
    modDate_ = v;
}
void TRptReport::SetSubject(const std::string& v) {
    RefuseWhenOpen("SetSubject");
    subject_ = v;
}
void TRptReport::SetTitle(const std::string& v) {
    RefuseWhenOpen("SetTitle");
    title_ = v;
}
void TRptReport::SetPageLayout(TPdfPageLayout v) {
    RefuseWhenOpen("SetPageLayout");
    pageLayout_ = v;
}
void TRptReport::SetPageMode(TPdfPageMode v) {
    RefuseWhenOpen("SetPageMode");
    pageMode_ = v;
}
void TRptReport::SetNonFullScreenPageMode(TPdfPageMode v) {
    RefuseWhenOpen("SetNonFullScreenPageMode");
    nonFullScreenPageMode_ = v;
}
void TRptReport::SetUseOutlines(bool v) {
    RefuseWhenOpen("SetUseOutlines");
    useOutlines_ = v;
}
void TRptReport::SetViewerPreference(TPdfViewerPreferences v) {
    RefuseWhenOpen("SetViewerPreference");
    viewerPreference_ = v;
}

namespace {
EPdfFileError FileError(const std::string& fileName, int error) {
    return EPdfFileError(JoinText({"Cannot write file \"", fileName, "\". ", SystemErrorText(error)}));
}
} // namespace

void TRptReport::AbandonDocument() {
    // Wrappers that point into the document go before it, and the spool, whose sink writes through
    // file_, goes before the file.
    openAction_ = nullptr;
    outlineRoot_.reset();
    destinations_.clear();
    doc_.reset();
    spool_.reset();
    file_.reset(); // an unfinished temporary file goes with it
    canvas_.SetPdfCanvas(nullptr);
}

void TRptReport::OpenDocument() {
    // Opening again discards any open, unsaved document.
    AbandonDocument();
    auto doc = std::make_unique<TPdfDoc>();
    if (SpoolToFile) {
        try {
            // Constructing the file here makes a creation failure surface as EPdfFileError before
            // the document is built.
            file_ = std::make_unique<AtomicFile>(FileName);
        } catch (const AtomicFileError& e) {
            throw FileError(FileName, e.Error());
        }
        spool_ = std::make_unique<TPdfOutput>();
        // Spooled bytes go straight into the atomic file as the document writes them.
        spool_->SetSink([file = file_.get()](std::string_view bytes) { file->Write(bytes); });
        doc->SetSpool(spool_.get());
    }
    doc->Clock = Clock;
    doc->UseOutlines = useOutlines_;
    doc->CompressionMethod = CompressionMethod;
    doc->NewDocument();
    // The outline wrapper exists only when outlines were enabled at open time; otherwise
    // GetOutlineRoot throws.
    if (useOutlines_)
        outlineRoot_ = std::make_unique<TRptOutlineRoot>(doc->GetOutlineRoot());
    TPdfCatalog* catalog = doc->GetRoot();
    catalog->SetPageMode(pageMode_);
    catalog->SetPageLayout(pageLayout_);
    if (nonFullScreenPageMode_ != TPdfPageMode::pmUseNone)
        catalog->SetNonFullScreenPageMode(nonFullScreenPageMode_);
    if (!viewerPreference_.Empty())
        catalog->SetViewerPreference(viewerPreference_);
    TPdfInfo* info = doc->GetInfo();
    info->SetAuthor(Utf8ToPdfTextString(author_));
    info->SetCreationDate(creationDate_);
    info->SetCreator(Utf8ToPdfTextString(creator_));
    info->SetKeywords(Utf8ToPdfTextString(keywords_));
    info->SetModDate(modDate_);
    info->SetSubject(Utf8ToPdfTextString(subject_));
    info->SetTitle(Utf8ToPdfTextString(title_));
    pageNumber_ = 0;
    // doc_ is set last, so the report counts as open only once setup has finished.
    doc_ = std::move(doc);
}

void TRptReport::PrintPage(TRptPage& page) {
    RequireOpen("document is null..");
    doc_->AddPage();
    ++pageNumber_;
    canvas_.SetPdfCanvas(doc_->GetCanvas());
    page.Print(canvas_);
}

namespace {
// The whole file is in memory; it replaces the target in one rename.
void WriteFileReplacing(const std::string& fileName, const TPdfOutput& out) {
    try {
        AtomicFile file(fileName);
        if (!out.WriteToFd(file.Descriptor()))
            throw AtomicFileError(fileName, errno);
        file.Commit();
    } catch (const AtomicFileError& e) {
        throw FileError(fileName, e.Error());
    }
}
} // namespace

void TRptReport::CloseDocument() {
    RequireOpen("document is null..");
    if (spool_) {
        try {
            // Any failure abandons the document and its unfinished file before the exception
            // leaves. A file error is rethrown as EPdfFileError naming the target.
            doc_->SaveToStream(*spool_);
            spool_->Flush();
            file_->Commit();
        } catch (const AtomicFileError& e) {
            const std::string target = FileName;
            AbandonDocument();
            throw FileError(target, e.Error());
        } catch (...) {
            AbandonDocument();
            throw;
        }
        AbandonDocument();
        return;
    }
    TPdfOutput out;
    doc_->SaveToStream(out); // the whole file in memory before the target is touched
    // If this write throws, the document stays open.
    WriteFileReplacing(FileName, out);
    canvas_.SetPdfCanvas(nullptr);
    openAction_ = nullptr;
    outlineRoot_.reset();
    destinations_.clear();
    doc_.reset();
}

TRptDestination* TRptReport::CreateDestination() {
    RequireOpen("CreateDestination --invalid operation.");
    TPdfDestination* dest = doc_->CreateDestination();
    // New destinations start at zoom 1. Their wrappers belong to the report and last until the
    // document is closed or reopened.
    dest->SetZoom(1);
    destinations_.push_back(std::make_unique<TRptDestination>(dest));
    return destinations_.back().get();
}

TRptDestination* TRptReport::GetOpenAction() const {
    RequireOpen("GetOpenAction --invalid operation.");
    return openAction_;
}

void TRptReport::SetOpenAction(TRptDestination* destination) {
    RequireOpen("SetOpenAction --invalid operation.");
    openAction_ = destination;
    doc_->GetRoot()->OpenAction = destination ? destination->Data() : nullptr;
}

TRptOutlineRoot* TRptReport::GetOutlineRoot() const {
    // Fails both when no document is open and when outlines were off at open time.
    if (!doc_ || !outlineRoot_)
        throw EPdfInvalidOperation("GetOutlineRoot --invalid operation.");
    return outlineRoot_.get();
}

} // namespace fluvora::pdf
