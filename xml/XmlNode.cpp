/*
 * Implements the XML tree node and its attribute list. Each TXmlNode owns its children through
 * unique_ptr and keeps a raw parent_ link back up. It also keeps a document_ pointer, shared by
 * its subtree, that supplies the node pool, the compare callback and the number and layout
 * settings. Attributes are stored as "name=quoted, escaped value" lines in a TsdUTF8StringList
 * created on first write, and node values are likewise stored escaped and unescaped on read. Nodes
 * move between parents through detach and appendChild, which keep parent_ consistent, and each add
 * or insert of an existing node refuses one that contains the target, so no cycle can form.
 */
#include "xml/XmlNode.h"

#include "common/core/Format.h"
#include "xml/XmlErrors.h"
#include "xml/XmlText.h"
#include "xml/XmlTree.h"

#include <algorithm>
#include <cstring>

namespace fluvora::xml {

// ---------------------------------------------------------------- attribute lines

int TsdUTF8StringList::Add(std::string_view line) {
    // Lines sit back to back with no separator, and ends_[i] is the offset one past line i, so
    // line i spans ends_[i-1] (or 0) up to ends_[i]. Returns the new line's index.
    text_.append(line);
    ends_.push_back(text_.size());
    return int(ends_.size()) - 1;
}

// The buffer is grown once for all lines, then each line is copied and its end recorded. An empty
// line still gets an entry whose end equals the previous one. memcpy is skipped for empty views,
// whose data pointer may be null.
void TsdUTF8StringList::AddLines(const std::string_view* lines, std::size_t count) {
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < count; ++i)
        bytes += lines[i].size();
    std::size_t at = text_.size();
    text_.resize(at + bytes);
    const std::size_t first = ends_.size();
    ends_.resize(first + count);
    for (std::size_t i = 0; i < count; ++i) {
        if (!lines[i].empty())
            std::memcpy(text_.data() + at, lines[i].data(), lines[i].size());
        at += lines[i].size();
        ends_[first + i] = at;
    }
}

// An out-of-range index is ignored, including the -1 of a failed IndexOfName. Every later end
// moves down by the removed length. For example, ends {3,7,12} with index 1 (4 bytes) deleted
// become {3,8}.
void TsdUTF8StringList::Delete(int index) {
    if (index < 0 || index >= Count())
        return;
    const std::size_t i = std::size_t(index);
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    const std::size_t length = ends_[i] - begin;
    text_.erase(begin, length);
    ends_.erase(ends_.begin() + index);
    for (std::size_t k = i; k < ends_.size(); ++k)
        ends_[k] -= length;
}

void TsdUTF8StringList::Put(int index, std::string_view line) {
    if (index < 0 || index >= Count())
        return;
    const std::size_t i = std::size_t(index);
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    const std::size_t length = ends_[i] - begin;
    // The line may be a view into this list: replace from a copy.
    text_.replace(begin, length, std::string(line));
    for (std::size_t k = i; k < ends_.size(); ++k)
        ends_[k] = ends_[k] - length + line.size();
}

// Returns the text before the first '=', or an empty string when the line has no '='.
std::string TsdUTF8StringList::NameOf(int index) const {
    std::string_view line = Line(index);
    std::size_t eq = line.find('=');
    return eq == std::string_view::npos ? std::string() : std::string(line.substr(0, eq));
}

// Each line is followed by CR LF, so the reserve counts two extra bytes per line.
std::string TsdUTF8StringList::Text() const {
    std::string out;
    out.reserve(text_.size() + 2 * ends_.size());
    for (int i = 0; i < Count(); ++i)
        out.append(Line(i)).append("\r\n");
    return out;
}

// Matches the first line that starts with name directly followed by '=', comparing ASCII letters
// case-insensitively. Returns -1 when no line matches. An empty name matches a line that begins
// with '='.
int TsdUTF8StringList::IndexOfName(std::string_view name) const {
    for (int i = 0; i < Count(); ++i) {
        std::string_view line = Line(i);
        if (line.size() > name.size() && line[name.size()] == '=') {
            bool same = true;
            for (std::size_t k = 0; k < name.size() && same; ++k)
                same = UpCaseAscii(line[k]) == UpCaseAscii(name[k]);
            if (same)
                return i;
        }
    }
    return -1;
}

