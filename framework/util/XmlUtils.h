#pragma once
// Element helpers over the XML document model. Elements are created in the parent's document;
// a creator makes its element anywhere in that document and it is then moved into place.

#include <functional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace VelmEngine {

class XmlUtils {
  public:
    using ElementMatch = std::function<bool(pugi::xml_node)>;
    using ElementAction = std::function<void(pugi::xml_node)>;
    // Makes a new element in `parent`'s document; an empty node means none was made.
    using ElementCreator = std::function<pugi::xml_node(pugi::xml_node parent)>;

    // The first child node that is an element and passes `match` (any element without one).
    static pugi::xml_node FindXmlChild(pugi::xml_node parentElem, const ElementMatch& match);
    // Steps split at "/" and "\", each the first child element of exactly that name.
    static pugi::xml_node FindXmlElement(pugi::xml_node parentElem, std::string_view elementPath);

    static void SetXmlChild(pugi::xml_node parentElem, const std::string& childName,
                            const ElementAction& setAction);
    static void SetXmlChild(pugi::xml_node parentElem, const ElementMatch& findPred,
                            const ElementCreator& createFunc, const ElementAction& setAction);
    static void AddXmlChild(pugi::xml_node parentElem, const std::string& childName,
                            const ElementAction& setAction);
    // Throws std::runtime_error "Failed to create child element" when the creator makes none.
    static void AddXmlChild(pugi::xml_node parentElem, const ElementCreator& createFunc,
                            const ElementAction& setAction);
    static void RemoveXmlChild(pugi::xml_node parentElem, const std::string& childName);
    static void RemoveXmlChild(pugi::xml_node parentElem, const ElementMatch& findPred);
};

}  // namespace VelmEngine
