/*
 * Turns the node tree back into XML text. TXmlTree::WriteStream writes each top-level node
 * followed by a line break, and each node writes its own markup by type and recurses into its
 * children at depth + 1, the depth choosing the indentation. SaveToStream puts an encoding codec
 * and a write buffer between that text and the target, exposing the codec through ActiveCodec only
 * while writing. SaveToFile builds the whole encoded text in memory before handing it to an atomic
 * file.
 */
#include "common/core/AtomicFile.h"
#include "xml/XmlErrors.h"
#include "xml/XmlLayout.h"
#include "xml/XmlNode.h"
#include "xml/XmlStreams.h"
#include "xml/XmlText.h"
#include "xml/XmlTree.h"

#include <cstdio>
#include <optional>

namespace fluvora::xml {

// True for an element with no value and no children that is not at tree depth 0 while the document
// does not ask for full empty elements; it is then written as "<name .../>" with no end tag.
bool TXmlNode::WritesShortEmpty() const {
    return rawValue_.empty() && children_.empty() && elementType_ == xeNormal && !DocFullEmptyElements() &&
           TreeDepth() > 0;
}

std::string TXmlNode::TagAttributesText() const {
    std::string out;
    for (int i = 0; i < AttributeCount(); ++i) {
        out.push_back(' ');
        out.append(attributes_->Line(i));
    }
    // The '/' lands right before the '>' that writeElement appends, giving "<name a="1"/>".
    if (WritesShortEmpty())
        out.push_back('/');
    return out;
}

void TXmlNode::WriteElement(TsdStream& stream) const {
    writeElement(stream, TreeDepth());
}

void TXmlNode::writeElement(TsdStream& stream, int depth) const {
    const std::string indent = IndentFor(document_, depth);
    const std::string_view lb = LineBreakFor(document_);
    std::string s;
    auto special = [&](std::string_view open, std::string_view close) {
        s.append(indent).append(open).append(name_).append(" ").append(rawValue_).append(close);
    };
    switch (elementType_) {
    case xeNormal: {
        // The element's own text follows the start tag on the same line; a line break is added
        // only when children follow.
        s.append(indent).append("<").append(name_).append(TagAttributesText()).append(">").append(rawValue_);
        if (!children_.empty())
            s.append(lb);
        WriteTextToStream(stream, s);
        for (std::size_t i = 0; i < children_.size(); ++i) {
            children_[i]->writeElement(stream, depth + 1);
            // Line breaks are left out next to character data so mixed content keeps its exact
            // text: children element, text, element get a break only after the last element.
            bool nextIsData = i + 1 < children_.size() && children_[i + 1]->elementType_ == xeCharData;
            if (children_[i]->elementType_ != xeCharData && !nextIsData)
                WriteTextToStream(stream, lb);
        }
        s.clear();
        if (!WritesShortEmpty()) {
            // The end tag is indented only when children have put it on a fresh line; otherwise it
            // follows the text directly, as in "<a>x</a>".
            if (!children_.empty())
                s.append(indent);
            s.append("</").append(name_).append(">");
        }
        break;
    }
    case xeComment:
        s.append(indent).append("<!--").append(rawValue_).append("-->");
        break;
    case xeCData:
        s.append(indent).append("<![CDATA[").append(rawValue_).append("]]>");
        break;
    case xeDeclaration:
        // Empty attributes are removed from the node itself before writing, so writing a
        // declaration changes the tree.
        const_cast<TXmlNode*>(this)->DeleteEmptyAttributes();
        s.append(indent).append("<?xml").append(TagAttributesText()).append("?>");
        break;
    case xeStylesheet:
        s.append(indent).append("<?xml-stylesheet").append(TagAttributesText()).append("?>");
        break;
    case xeDoctype:
        // Without children the DOCTYPE is one line; children form the internal subset between " ["
        // and "]>", each on its own line.
        if (children_.empty()) {
            special("<!DOCTYPE ", ">");
        } else {
            s.append(indent)
                .append("<!DOCTYPE ")
                .append(name_)
                .append(" ")
                .append(rawValue_)
                .append(" [")
                .append(lb);
            WriteTextToStream(stream, s);
            s.clear();
            for (const auto& child : children_) {
                child->writeElement(stream, depth + 1);
                WriteTextToStream(stream, lb);
            }
            s.append("]>");
        }
        break;
    case xeElement:
        special("<!ELEMENT ", ">");
        break;
    case xeAttList:
        special("<!ATTLIST ", ">");
        break;
    case xeEntity:
        special("<!ENTITY ", ">");
        break;
    case xeNotation:
        special("<!NOTATION ", ">");
        break;
    case xeExclam:
        s.append(indent).append("<!").append(rawValue_).append(">");
        break;
    case xeQuestion:
        s.append(indent).append("<?").append(rawValue_).append("?>");
        break;
    // Character data is written as stored, without indentation.
    case xeCharData:
        s.append(rawValue_);
        break;
    default:
        s.append(indent).append("<").append(rawValue_).append(">");
        break;
    }
    WriteTextToStream(stream, s);
    // The stream position is asked for only when a progress callback is set.
    if (document_ && document_->OnReadProgress)
        document_->Progress(stream.Position());
}

std::string TXmlNode::WriteToText() const {
    TsdUTF8StringStream stream;
    WriteElement(stream);
    return stream.DataString();
}

std::string TXmlTree::LineBreak() const {
    // Readable output uses CRLF, every other format LF.
    return OutputFormat == xfReadable ? "\r\n" : "\n";
}

void TXmlTree::WriteStream(TsdStream& stream) {
    // A document without a root element is written as it is unless StrictRootChecks is set.
    if (!RootElement() && StrictRootChecks)
        throw EXmlParseError(XmlMessage("sxerootelementnotdefined"));
    Progress(0);
    const std::string lb = LineBreak();
    for (int i = 0; i < topNodes_->ChildCount(); ++i) {
        topNodes_->ChildAt(i)->WriteElement(stream);
        WriteTextToStream(stream, lb);
    }
    if (OnReadProgress)
        Progress(stream.Size());
}

std::string TXmlTree::WriteToText() {
    TsdUTF8StringStream stream;
    WriteStream(stream);
    return stream.DataString();
}

void TXmlTree::SaveToStream(TsdStream& stream) {
    TsdBufferedWriteStream buffer(&stream, false);
    {
        TsdUtf8Stream codec(&buffer);
        codec.SetEncoding(TextEncoding);
        // Conversion-loss reports from the codec are passed on to the document's event.
        codec.OnConversionLoss = [this] {
            if (OnConversionLoss)
                OnConversionLoss(*this);
        };
        // The scope clears ActiveCodec on exit, also when WriteStream throws; declared after
        // codec, it runs first, so ActiveCodec never points at a destroyed codec.
        struct CodecScope {
            TXmlTree& doc;
            ~CodecScope() { doc.ActiveCodec = nullptr; }
        } scope{*this};
        ActiveCodec = &codec;
        WriteStream(codec);
        // FinishWrite runs while codec is still alive so its last output reaches buffer before
        // Flush.
        codec.FinishWrite();
    }
    // Flushed here, not only in the destructor, so a failing target reports its error.
    buffer.Flush();
}

void TXmlTree::SaveToFile(const std::string& fileName) {
    std::optional<AtomicFile> file;
    try {
        file.emplace(fileName);
    } catch (const AtomicFileError&) {
        throw EXmlStreamError(XmlMessage("sxecannotsavefile", fileName));
    }
    // The whole text is built in memory first, so the target is touched only once it is complete.
    TsdMemoryStream text;
    SaveToStream(text);
    // Errors while encoding into memory pass through unchanged; only failures of the file itself
    // become EXmlStreamError naming the file.
    try {
        file->Write(text.Data());
        file->Commit();
    } catch (const AtomicFileError&) {
        throw EXmlStreamError(XmlMessage("sxecannotsavefile", fileName));
    }
}

} // namespace fluvora::xml