// Returns everything after "name=" verbatim, quotes included. The result is empty both for a
// missing name and for an empty value.
std::string TsdUTF8StringList::ValueOf(std::string_view name) const {
    int i = IndexOfName(name);
    return i < 0 ? std::string() : std::string(Line(i).substr(name.size() + 1));
}

// An empty value deletes the line, and Delete ignores the -1 when the name is absent. Otherwise an
// existing line is replaced in place, keeping its position, or a new line is appended. The stored
// name takes the argument's spelling.
void TsdUTF8StringList::SetValue(std::string_view name, std::string_view value) {
    int i = IndexOfName(name);
    if (value.empty()) {
        Delete(i);
        return;
    }
    std::string line(name);
    line.push_back('=');
    line.append(value);
    if (i >= 0)
        Put(i, line);
    else
        Add(line);
}

// Both lines are copied before either Put, because the first Put shifts the text the second line
// lives in.
void TsdUTF8StringList::Exchange(int a, int b) {
    if (a >= 0 && b >= 0 && a < Count() && b < Count() && a != b) {
        std::string first = Get(a);
        std::string second = Get(b);
        Put(a, second);
        Put(b, first);
    }
}

// ---------------------------------------------------------------- construction

TXmlNode::~TXmlNode() = default;

// With a document, the node is placement-new'd into the document's node pool; without one, it
// comes from the normal heap. In both cases the caller owns it through the returned unique_ptr.
std::unique_ptr<TXmlNode> TXmlNode::Create(TXmlTree* document) {
    if (document)
        return std::unique_ptr<TXmlNode>(new (document->nodePool_) TXmlNode(document));
    return std::unique_ptr<TXmlNode>(new TXmlNode(document));
}

std::unique_ptr<TXmlNode> TXmlNode::CreateName(TXmlTree* document, std::string_view name) {
    auto node = Create(document);
    node->SetName(name);
    return node;
}

std::unique_ptr<TXmlNode> TXmlNode::CreateNameValue(TXmlTree* document, std::string_view name,
                                                    std::string_view value) {
    auto node = CreateName(document, name);
    node->SetValue(value);
    return node;
}

// Only the element type is set; the node has no name.
std::unique_ptr<TXmlNode> TXmlNode::CreateType(TXmlTree* document, TXmlElementType kind) {
    auto node = Create(document);
    node->elementType_ = kind;
    return node;
}

// Makes a deep copy. This node is cleared, then type, name, tag, escaped value and attributes are
// copied, and each child is cloned into this node's document. This node's own parent and document
// stay unchanged.
void TXmlNode::Assign(const TXmlNode& source) {
    if (&source == this)
        return;
    if (source.IsWithin(this)) {
        // The source lies inside what Clear would free: copy it out first.
        auto copy = Create(document_);
        copy->Assign(source);
        Assign(*copy);
        return;
    }
    Clear();
    elementType_ = source.elementType_;
    name_ = source.name_;
    tag_ = source.tag_;
    rawValue_ = source.rawValue_;
    // When the source has no attribute list, this node keeps none either, because Clear dropped
    // it.
    if (source.attributes_)
        attrs().Assign(*source.attributes_);
    children_.reserve(source.children_.size());
    for (const auto& child : source.children_) {
        auto copy = Create(document_);
        copy->Assign(*child);
        appendChild(std::move(copy));
    }
}

void TXmlNode::Assign(const TXmlTree& source) {
    Assign(source.TopNodes());
}

// ---------------------------------------------------------------- fields

void TXmlNode::SetName(std::string_view name) {
    // An unchanged name returns before the check. Any name containing an XML blank throws
    // EXmlError, with the name in the message. An empty name is accepted.
    if (name == name_)
        return;
    for (char c : name)
        if (IsXmlBlank(c))
            throw EXmlError(XmlMessage("sxeillegalcharinnodename", name));
    name_.assign(name);
}

// Recurses so that the whole subtree points at the same document.
void TXmlNode::SetDocument(TXmlTree* document) {
    document_ = document;
    for (auto& child : children_)
        child->SetDocument(document);
}

// Normal elements have surrounding blanks trimmed before unescaping. Every other element type
// keeps its text exactly.
std::string TXmlNode::ValueText() const {
    if (elementType_ == xeNormal)
        return UnescapeText(TrimBlanksView(rawValue_));
    return UnescapeText(rawValue_);
}

// The value is stored escaped, and ValueText undoes the escaping.
void TXmlNode::SetValue(std::string_view text) {
    rawValue_ = EscapeXmlText(text);
}

