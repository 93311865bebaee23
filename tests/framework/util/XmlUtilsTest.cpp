/*
 * Checks helpers that find, add, update and remove child elements of a pugixml node. Lookups
 * return an empty node when nothing matches, while a creator that yields no element raises an
 * exception. Most edits are checked by printing the whole tree, so the order of the children
 * counts too.
 */
#include "framework/util/XmlUtils.h"

#include <gtest/gtest.h>

#include <sstream>

using VelmEngine::XmlUtils;

namespace {

// Node handles point into the document's memory, so callers must keep the returned document alive
// while they use its nodes.
pugi::xml_document Parse(const char* xml) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml));
    return doc;
}

// Raw format adds no indentation or line breaks, which lets the tests compare exact strings.
std::string Text(const pugi::xml_node& node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

}  // namespace

TEST(XmlUtils, FindXmlElementWalksBothSeparatorsAndStopsAtAMissingStep) {
    pugi::xml_document doc = Parse("<r><a><x/><b><c id='1'/></b></a><a><b><c id='2'/></b></a></r>");
    pugi::xml_node root = doc.child("r");
    EXPECT_STREQ(XmlUtils::FindXmlElement(root, "a/b\\c").attribute("id").value(), "1");
    EXPECT_FALSE(XmlUtils::FindXmlElement(root, "a/missing/c"));
    EXPECT_FALSE(XmlUtils::FindXmlElement(root, ""));
    EXPECT_FALSE(XmlUtils::FindXmlElement(root, "A"));  // names compare exactly
}

TEST(XmlUtils, FindXmlChildSkipsNodesThatAreNotElements) {
    pugi::xml_document doc = Parse("<r>text<!--c--><e n='1'/><e n='2'/></r>");
    pugi::xml_node second = XmlUtils::FindXmlChild(
        doc.child("r"), [](pugi::xml_node e) { return std::string(e.attribute("n").value()) == "2"; });
    EXPECT_STREQ(second.attribute("n").value(), "2");
    // An empty predicate accepts the first element; the text and the comment before it are passed
    // over.
    EXPECT_STREQ(XmlUtils::FindXmlChild(doc.child("r"), {}).name(), "e");
}

TEST(XmlUtils, SetUpdatesTheFirstMatchOrAppendsAndRemoveTakesTheFirst) {
    pugi::xml_document doc = Parse("<r><k/><v>1</v><v>2</v></r>");
    pugi::xml_node root = doc.child("r");
    // The inner lambda keeps only the pointer, which is fine for string literals because they live
    // as long as the program.
    auto setText = [](const char* text) { return [text](pugi::xml_node e) { e.text().set(text); }; };
    XmlUtils::SetXmlChild(root, "v", setText("one"));
    XmlUtils::SetXmlChild(root, "n", setText("new"));
    // Add appends even though v elements exist, whereas Set changed the first of them in place.
    XmlUtils::AddXmlChild(root, "v", setText("3"));
    EXPECT_EQ(Text(root), "<r><k/><v>one</v><v>2</v><n>new</n><v>3</v></r>");
    XmlUtils::RemoveXmlChild(root, "v");
    // Removing a name that is not there leaves the tree as it is and raises nothing.
    XmlUtils::RemoveXmlChild(root, "absent");
    EXPECT_EQ(Text(root), "<r><k/><v>2</v><n>new</n><v>3</v></r>");
}

TEST(XmlUtils, ACreatorsElementIsMovedToTheEndAndNoneIsAnError) {
    pugi::xml_document doc = Parse("<r><first/></r>");
    pugi::xml_node root = doc.child("r");
    // The creator puts its element in front, yet it ends up last: AddXmlChild decides the
    // position. The empty callback shows that filling the element is optional.
    XmlUtils::AddXmlChild(root, [](pugi::xml_node parent) { return parent.prepend_child("made"); }, {});
    EXPECT_EQ(Text(root), "<r><first/><made/></r>");
    try {
        XmlUtils::AddXmlChild(root, [](pugi::xml_node) { return pugi::xml_node(); }, {});
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Failed to create child element");
    }
}
