#pragma once
#include "pdf/PdfCanvas.h"
#include "pdf/PdfFont.h"
#include "pdf/PdfInfo.h"
#include "pdf/PdfOutlines.h"
#include "pdf/PdfText.h"
#include "pdf/PdfXref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fluvora::pdf {

enum class TPdfCompressionMethod { cmNone };

constexpr const char* kPdfProducer = "Fluvora Pdf version 0.9";

// One PDF document in memory and its file layout.
class TPdfDoc {
public:
    TPdfDoc();
    ~TPdfDoc();
    TPdfDoc(const TPdfDoc&) = delete;
    TPdfDoc& operator=(const TPdfDoc&) = delete;

    void NewDocument();
    void NewMeasuringDocument();
    void FreeDocument();
    TPdfDictionary* AddPage();
    TPdfCanvas* GetCanvas() const;
    TPdfInfo* GetInfo();
    TPdfCatalog* GetRoot() const;
    TPdfOutlineRoot* GetOutlineRoot() const;
    TPdfFont* GetFont(const std::string& alias);
    TPdfStream* FindXObject(const std::string& name) const;
    // Numbers the image and registers it under the name; the document owns it from now on.
    TPdfImage* AddImage(const std::string& name, std::unique_ptr<TPdfImage> image);
    // Registers an indirect external object under a name (an object that has a /Name keeps it).
    void RegisterXObject(TPdfStream* object, const std::string& name);
    TPdfDictionary* AddAnotation(TPdfAnnotationSubType subType, const TPdfRect& rect);
    TPdfDestination* CreateDestination();
    // Writes the whole file from position 0 of the output; a spooled document writes what is left into
    // its spool (and only there).
    void SaveToStream(TPdfOutput& out);
    // Spooling, for documents of many pictures: NewDocument writes the header into the spool, AddImage
    // writes each image object into it at once, flushes it and lets the image's bytes go, and SaveToStream
    // adds the rest. Set before NewDocument, one document per spool; null (the default) holds everything
    // until SaveToStream.
    void SetSpool(TPdfOutput* spool) { spool_ = spool; }

    bool HasDoc() const { return hasDoc_; }
    TPdfXref* Xref() const { return xref_.get(); }
    TPdfTrailer* Trailer() const { return trailer_.get(); }
    TPdfDictionary* CurrentPages() const { return currentPages_; }
    const std::vector<std::unique_ptr<TPdfFont>>& FontList() const { return fontList_; }
    // Keeps an outline item or another wrapper until the document is freed.
    template <class T>
    T* Own(std::unique_ptr<T> object) {
        T* raw = object.get();
        objectList_.push_back(std::move(object));
        return raw;
    }

    std::uint16_t DefaultPageWidth = 596;
    std::uint16_t DefaultPageHeight = 842;
    TPdfCompressionMethod CompressionMethod = TPdfCompressionMethod::cmNone;
    bool UseOutlines = false;
    // The clock that dates the document (creation when made, modification when saved).
    std::function<TPdfDateTime()> Clock = PdfNow;

private:
    TPdfDictionary* CreatePages(TPdfDictionary* parent);

    TPdfCatalog* root_ = nullptr;
    TPdfDictionary* currentPages_ = nullptr;
    std::unique_ptr<TPdfCanvas> canvas_;
    std::unique_ptr<TPdfHeader> header_;
    std::unique_ptr<TPdfTrailer> trailer_;
    std::unique_ptr<TPdfXref> xref_;
    TPdfInfo* info_ = nullptr;
    bool hasDoc_ = false;
    std::vector<std::unique_ptr<TPdfFont>> fontList_;
    std::vector<std::unique_ptr<TPdfDictionaryWrapper>> objectList_;
    std::vector<std::unique_ptr<TPdfDestination>> destinationList_;
    TPdfOutlineRoot* outlineRoot_ = nullptr;
    std::unique_ptr<TPdfArray> xObjectList_;
    TPdfOutput* spool_ = nullptr;
};

// Adds the kid to the node's /Kids and sets /Count to the number of kids.
void AddPageToPages(TPdfDictionary* pages, TPdfDictionary* kid);
// The dictionary under the key inside the page's /Resources.
TPdfDictionary* PageResources(TPdfDictionary* page, std::string_view key);

} // namespace fluvora::pdf
