/*
 * Builds a PDF document as numbered objects in a cross-reference table. NewDocument creates the
 * catalog, info and root page tree; AddPage adds a page with its resources and content stream and
 * points the canvas at it; fonts, images and XObjects kept here are what the canvas names in page
 * resources. SaveToStream writes each numbered object not yet written, then the table and trailer.
 * With a spool, the header and each image go out as soon as they exist and their entries are
 * marked Written, so saving skips them and must target that same spool. Most accessors throw while
 * hasDoc_ is false.
 */
#include "pdf/PdfDoc.h"

#include "pdf/PdfClassRegistry.h"

namespace fluvora::pdf {

// Creates Kids when absent and keeps Count equal to the number of direct kids: adding a third kid
// sets it to 3.
void AddPageToPages(TPdfDictionary* pages, TPdfDictionary* kid) {
    TPdfArray* kids = pages->FindArray("Kids");
    if (!kids) {
        pages->Put("Kids", std::make_unique<TPdfArray>(pages->ObjectMgr));
        kids = pages->FindArray("Kids");
    }
    kids->Add(static_cast<TPdfObject*>(kid));
    if (TPdfNumber* count = pages->FindNumber("Count"))
        count->Value = static_cast<std::int32_t>(kids->Count());
    else
        pages->PutNumber("Count", static_cast<std::int32_t>(kids->Count()));
}

// Null when the page, its Resources or the key is missing; the canvas then skips registering and
// still writes the operator.
TPdfDictionary* PageResources(TPdfDictionary* page, std::string_view key) {
    TPdfDictionary* resources = page ? page->FindDictionary("Resources") : nullptr;
    return resources ? resources->FindDictionary(key) : nullptr;
}

TPdfDoc::TPdfDoc() : canvas_(std::make_unique<TPdfCanvas>(this)) {}

TPdfDoc::~TPdfDoc() {
    FreeDocument();
}

void TPdfDoc::FreeDocument() {
    if (!hasDoc_)
        return;
    // The canvas lets go of the page first, then the objects it pointed into are freed. Resetting
    // hasDoc_ makes a second call, and the destructor after it, do nothing.
    canvas_->Detach();
    xObjectList_.reset();
    while (!fontList_.empty())
        fontList_.pop_back();
    destinationList_.clear();
    while (!objectList_.empty())
        objectList_.pop_back();
    trailer_.reset();
    header_.reset();
    xref_.reset();
    root_ = nullptr;
    info_ = nullptr;
    outlineRoot_ = nullptr;
    currentPages_ = nullptr;
    hasDoc_ = false;
}

void TPdfDoc::NewDocument() {
    FreeDocument();
    xref_ = std::make_unique<TPdfXref>();
    header_ = std::make_unique<TPdfHeader>();
    // The spool starts with the header, so objects written early by AddImage land after it.
    if (spool_)
        header_->WriteToStream(*spool_);
    trailer_ = std::make_unique<TPdfTrailer>(xref_.get());
    xObjectList_ = std::make_unique<TPdfArray>(xref_.get());
    hasDoc_ = true; // the outline root and the wrappers below need an open document

    auto* catalog = xref_->Add(std::make_unique<TPdfDictionary>(xref_.get()));
    catalog->PutName("Type", "Catalog");
    trailer_->Attributes->Put("Root", catalog);
    auto rootWrapper = std::make_unique<TPdfCatalog>();
    rootWrapper->SetData(catalog);
    root_ = Own(std::move(rootWrapper));

    if (UseOutlines) {
        outlineRoot_ = TPdfOutlineRoot::CreateOutlineRoot(this);
        catalog->Put("Outlines", outlineRoot_->Data);
    }

    auto* infoDict = xref_->Add(std::make_unique<TPdfDictionary>(xref_.get()));
    infoDict->Put("Producer", std::make_unique<TPdfText>(kPdfProducer));
    trailer_->Attributes->Put("Info", infoDict);
    auto infoWrapper = std::make_unique<TPdfInfo>();
    infoWrapper->SetData(infoDict);
    info_ = Own(std::move(infoWrapper));
    info_->SetCreationDate(Clock());

    // With no parent the new tree becomes the catalog's page tree, and AddPage adds pages to it.
    currentPages_ = CreatePages(nullptr);
}

TPdfDictionary* TPdfDoc::CreatePages(TPdfDictionary* parent) {
    auto* pages = xref_->Add(std::make_unique<TPdfDictionary>(xref_.get()));
    pages->PutName("Type", "Pages");
    pages->Put("Kids", std::make_unique<TPdfArray>(xref_.get()));
    pages->PutNumber("Count", 0);
    // Only a parent typed Pages takes the new node as a kid; anything else, including null,
    // replaces the catalog's page tree.
    if (parent && TypeNameOf(parent) == "Pages")
        AddPageToPages(parent, pages);
    else
        root_->SetPages(pages);
    return pages;
}

void TPdfDoc::NewMeasuringDocument() {
    NewDocument();
    AddPage();
    // Set after AddPage, so the page's default font operator is still written; from then on output
    // is dropped while Attr keeps measuring.
    canvas_->IsVirtual = true;
}

TPdfDictionary* TPdfDoc::AddPage() {
    if (!currentPages_)
        throw EPdfInvalidOperation("AddPage --current pages null.");
    auto* page = xref_->Add(std::make_unique<TPdfDictionary>(xref_.get()));
    AddPageToPages(currentPages_, page);
    page->PutName("Type", "Page");
    page->Put("Parent", currentPages_);
    // The box takes the default size in force at the time of the call; changing the defaults later
    // leaves earlier pages as they are.
    page->Put("MediaBox",
              TPdfArray::CreateNumberArray(xref_.get(), {0, 0, DefaultPageWidth, DefaultPageHeight}));
    auto resources = std::make_unique<TPdfDictionary>(xref_.get());
    // Empty Font and XObject dictionaries are made here so that PageResources finds them for every
    // page.
    resources->Put("Font", std::make_unique<TPdfDictionary>(xref_.get()));
    resources->Put("XObject", std::make_unique<TPdfDictionary>(xref_.get()));
    auto procSet = std::make_unique<TPdfArray>(xref_.get());
    procSet->Add(std::make_unique<TPdfName>("PDF"));
    procSet->Add(std::make_unique<TPdfName>("Text"));
    procSet->Add(std::make_unique<TPdfName>("ImageC"));
    resources->Put("ProcSet", std::move(procSet));
    page->Put("Resources", std::move(resources));
    auto* contents = xref_->Add(std::make_unique<TPdfStream>(xref_.get()));
    page->Put("Contents", contents);
    // Switching the canvas last lets SetPage store the previous page's text state before it takes
    // this page.
    canvas_->SetPage(page);
    return page;
}

TPdfCanvas* TPdfDoc::GetCanvas() const {
    if (!hasDoc_)
        throw EPdfInvalidOperation("GetCanvas --Document is null");
    return canvas_.get();
}

TPdfInfo* TPdfDoc::GetInfo() {
    if (!hasDoc_)
        throw EPdfInvalidOperation("GetInfo --this method can not use this state..");
    return info_;
}

TPdfCatalog* TPdfDoc::GetRoot() const {
    if (!hasDoc_)
        throw EPdfInvalidOperation("GetRoot --this method can not use this state..");
    return root_;
}

TPdfOutlineRoot* TPdfDoc::GetOutlineRoot() const {
    if (!hasDoc_)
        throw EPdfInvalidOperation("GetOutlineRoot --document is null..");
    if (!UseOutlines || !outlineRoot_)
        throw EPdfInvalidOperation("GetOutlineRoot --not use outline mode..");
    return outlineRoot_;
}

TPdfFont* TPdfDoc::GetFont(const std::string& alias) {
    if (!hasDoc_)
        throw EPdfInvalidOperation("GetFont --document is null.");
    // Fonts are cached by alias, so a second request returns the same object and no new name.
    for (const auto& f : fontList_)
        if (f->FontAlias == alias)
            return f.get();
    const TPdfClassEntry& entry = FindPdfClass(alias);
    // An alias that finds an image-creator entry has no font maker and throws here.
    if (!entry.CreateFont)
        throw EPdfClassNotFound("No class was found");
    std::unique_ptr<TPdfFont> font = entry.CreateFont(*xref_, alias);
    // Names count up in creation order: the third font created becomes "F2".
    font->Data->PutName("Name", JoinText({"F", IntToText(static_cast<std::int64_t>(fontList_.size()))}));
    fontList_.push_back(std::move(font));
    return fontList_.back().get();
}

TPdfStream* TPdfDoc::FindXObject(const std::string& name) const {
    if (!xObjectList_)
        return nullptr;
    // A linear search by the Name attribute; items that are not streams are skipped.
    for (std::size_t i = 0; i < xObjectList_->Count(); ++i) {
        auto* object = dynamic_cast<TPdfStream*>(xObjectList_->Item(i));
        if (!object)
            continue;
        const TPdfName* n = object->Attributes->FindName("Name");
        if (n && n->Value == name)
            return object;
    }
    return nullptr;
}

void TPdfDoc::RegisterXObject(TPdfStream* object, const std::string& name) {
    if (!object)
        throw EPdfInvalidValue("RegisterXObject --AObject is null");
    if (TypeNameOf(object->Attributes.get()) != "XObject")
        throw EPdfInvalidValue("RegisterXObject --not XObject");
    if (object->ObjectType() != TPdfObjectType::otIndirectObject)
        throw EPdfInvalidValue(
            "RegisterXObject --AObject is not numbered"); // give AddImage the unnumbered ones
    // An object that already has a Name is left as it is and is not added to the list.
    if (object->Attributes->FindName("Name"))
        return;
    if (FindXObject(name))
        throw EPdfInvalidValue(JoinText({"RegisterXObject --dupulicate name: ", name}));
    xObjectList_->Add(static_cast<TPdfObject*>(object));
    object->Attributes->PutName("Name", name);
}

TPdfImage* TPdfDoc::AddImage(const std::string& name, std::unique_ptr<TPdfImage> image) {
    if (!hasDoc_)
        throw EPdfInvalidOperation("AddImage --document is null.");
    if (FindXObject(name))
        throw EPdfError(JoinText({"AddImage --the image named ", name, " is already exists.."}));
    if (!image || !image->Attributes || TypeNameOf(image->Attributes.get()) != "XObject" ||
        !image->Attributes->FindName("Subtype") || image->Attributes->FindName("Subtype")->Value != "Image")
        throw EPdfError("AddImage --the image is not valid TPdfImage..");
    // Numbering hands the image to the table; the returned pointer stays valid while the document
    // lives.
    TPdfImage* numbered = xref_->Add(std::move(image));
    RegisterXObject(numbered, name);
    if (spool_) {
        // Complete now: nothing changes an image once it is added, so it goes out and its bytes go.
        TPdfXrefEntry& entry = xref_->Item(static_cast<std::size_t>(numbered->ObjectNumber()));
        entry.ByteOffset = spool_->Position();
        if (entry.ByteOffset > kMaxXrefOffset)
            throw EPdfInvalidOperation("AddImage --the file is too large for the cross-reference table.");
        numbered->WriteIndirect(*spool_);
        spool_->Flush();
        entry.Written = true;
        numbered->SharedData.reset();
        // Swapping with an empty string frees the buffer's capacity, which clear would keep.
        std::string().swap(numbered->Data);
    }
    return numbered;
}

TPdfDictionary* TPdfDoc::AddAnotation(TPdfAnnotationSubType subType, const TPdfRect& rect) {
    if (!hasDoc_)
        throw EPdfInvalidOperation("AddAnotation --document is null.");
    // Throws when there is no current page; the annotation goes on the canvas's page.
    TPdfDictionary* page = canvas_->GetPage();
    auto* annot = xref_->Add(std::make_unique<TPdfDictionary>(xref_.get()));
    annot->PutName("Type", "Annot");
    annot->PutName("Subtype", subType == TPdfAnnotationSubType::asTextNotes ? "Text" : "Link");
    auto r = std::make_unique<TPdfArray>(xref_.get());
    for (float v : {rect.Left, rect.Top, rect.Right, rect.Bottom})
        r->Add(std::make_unique<TPdfReal>(v));
    annot->Put("Rect", std::move(r));
    TPdfArray* annots = page->FindArray("Annots");
    // The Annots array is created by the first annotation on a page.
    if (!annots) {
        page->Put("Annots", std::make_unique<TPdfArray>(xref_.get()));
        annots = page->FindArray("Annots");
    }
    annots->Add(static_cast<TPdfObject*>(annot));
    return annot;
}

TPdfDestination* TPdfDoc::CreateDestination() {
    // The document owns each destination and frees it in FreeDocument.
    auto dest = std::make_unique<TPdfDestination>(this);
    destinationList_.push_back(std::move(dest));
    return destinationList_.back().get();
}

void TPdfDoc::SaveToStream(TPdfOutput& out) {
    if (!hasDoc_)
        throw EPdfInvalidOperation("SaveToStream --there is no document to save.");
    canvas_->GetPage();
    // Dates, open action and outlines are stored before any object is written, so their changes
    // reach the output.
    info_->SetModDate(Clock());
    root_->StoreOpenAction();
    if (UseOutlines && outlineRoot_)
        outlineRoot_->Save();

    if (spool_ && &out != spool_)
        throw EPdfInvalidOperation("SaveToStream --a spooled document is saved into its spool.");
    // A spool already holds the header and early objects, so it is neither reset nor given a
    // second header.
    if (!spool_) {
        out.Reset();
        header_->WriteToStream(out);
    }
    // Entries start at 1; each offset is taken before its object is written, and entries already
    // written are skipped.
    for (std::size_t i = 1; i < xref_->Count(); ++i) {
        TPdfXrefEntry& entry = xref_->Item(i);
        if (entry.Written)
            continue;
        entry.ByteOffset = out.Position();
        if (entry.ByteOffset > kMaxXrefOffset)
            throw EPdfInvalidOperation("SaveToStream --the file is too large for the cross-reference table.");
        entry.Value->WriteIndirect(out);
    }
    // The table's address is where the objects end; Size is set to the table's count before the
    // trailer is written.
    trailer_->XrefAddress = out.Position();
    xref_->WriteTo(out);
    if (TPdfNumber* size = trailer_->Attributes->FindNumber("Size"))
        size->Value = static_cast<std::int32_t>(xref_->Count());
    trailer_->WriteToStream(out);
}

} // namespace fluvora::pdf