// Parses the stored text as it is, without trimming or unescaping it.
std::int32_t TXmlNode::ValueInt() const {
    return XmlStrToInt(rawValue_);
}

std::string TXmlNode::UnescapeText(std::string_view text) const {
    return UnescapeXmlText(text);
}

// ---------------------------------------------------------------- children

TXmlNode* TXmlNode::ChildAt(int index) const {
    // Returns null for any out-of-range index, including the -1 of the name searches; FindChild
    // relies on this.
    return (index >= 0 && index < ChildCount()) ? children_[std::size_t(index)].get() : nullptr;
}

// True when node is this node or any of its ancestors, found by walking parent_ links up to the
// root.
bool TXmlNode::IsWithin(const TXmlNode* node) const {
    for (const TXmlNode* p = this; p; p = p->parent_)
        if (p == node)
            return true;
    return false;
}

// Sets the parent but not the document. Callers that bring in nodes from elsewhere set the
// document themselves.
void TXmlNode::appendChild(std::unique_ptr<TXmlNode> node) {
    node->parent_ = this;
    if (children_.capacity() == 0)
        children_.reserve(8); // one allocation for the usual handful of children
    children_.push_back(std::move(node));
}

// Hands ownership of a direct child back to the caller and clears its parent link. Returns null
// when node is not a direct child. The node keeps its document.
std::unique_ptr<TXmlNode> TXmlNode::detach(TXmlNode* node) {
    int i = IndexOfNode(node);
    if (i < 0)
        return nullptr;
    std::unique_ptr<TXmlNode> owned = std::move(children_[std::size_t(i)]);
    children_.erase(children_.begin() + i);
    owned->parent_ = nullptr;
    return owned;
}

// Refuses null and any node that is this node or one of its ancestors, returning -1; the caller's
// pointer then still owns the node. Otherwise the subtree joins this document and is appended, and
// its index is returned.
int TXmlNode::AddNode(std::unique_ptr<TXmlNode>&& node) {
    if (!node || IsWithin(node.get()))
        return -1;
    if (node->document_ != document_)
        node->SetDocument(document_);
    appendChild(std::move(node));
    return ChildCount() - 1;
}

// Moves a node that already has a parent to the end of this node's children, even when that parent
// is this node. A node without a parent is refused.
int TXmlNode::AddNode(TXmlNode* node) {
    if (!node || !node->parent_ || IsWithin(node))
        return -1;
    return AddNode(node->parent_->detach(node));
}

// Makes no containment check, because the node is brand new and already created in this document.
// The returned pointer stays owned by this node.
TXmlNode* TXmlNode::AddChild(std::string_view name) {
    auto node = CreateName(document_, name);
    TXmlNode* raw = node.get();
    appendChild(std::move(node));
    return raw;
}

// An index equal to ChildCount appends. Refusals return false and leave the node with the caller.
// Every accepted node is set to this node's document.
bool TXmlNode::InsertNode(int index, std::unique_ptr<TXmlNode>&& node) {
    if (!node || index < 0 || index > ChildCount() || IsWithin(node.get()))
        return false;
    node->parent_ = this;
    node->SetDocument(document_);
    children_.insert(children_.begin() + index, std::move(node));
    return true;
}

bool TXmlNode::InsertNode(int index, TXmlNode* node) {
    if (!node || !node->parent_ || IsWithin(node))
        return false;
    // A node that is already a child here is detached first, which shrinks the list by one. For
    // example, with 5 children, moving one of them accepts indexes 0 to 4.
    int limit = ChildCount() - (node->parent_ == this ? 1 : 0);
    if (index < 0 || index > limit)
        return false;
    return InsertNode(index, node->parent_->detach(node));
}

// The index is checked before anything is created, so a bad index returns null and allocates
// nothing.
TXmlNode* TXmlNode::InsertChild(int index, std::string_view name) {
    if (index < 0 || index > ChildCount())
        return nullptr;
    auto node = CreateName(document_, name);
    TXmlNode* raw = node.get();
    InsertNode(index, std::move(node));
    return raw;
}

// Erasing the unique_ptr frees the child and its whole subtree, so any raw pointers into it dangle
// afterwards.
void TXmlNode::DeleteChild(int index) {
    if (index >= 0 && index < ChildCount())
        children_.erase(children_.begin() + index);
}

