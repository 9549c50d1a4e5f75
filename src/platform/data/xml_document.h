// XML documents for the game's content files, read through the engine: child
// navigation, a node's text and simple "a/b/c" path queries. A node is a light
// handle into its document and is valid while the document lives.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pugi {
struct xml_node_struct;
class xml_document;
}  // namespace pugi

class XmlNode {
public:
    XmlNode() = default;
    explicit XmlNode(pugi::xml_node_struct* node) : node_(node) {}
    explicit operator bool() const { return node_ != nullptr; }

    std::string name() const;
    // The node's own text (its first text child), "" when none.
    std::string text() const;
    XmlNode firstChild() const;      // first element child
    XmlNode lastChild() const;       // last element child
    XmlNode nextSibling() const;     // next element sibling
    XmlNode child(const std::string& name) const;
    std::vector<XmlNode> children() const;  // element children in document order
    // Element nodes at a path of names below this node ("Android/Game").
    std::vector<XmlNode> select(const std::string& path) const;

private:
    pugi::xml_node_struct* node_ = nullptr;
};

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // False, with the reason in error(), when the text is not well-formed XML
    // or has no root element.
    bool parse(const std::string& text);
    const std::string& error() const { return error_; }
    XmlNode root() const;  // the document element
    // Element nodes at an absolute path from the document ("MoreGames/Android/Game").
    std::vector<XmlNode> select(const std::string& path) const;

private:
    std::unique_ptr<pugi::xml_document> doc_;
    std::string error_;
};

// A whole decimal integer (optional sign, surrounding blanks allowed), as the
// version of a content file is written; false for anything else.
bool parseXmlInteger(const std::string& text, int& out);
// The version of a content document: the integer text of the root's first child.
bool contentVersion(const XmlDocument& doc, int& out);
