/*
 * Finds, changes, adds and removes child elements of a pugixml node. The calls that take a name
 * wrap it in a match or a creator and pass on to the general ones, and lookups go through
 * FindXmlChild.
 */
#include "framework/util/XmlUtils.h"

#include <stdexcept>

namespace VelmEngine {

namespace {

XmlUtils::ElementMatch NameIs(const std::string& name) {
    return [name](pugi::xml_node element) { return name == element.name(); };
}

XmlUtils::ElementCreator ElementNamed(const std::string& name) {
    return [name](pugi::xml_node parent) { return parent.append_child(name.c_str()); };
}

}  // namespace

pugi::xml_node XmlUtils::FindXmlChild(pugi::xml_node parentElem, const ElementMatch& match) {
    // Text and comment nodes are passed over before match is asked.
    for (pugi::xml_node child : parentElem.children())
        if (child.type() == pugi::node_element && (!match || match(child))) return child;
    return {};
}

pugi::xml_node XmlUtils::FindXmlElement(pugi::xml_node parentElem, std::string_view elementPath) {
    if (elementPath.empty()) return {};
    pugi::xml_node current = parentElem;
    std::size_t start = 0;
    // The <= lets a step that ends the path run: "a/b" gives "a", then "b", then start is 4 and
    // the loop ends. A trailing separator leaves an empty step, which no well-formed element name
    // matches.
    while (start <= elementPath.size()) {
        std::size_t end = elementPath.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = elementPath.size();
        const std::string part(elementPath.substr(start, end - start));
        // The first match is final: a later sibling of the same name is not tried when a deeper
        // step fails.
        current = FindXmlChild(current, NameIs(part));
        if (!current) return {};
        start = end + 1;
    }
    return current;
}

void XmlUtils::SetXmlChild(pugi::xml_node parentElem, const std::string& childName,
                           const ElementAction& setAction) {
    SetXmlChild(parentElem, NameIs(childName), ElementNamed(childName), setAction);
}

void XmlUtils::SetXmlChild(pugi::xml_node parentElem, const ElementMatch& findPred,
                           const ElementCreator& createFunc, const ElementAction& setAction) {
    pugi::xml_node found = FindXmlChild(parentElem, findPred);
    if (!found) {
        AddXmlChild(parentElem, createFunc, setAction);
        return;
    }
    if (setAction) setAction(found);
}

void XmlUtils::AddXmlChild(pugi::xml_node parentElem, const std::string& childName,
                           const ElementAction& setAction) {
    AddXmlChild(parentElem, ElementNamed(childName), setAction);
}

void XmlUtils::AddXmlChild(pugi::xml_node parentElem, const ElementCreator& createFunc,
                           const ElementAction& setAction) {
    pugi::xml_node created = createFunc ? createFunc(parentElem) : pugi::xml_node();
    if (!created) throw std::runtime_error("Failed to create child element");
    // Covers an element made elsewhere or earlier in this parent. append_move gives an empty node
    // when it can not move, hence the second test.
    if (created != parentElem.last_child()) created = parentElem.append_move(created);
    if (!created) throw std::runtime_error("Failed to create child element");
    if (setAction) setAction(created);
}

void XmlUtils::RemoveXmlChild(pugi::xml_node parentElem, const std::string& childName) {
    RemoveXmlChild(parentElem, NameIs(childName));
}

void XmlUtils::RemoveXmlChild(pugi::xml_node parentElem, const ElementMatch& findPred) {
    pugi::xml_node found = FindXmlChild(parentElem, findPred);
    // Removes one element at most; no match changes nothing.
    if (found) parentElem.remove_child(found);
}

}  // namespace VelmEngine