// Returns the index the node had, or -1 when it is not a direct child, in which case nothing is
// freed.
int TXmlNode::RemoveNode(TXmlNode* node) {
    int i = IndexOfNode(node);
    if (i >= 0)
        DeleteChild(i);
    return i;
}

// Unlike RemoveNode, this hands the child to the caller instead of freeing it.
std::unique_ptr<TXmlNode> TXmlNode::ExtractChild(TXmlNode* node) {
    return detach(node);
}

// Also asks the vector to release its storage.
void TXmlNode::ClearChildren() {
    children_.clear();
    children_.shrink_to_fit();
}

// Only the ownership slots are swapped; both nodes stay children of this node, so no parent link
// changes.
void TXmlNode::ExchangeChildren(int a, int b) {
    if (a >= 0 && b >= 0 && a < ChildCount() && b < ChildCount())
        std::swap(children_[std::size_t(a)], children_[std::size_t(b)]);
}

int TXmlNode::IndexOfNode(const TXmlNode* node) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == node)
            return int(i);
    return -1;
}

int TXmlNode::IndexInParent() const {
    return parent_ ? parent_->IndexOfNode(this) : -1;
}

// Searches direct children only.
TXmlNode* TXmlNode::FirstChildOfType(TXmlElementType kind) const {
    for (const auto& child : children_)
        if (child->elementType_ == kind)
            return child.get();
    return nullptr;
}

TXmlNode* TXmlNode::FindChild(std::string_view name) const {
    return ChildAt(IndexOfChildName(name));
}

// When no child matches, the new child takes the given spelling of the name.
TXmlNode* TXmlNode::FindOrAddChild(std::string_view name) {
    TXmlNode* node = FindChild(name);
    return node ? node : AddChild(name);
}

int TXmlNode::IndexOfChildName(std::string_view name) const {
    return IndexOfChildNameFrom(name, 0);
}

// A negative start is treated as 0.
int TXmlNode::IndexOfChildNameFrom(std::string_view name, int start) const {
    for (int i = std::max(start, 0); i < ChildCount(); ++i)
        if (SameName(children_[std::size_t(i)]->name_, name))
            return i;
    return -1;
}

void TXmlNode::FindChildren(std::string_view name, std::vector<TXmlNode*>& list) const {
    list.clear();
    for (const auto& child : children_)
        if (SameName(child->name_, name))
            list.push_back(child.get());
}

// Searches depth-first: each child is tested before its own descendants and before later siblings.
// A name starting with '/' is matched against the full path, as in NameMatches.
TXmlNode* TXmlNode::FindDescendant(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->NameMatches(name))
            return child.get();
        if (TXmlNode* found = child->FindDescendant(name))
            return found;
    }
    return nullptr;
}

namespace {
// Visits in the same order as FindDescendant but collects every match. The starting node itself is
// never included.
void CollectDescendants(const TXmlNode& node, std::string_view name, std::vector<TXmlNode*>& list) {
    for (int i = 0; i < node.ChildCount(); ++i) {
        TXmlNode* child = node.ChildAt(i);
        if (child->NameMatches(name))
            list.push_back(child);
        CollectDescendants(*child, name, list);
    }
}
} // namespace

void TXmlNode::FindDescendants(std::string_view name, std::vector<TXmlNode*>& list) const {
    list.clear();
    CollectDescendants(*this, name, list);
}

// The element name and the attribute value are both compared with SameName. HasAttribute is
// checked first so that a missing attribute does not match an empty attrValue. When recursive is
// set, each child's subtree is searched before the next sibling.
TXmlNode* TXmlNode::FindChildWithAttribute(std::string_view name, std::string_view attrName,
                                           std::string_view attrValue, bool recursive) const {
    for (const auto& child : children_) {
        if (SameName(child->name_, name) && child->HasAttribute(attrName) &&
            SameName(child->AttributeByName(attrName), attrValue))
            return child.get();
        if (recursive)
            if (TXmlNode* found = child->FindChildWithAttribute(name, attrName, attrValue, true))
                return found;
    }
    return nullptr;
}

