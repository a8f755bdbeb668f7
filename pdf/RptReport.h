#pragma once
#include "pdf/PdfDoc.h"
#include "pdf/PdfPicture.h"
#include "pdf/RptCanvas.h"
#include "pdf/RptControl.h"

#include <functional>
#include <memory>
#include <random>
#include <string>

namespace fluvora {
class AtomicFile;
}

namespace fluvora::pdf {

class TRptPage;
class TRptPanel;
class TRptOutlineRoot;
class TRptDestination;

using TRptPrintPageEvent = std::function<void(TRptPage& sender, TRptCanvas& canvas)>;
using TRptPrintPanelEvent =
    std::function<void(TRptPanel& sender, TRptCanvas& canvas, const TRptBounds& rect)>;

// A report page: its size in points is the PDF page's size.
class TRptPage final : public TRptControl {
public:
    explicit TRptPage(std::string name = "RptPage");
    ~TRptPage() override;
    std::string ClassName() const override { return "TRptPage"; }

    int MarginTop() const { return marginTop_; }
    int MarginLeft() const { return marginLeft_; }
    int MarginRight() const { return marginRight_; }
    int MarginBottom() const { return marginBottom_; }
    // A margin changes only to a value >= 0 and below half the page width (left, right) or height (top,
    // bottom); other values are ignored.
    void SetMarginTop(int value);
    void SetMarginLeft(int value);
    void SetMarginRight(int value);
    void SetMarginBottom(int value);

    // The page's size in points, the paper's size when the page shows a picture stretched into it.
    void SetPaperSizeMM(double widthMM, double heightMM);

    // Sets the PDF page's size, calls OnPrintPage, then prints every child panel into its bounds.
    void Print(TRptCanvas& canvas);
    // The document that labels measure text with.
    TPdfDoc& MeasuringDocument() { return *measuringDoc_; }

    TRptPrintPageEvent OnPrintPage;
    bool Visible = true;

protected:
    TRptBounds AlignArea() const override;

private:
    int marginTop_ = 32, marginLeft_ = 32, marginRight_ = 32, marginBottom_ = 32;
    std::unique_ptr<TPdfDoc> measuringDoc_;
};

// Holds printable items; prints them into a rectangle.
class TRptPanel : public TRptControl {
public:
    explicit TRptPanel(std::string name);
    std::string ClassName() const override { return "TRptPanel"; }
    virtual void Print(TRptCanvas& canvas, const TRptBounds& rect);
    // Panels sit on pages or panels; one put on a grid panel goes onto its inner panel.
    void SetParent(TRptControl* parent) override;
    // The panel that receives controls put on this one (a grid panel hands them to its inner panel).
    virtual TRptPanel* ChildHost() { return this; }
};

class TRptLayoutPanel final : public TRptPanel {
public:
    explicit TRptLayoutPanel(std::string name = "RptLayoutPanel");
    std::string ClassName() const override { return "TRptLayoutPanel"; }
    void Print(TRptCanvas& canvas, const TRptBounds& rect) override;

    TRptPrintPanelEvent BeforePrint;
    TRptPrintPanelEvent AfterPrint;
};

// A printable item; sits on a panel.
class TRptItem : public TRptControl {
public:
    explicit TRptItem(std::string name);
    void SetParent(TRptControl* parent) override;
    virtual void Print(TRptCanvas& canvas, const TRptBounds& rect);
    // The page the item is on, or nullptr.
    TRptPage* Page() const;

    bool Printable = true;
};

// A bitmap picture item.
class TRptImage : public TRptItem {
public:
    explicit TRptImage(std::string name = "RptImage");
    std::string ClassName() const override { return "TRptImage"; }
    // Copies the picture: nullptr or an empty picture clears it; anything but a bitmap is refused.
    virtual void SetPicture(const TPdfPicture* picture);
    const TPdfPicture* Picture() const { return picture_.get(); }
    void Print(TRptCanvas& canvas, const TRptBounds& rect) override;

    // Items of one name share one picture in the document; an item left with its class's default name
    // ("RptImage", "RptJpegImage") always gets a picture of its own.
    bool SharedImage = true;
    bool Stretch = true;

protected:
    // Registers the picture under a name of the item (shared or fresh) and draws it into the rectangle.
    void PrintPicture(TRptCanvas& canvas, const TRptBounds& rect, const char* creatorAlias,
                      bool sequentialNames);

