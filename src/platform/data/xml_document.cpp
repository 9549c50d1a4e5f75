/*
 * Wraps pugixml so that content files can be read through null-tolerant node handles. XmlDocument
 * owns the parsed tree and hands out XmlNode values that only point into it. Navigation unwraps
 * the pointer, moves with pugixml, skips whatever is not an element and wraps the result again, so
 * a missing node gives an empty handle and chained calls need no checks. Path queries and the
 * version reader are built on those steps.
 */
#include "platform/data/xml_document.h"

#include <pugixml.hpp>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {
pugi::xml_node wrap(pugi::xml_node_struct* n) { return pugi::xml_node(n); }

// Tests n itself before moving on, so callers pass the first candidate, not the node before it.
// Text and comments are skipped; running out of siblings gives a null node.
pugi::xml_node nextElement(pugi::xml_node n)
{
    while (n && n.type() != pugi::node_element) n = n.next_sibling();
    return n;
}
}  // namespace

std::string XmlNode::name() const { return node_ ? wrap(node_).name() : ""; }
std::string XmlNode::text() const { return node_ ? wrap(node_).child_value() : ""; }

XmlNode XmlNode::firstChild() const
{
    if (!node_) return {};
    return XmlNode(nextElement(wrap(node_).first_child()).internal_object());
}

XmlNode XmlNode::lastChild() const
{
    if (!node_) return {};
    pugi::xml_node n = wrap(node_).last_child();
    while (n && n.type() != pugi::node_element) n = n.previous_sibling();
    return XmlNode(n.internal_object());
}

XmlNode XmlNode::nextSibling() const
{
    if (!node_) return {};
    return XmlNode(nextElement(wrap(node_).next_sibling()).internal_object());
}

XmlNode XmlNode::child(const std::string& name) const
{
    if (!node_) return {};
    return XmlNode(wrap(node_).child(name.c_str()).internal_object());
}

std::vector<XmlNode> XmlNode::children() const
{
    std::vector<XmlNode> out;
    for (XmlNode c = firstChild(); c; c = c.nextSibling()) out.push_back(c);
    return out;
}

std::vector<XmlNode> XmlNode::select(const std::string& path) const
{
    std::vector<XmlNode> level{*this};
    std::size_t start = 0;
    // Each pass replaces level with the matching children of all its nodes: "Android/Game"
    // collects every Android child, then the Game children of each. An empty part, as in
    // "Android/", matches no element, so the result is empty.
    while (start <= path.size() && !level.empty()) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        std::vector<XmlNode> next;
        for (const XmlNode& n : level)
            for (const XmlNode& c : n.children())
                if (c.name() == part) next.push_back(c);
        level.swap(next);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return level;
}

XmlDocument::XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}
// Defined here because unique_ptr needs the complete pugi::xml_document to delete it, and the
// header only declares that type.
XmlDocument::~XmlDocument() = default;

bool XmlDocument::parse(const std::string& text)
{
    // Destroys the previous tree, so nodes taken from an earlier parse must not be used after this
    // call.
    doc_->reset();
    error_.clear();
    const pugi::xml_parse_result result = doc_->load_buffer(text.data(), text.size());
    if (!result) {
        error_ = std::string(result.description()) + " at offset " + std::to_string(result.offset);
        doc_->reset();
        return false;
    }
    if (!doc_->document_element()) {
        error_ = "no root element";
        return false;
    }
    return true;
}

XmlNode XmlDocument::root() const { return XmlNode(doc_->document_element().internal_object()); }

std::vector<XmlNode> XmlDocument::select(const std::string& path) const
{
    const std::size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    XmlNode r = root();
    // The first name must be the root's own; only the rest of the path is searched below it.
    if (!r || r.name() != first) return {};
    if (slash == std::string::npos) return {r};
    return r.select(path.substr(slash + 1));
}

// Leaves out untouched on failure. " +12 " gives 12, while "-", "1.5" and "1 2" are refused.
bool parseXmlInteger(const std::string& text, int& out)
{
    const std::size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return false;
    const std::size_t e = text.find_last_not_of(" \t\r\n");
    const std::string t = text.substr(b, e - b + 1);
    std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    if (i == t.size()) return false;
    for (std::size_t k = i; k < t.size(); ++k)
        if (t[k] < '0' || t[k] > '9') return false;
    // strtol reports overflow through errno but never clears it. The INT_MIN and INT_MAX tests are
    // still needed where long is wider than int.
    errno = 0;
    const long v = std::strtol(t.c_str(), nullptr, 10);
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

bool contentVersion(const XmlDocument& doc, int& out)
{
    const XmlNode first = doc.root().firstChild();
    return first && parseXmlInteger(first.text(), out);
}