// Children are paired by name through FindChild, so children sharing a name all compare against
// other's first match. A child missing from other counts as a difference only under xcChildNames.
bool TXmlNode::SameAs(const TXmlNode* other, TXmlCompareOptions options,
                      std::vector<const TXmlNode*>* list) const {
    if (!other)
        return false;
    bool childrenDiffer = false;
    if (options & (xcChildNames | xcChildValues | xcRecursive)) {
        for (const auto& child : children_) {
            TXmlNode* match = other->FindChild(child->name_);
            if (!match) {
                if (options & xcChildNames) {
                    if (list)
                        list->push_back(child.get());
                    childrenDiffer = true;
                }
                continue;
            }
            if ((options & xcChildValues) && !SameName(child->ValueText(), match->ValueText())) {
                if (list)
                    list->push_back(child.get());
                childrenDiffer = true;
            }
            // The recursion shares the same list, so differing grandchildren are collected as
            // well.
            if ((options & xcRecursive) && !child->SameAs(match, options, list))
                childrenDiffer = true;
        }
    }
    // The node-level checks stop at the first difference, in this order: name, type, value,
    // attribute count, then attributes, then child count.
    bool differs = false;
    if ((options & xcNodeName) && !SameName(name_, other->name_))
        differs = true;
    else if ((options & xcNodeType) && elementType_ != other->elementType_)
        differs = true;
    else if ((options & xcNodeValue) && !SameName(ValueText(), other->ValueText()))
        differs = true;
    else if ((options & xcAttribCount) && AttributeCount() != other->AttributeCount())
        differs = true;
    if (!differs && (options & (xcAttribNames | xcAttribValues))) {
        for (int i = 0; i < AttributeCount() && !differs; ++i) {
            int j = other->AttributeIndex(AttributeName(i));
            // An attribute missing from other counts only under xcAttribNames. Attributes present
            // only in other go unnoticed unless xcAttribCount catches a count mismatch.
            if (j < 0)
                differs = (options & xcAttribNames) != 0;
            else if ((options & xcAttribValues) && !SameName(AttributeValue(i), other->AttributeValue(j)))
                differs = true;
        }
    }
    if (!differs && (options & xcChildCount) && ChildCount() != other->ChildCount())
        differs = true;
    // This node goes to the front of the list, ahead of any children recorded above.
    if (differs && list)
        list->insert(list->begin(), this);
    return !differs && !childrenDiffer;
}

// A text beginning with '/' is compared with FullPath; any other text is compared with the plain
// name.
bool TXmlNode::NameMatches(std::string_view text) const {
    if (!text.empty() && text[0] == '/')
        return SameName(FullPath(), text);
    return SameName(name_, text);
}

// The root's name is left out, because a child of the root has depth 0 and stops there. For
// example, with root R, child a and grandchild b, b yields "/a/b" and R itself yields "/R".
std::string TXmlNode::FullPath() const {
    std::string path = "/" + name_;
    if (TreeDepth() > 0 && parent_)
        path = parent_->FullPath() + path;
    return path;
}

// Each level contributes its name plus its Index attribute padded to four digits, or 0 when the
// attribute is missing or not an integer. Levels are joined by '_' from the root down. For
// example, root R without Index and child item with Index=7 give "R0000_item0007".
std::string TXmlNode::IndexedPath() const {
    std::int32_t index = 0;
    if (!TryXmlStrToInt(AttributeByName("Index"), index))
        index = 0;
    std::string own = Format("%s%.4d", {name_, index}, NumberLocale::sql());
    if (!parent_)
        return own;
    return Format("%s_%s", {parent_->IndexedPath(), own}, NumberLocale::sql());
}

// Returns -1 for a node without a parent and 0 for a direct child of the root.
int TXmlNode::TreeDepth() const {
    int depth = -1;
    for (const TXmlNode* p = parent_; p; p = p->parent_)
        ++depth;
    return depth;
}

// Counts all descendants but not the node itself.
int TXmlNode::TotalNodeCount() const {
    int total = ChildCount();
    for (const auto& child : children_)
        total += child->TotalNodeCount();
    return total;
}

// Works bottom-up and from the last child backwards. Children emptied by pruning are therefore
// removed too, and erasing never shifts an unvisited index. A name alone does not keep a child,
// and the node itself is never removed.
void TXmlNode::DeleteEmptyNodes() {
    for (int i = ChildCount() - 1; i >= 0; --i) {
        TXmlNode* child = children_[std::size_t(i)].get();
        child->DeleteEmptyNodes();
        if (child->IsEmpty())
            DeleteChild(i);
    }
}

