// Round trips. (1) A tree built through the API from the input bytes (valid names; any value and
// attribute text) must come back node for node after writing and parsing, compact and readable.
// (2) Arbitrary text that parses is written and parsed again (must not crash, leak or hang), and written
// through the codec in UTF-16 and loaded back.
#include "xml/XmlErrors.h"
#include "xml/XmlTree.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace fluvora::xml;

namespace {
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return pos_ >= size_; }
    std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::string name() {
        static const char kFirst[] = "abcXYZ_";
        static const char kRest[] = "abcXYZ_019.-";
        std::string s(1, kFirst[byte() % 7]);
        for (int n = byte() % 4; n > 0; --n)
            s.push_back(kRest[byte() % 12]);
        return s;
    }
    std::string text(bool forbidDashAndBracket) {
        std::string s;
        for (int n = byte() % 12; n > 0 && !empty(); --n) {
            char c = char(byte());
            if (forbidDashAndBracket && (c == '-' || c == ']' || c == '>'))
                c = 'x';
            s.push_back(c);
        }
        return s;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

void Build(TXmlNode& node, Input& in, int depth) {
    for (int n = in.byte() % 3; n > 0; --n)
        node.SetAttribute(in.name(), in.text(false));
    std::uint8_t kind = in.byte();
    if (depth >= 6 || kind % 3 == 0) {
        node.SetValue(in.text(false)); // a leaf keeps its text exactly
        return;
    }
    for (int n = in.byte() % 4; n > 0 && !in.empty(); --n) {
        std::uint8_t k = in.byte() % 8;
        if (k == 0) {
            auto c = TXmlNode::CreateType(node.Document(), xeComment);
            c->SetName("Comment"); // the names the parser gives these kinds
            c->SetRawValue(in.text(true));
            node.AddNode(std::move(c));
        } else if (k == 1) {
            auto c = TXmlNode::CreateType(node.Document(), xeCData);
            c->SetName("CData");
            c->SetRawValue(in.text(true));
            node.AddNode(std::move(c));
        } else {
            Build(*node.AddChild(in.name()), in, depth + 1);
        }
    }
}

bool Same(const TXmlNode& a, const TXmlNode& b) {
    if (a.ElementType() != b.ElementType() || a.Name() != b.Name() || a.RawValue() != b.RawValue() ||
        a.AttributeCount() != b.AttributeCount() || a.ChildCount() != b.ChildCount())
        return false;
    for (int i = 0; i < a.AttributeCount(); ++i)
        if (a.AttributeName(i) != b.AttributeName(i) || a.AttributeValue(i) != b.AttributeValue(i))
            return false;
    for (int i = 0; i < a.ChildCount(); ++i)
        if (!Same(*a.ChildAt(i), *b.ChildAt(i)))
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        Input in(data, size);
        TXmlTree built;
        built.RootElement()->SetName(in.name());
        Build(*built.RootElement(), in, 0);
        for (TXmlFormatType layout : {xfCompact, xfReadable}) {
            built.OutputFormat = layout;
            TXmlTree parsed;
            parsed.ParseText(built.WriteToText()); // must not raise
            if (!Same(built.TopNodes(), parsed.TopNodes()))
                std::abort();
        }
    }
    std::string_view text(reinterpret_cast<const char*>(data), size);
    TXmlTree first;
    try {
        first.ParseText(text);
        TXmlTree second;
        second.ParseText(first.WriteToText());
        second.TextEncoding = XmlTextEncoding::etUtf16LE;
        TsdMemoryStream out;
        second.SaveToStream(out);
        out.Seek(0, TSeekOrigin::soBeginning);
        TXmlTree loaded;
        loaded.LoadFromStream(out);
    } catch (const EXmlError&) {
    }
    return 0;
}