    std::unique_ptr<TPdfPicture> picture_;
    std::mt19937 random_;
};

// The document component: opens a PDF document in memory, adds pages, writes the file.
class TRptReport {
public:
    // The creation date starts as the clock's time of construction.
    explicit TRptReport(std::function<TPdfDateTime()> clock = PdfNow);
    ~TRptReport();
    TRptReport(const TRptReport&) = delete;
    TRptReport& operator=(const TRptReport&) = delete;

    void OpenDocument();
    // Adds a PDF page and lets the report page print itself on it.
    void PrintPage(TRptPage& page);
    // Writes the document to FileName through a temporary file in the same folder renamed over the
    // target; on any failure the old file stays and the document stays open.
    void CloseDocument();
    // Drops an open document without writing it; the temporary file of a spooled one goes with it.
    void AbandonDocument();
    bool IsOpen() const { return doc_ != nullptr; }
    int PageNumber() const { return pageNumber_; }
    TPdfDoc* Document() const { return doc_.get(); }

    TRptDestination* CreateDestination();
    TRptDestination* GetOpenAction() const;
    void SetOpenAction(TRptDestination* destination);
    TRptOutlineRoot* GetOutlineRoot() const;

    const std::string& Author() const { return author_; }
    void SetAuthor(const std::string& value);
    const TPdfDateTime& CreationDate() const { return creationDate_; }
    void SetCreationDate(const TPdfDateTime& value);
    const std::string& Creator() const { return creator_; }
    void SetCreator(const std::string& value);
    const std::string& Keywords() const { return keywords_; }
    void SetKeywords(const std::string& value);
    const TPdfDateTime& ModDate() const { return modDate_; }
    void SetModDate(const TPdfDateTime& value);
    const std::string& Subject() const { return subject_; }
    void SetSubject(const std::string& value);
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& value);
    TPdfPageLayout PageLayout() const { return pageLayout_; }
    void SetPageLayout(TPdfPageLayout value);
    TPdfPageMode PageMode() const { return pageMode_; }
    void SetPageMode(TPdfPageMode value);
    TPdfPageMode NonFullScreenPageMode() const { return nonFullScreenPageMode_; }
    void SetNonFullScreenPageMode(TPdfPageMode value);
    bool UseOutlines() const { return useOutlines_; }
    void SetUseOutlines(bool value);
    TPdfViewerPreferences ViewerPreference() const { return viewerPreference_; }
    void SetViewerPreference(TPdfViewerPreferences value);

    std::string FileName = "default.pdf";
    // Writes the file while the document grows, so memory stays flat in the number of pages: OpenDocument
    // starts FileName's temporary file (a target that cannot be written fails there), each picture goes
    // into it when its page is printed and is let go, and CloseDocument adds the rest and puts the file in
    // place. Any failure on the way ends the document and leaves the old file as it was.
    bool SpoolToFile = false;
    TPdfCompressionMethod CompressionMethod = TPdfCompressionMethod::cmNone;
    // The clock of the documents; set it before the first document (tests pin it).
    std::function<TPdfDateTime()> Clock;

private:
    void RefuseWhenOpen(const char* setter) const;
    void RequireOpen(const char* operation) const;

    std::string author_, creator_, keywords_, subject_, title_;
    TPdfDateTime creationDate_, modDate_;
    TPdfPageLayout pageLayout_ = TPdfPageLayout::plSinglePage;
    TPdfPageMode pageMode_ = TPdfPageMode::pmUseNone;
    TPdfPageMode nonFullScreenPageMode_ = TPdfPageMode::pmUseNone;
    bool useOutlines_ = false;
    TPdfViewerPreferences viewerPreference_;

    std::unique_ptr<AtomicFile> file_;
    std::unique_ptr<TPdfOutput> spool_;
    std::unique_ptr<TPdfDoc> doc_;
    TRptCanvas canvas_;
    int pageNumber_ = 0;
    std::unique_ptr<TRptOutlineRoot> outlineRoot_;
    std::vector<std::unique_ptr<TRptDestination>> destinations_;
    TRptDestination* openAction_ = nullptr;
};

// Points of a length in millimetres, rounded to the nearest whole point.
int MMToPoints(double mm);

} // namespace fluvora::pdf