// Uses the explicit compare function first, then the document's OnCompareNodes, then the names.
int TXmlNode::compareNodes(TXmlNode& a, TXmlNode& b, const TXmlNodeCompareFunction& compare, void* userData) {
    if (compare)
        return compare(a, b, userData);
    if (document_ && document_->OnCompareNodes)
        return document_->OnCompareNodes(*document_, a, b, userData);
    return CompareNames(a.name_, b.name_);
}

// Hoare-partition quicksort over children left..right. It recurses on the left part and loops on
// the right part to limit stack depth. It is not stable, so children that compare equal may change
// order.
void TXmlNode::sortRange(int left, int right, const TXmlNodeCompareFunction& compare, void* userData) {
    int i;
    do {
        i = left;
        int j = right;
        // The pivot is held by pointer, so it stays the same node while swaps move it within the
        // vector. The inner scans stop at it only if comparing it with itself returns 0.
        TXmlNode* pivot = children_[std::size_t((left + right) / 2)].get();
        do {
            while (compareNodes(*children_[std::size_t(i)], *pivot, compare, userData) < 0)
                ++i;
            while (compareNodes(*children_[std::size_t(j)], *pivot, compare, userData) > 0)
                --j;
            if (i <= j) {
                if (i != j)
                    std::swap(children_[std::size_t(i)], children_[std::size_t(j)]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (left < j)
            sortRange(left, j, compare, userData);
        left = i;
    } while (i < right);
}

void TXmlNode::SortChildren(const TXmlNodeCompareFunction& compare, void* userData) {
    if (ChildCount() >= 2)
        sortRange(0, ChildCount() - 1, compare, userData);
}

// Does nothing for a node without a parent.
void TXmlNode::Delete() {
    if (parent_)
        parent_->RemoveNode(this); // frees this node: nothing may follow
}

// Keeps the element type, tag, parent and document, and frees the attributes and the whole
// subtree.
void TXmlNode::Clear() {
    name_.clear();
    rawValue_.clear();
    attributes_.reset();
    children_.clear();
}

// The name is not considered.
bool TXmlNode::IsEmpty() const {
    return rawValue_.empty() && children_.empty() && AttributeCount() == 0;
}

bool TXmlNode::IsClear() const {
    return name_.empty() && IsEmpty();
}

// ---------------------------------------------------------------- attributes

TsdUTF8StringList& TXmlNode::attrs() {
    // The list is created on first write, in the document's pool when there is one. Readers test
    // attributes_ for null instead of calling this.
    if (!attributes_) {
        if (document_)
            attributes_.reset(new (document_->nodePool_) TsdUTF8StringList);
        else
            attributes_.reset(new TsdUTF8StringList);
    }
    return *attributes_;
}

void TXmlNode::AddAttributeLine(std::string_view line) {
    attrs().Add(line);
}

// Appends without checking for an existing name, so duplicates can arise, and lookups then find
// the first. The value is stored escaped and quoted.
void TXmlNode::AddAttribute(std::string_view name, std::string_view value) {
    std::string line(name);
    line.push_back('=');
    line.append(QuoteText(EscapeXmlText(value)));
    attrs().Add(std::move(line));
}

void TXmlNode::AddAttributeInt(std::string_view name, std::int32_t value) {
    AddAttribute(name, IntText(value));
}

// Replaces the first line with that name in place, or appends a new one.
void TXmlNode::SetAttribute(std::string_view name, std::string_view value) {
    attrs().SetValue(name, QuoteText(EscapeXmlText(value)));
}

void TXmlNode::SetAttributeWide(std::string_view name, std::u16string_view value) {
    SetAttribute(name, Utf8EncodeWide(value));
}

bool TXmlNode::HasAttribute(std::string_view name) const {
    return AttributeIndex(name) >= 0;
}

int TXmlNode::AttributeIndex(std::string_view name) const {
    return attributes_ ? attributes_->IndexOfName(name) : -1;
}

// The line is sliced after "name=" using the argument's length, which is valid because IndexOfName
// matched exactly that many bytes. The result is then unquoted and unescaped, and it is empty for
// a missing attribute.
std::string TXmlNode::AttributeByName(std::string_view name) const {
    int i = AttributeIndex(name);
    if (i < 0)
        return {};
    return UnescapeXmlText(UnquoteText(attributes_->Line(i).substr(name.size() + 1)));
}

std::u16string TXmlNode::AttributeByNameWide(std::string_view name) const {
    return Utf8DecodeWide(AttributeByName(name));
}

std::string TXmlNode::AttributeName(int index) const {
    return attributes_ ? attributes_->NameOf(index) : std::string();
}

std::string TXmlNode::AttributePair(int index) const {
    return attributes_ ? attributes_->Get(index) : std::string();
}

// The result stays escaped. Without an attribute list the line is empty, so the result is empty
// too.
std::string TXmlNode::AttributeValueRaw(int index) const {
    std::string_view line = attributes_ ? attributes_->Line(index) : std::string_view();
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return {};
    return UnquoteText(line.substr(eq + 1));
}

std::string TXmlNode::AttributeValue(int index) const {
    return UnescapeXmlText(AttributeValueRaw(index));
}

// Returns 0 both for text that is not an integer and for a stored 0.
std::int32_t TXmlNode::AttributeValueInt(int index) const {
    std::int32_t v = 0;
    return TryXmlStrToInt(AttributeValue(index), v) ? v : 0;
}

std::u16string TXmlNode::AttributeValueWide(int index) const {
    return Utf8DecodeWide(AttributeValue(index));
}

// Keeps everything from '=' onward, so the stored value is untouched. Lines without '=' are left
// as they are. The new name is not checked for blanks or duplicates.
void TXmlNode::SetAttributeName(int index, std::string_view name) {
    std::string line = AttributePair(index);
    std::size_t eq = line.find('=');
    if (index < 0 || index >= AttributeCount() || eq == std::string::npos)
        return;
    attributes_->Put(index, std::string(name) + line.substr(eq));
}

void TXmlNode::SetAttributeValue(int index, std::string_view value) {
    if (index < 0 || index >= AttributeCount())
        return;
    attributes_->Put(index, AttributeName(index) + "=" + QuoteText(EscapeXmlText(value)));
}

void TXmlNode::SetAttributeValueInt(int index, std::int32_t value) {
    SetAttributeValue(index, IntText(value));
}

void TXmlNode::SetAttributeValueWide(int index, std::u16string_view value) {
    SetAttributeValue(index, Utf8EncodeWide(value));
}

// The value is quoted but not escaped, so the caller must pass text that is already escaped.
void TXmlNode::SetAttributeValueRaw(int index, std::string_view value) {
    if (index < 0 || index >= AttributeCount())
        return;
    attributes_->Put(index, AttributeName(index) + "=" + QuoteText(value));
}

void TXmlNode::DeleteAttribute(int index) {
    if (attributes_)
        attributes_->Delete(index);
}

void TXmlNode::ExchangeAttributes(int a, int b) {
    if (attributes_ && a != b)
        attributes_->Exchange(a, b);
}

// Runs backwards so that a deletion never skips the next attribute. The value is tested after
// unquoting and unescaping, so a stored "" counts as empty.
void TXmlNode::DeleteEmptyAttributes() {
    for (int i = AttributeCount() - 1; i >= 0; --i)
        if (AttributeValue(i).empty())
            attributes_->Delete(i);
}

// The next write through attrs creates a fresh list.
void TXmlNode::FreeAttributes() {
    attributes_.reset();
}

// ---------------------------------------------------------------- conversions and document settings

std::string TXmlNode::AnsiToUtf8(std::string_view text) {
    return AnsiToUtf8Text(text);
}
std::string TXmlNode::WideToUtf8(std::u16string_view text) {
    return Utf8EncodeWide(text);
}
std::u16string TXmlNode::Utf8ToWide(std::string_view text) {
    return Utf8DecodeWide(text);
}

// Without a document the getters fall back to binary form 0, 6 float digits, exponent allowed,
// defaults stored and short empty elements.
int TXmlNode::DocBinaryForm() const {
    return document_ ? document_->BinaryForm : 0;
}
// Ignored without a document. The value is narrowed to 8 bits.
void TXmlNode::SetBinaryForm(int form) {
    if (document_)
        document_->BinaryForm = static_cast<std::uint8_t>(form);
}
int TXmlNode::DocFloatDigits() const {
    return document_ ? document_->FloatDigits : 6;
}
bool TXmlNode::DocFloatExponentAllowed() const {
    return document_ ? document_->FloatExponentAllowed : true;
}
bool TXmlNode::DocStoreDefaults() const {
    return document_ ? document_->StoreDefaults : true;
}
bool TXmlNode::DocFullEmptyElements() const {
    return document_ ? document_->FullEmptyElements : false;
}

} // namespace fluvora::xml
