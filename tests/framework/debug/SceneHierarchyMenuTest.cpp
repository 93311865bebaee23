// "SCENE HIERARCHY" through the recording GUI: the sorted root list without hidden objects and
// templates, browsing down and back up, the active switch, and objects destroyed while shown.

#include <gtest/gtest.h>

#include "framework/debug/VelmDebugMenu_SceneHierarchy.h"
#include "platform/scene/World.h"
#include "tests/framework/debug/DebugMenuFixture.h"

namespace velm::test {
namespace {

// Builds a small scene, opens the hierarchy page on it, and checks its title and captions after
// presses, flag changes and deletions. The fixture creates the objects before it navigates to the
// page, so the list made on opening already holds them. Each test then presses buttons by caption,
// and runs a pass when it wants to read the drawn title. Marker is a component with a single
// reflected field, which gives the inspector one known line to show. The tests reach objects
// through raw pointers held by the fixture, so a pointer must not be used once its object has been
// destroyed.
class Marker : public platform::Component {
    VELM_OBJECT(Marker, platform::Component)

  public:
    int _count = 3;
};
void Marker::Reflect(platform::TypeBuilder<Marker>& type) {
    type.Field("_count", &Marker::_count);
}
VELM_DEFINE_TYPE(Marker, "Velm.Tests.Marker")

class SceneHierarchyMenuTest : public DebugMenuFixture {
  protected:
    void SetUp() override {
        DebugMenuFixture::SetUp();
        manager_ = &CreateManager();
        // The names are created out of order and in mixed case on purpose. A plain byte-wise sort
        // would put "Debug Menu" before "beta", while the expected list has it after, so the order
        // must ignore case.
        platform::SceneObject::Create("beta");
        // An inactive object still belongs in the list; only the flags on "Locked" and "Hidden"
        // keep an object out.
        platform::SceneObject::Create("Alpha").SetActive(false);
        gamma_ = &platform::SceneObject::Create("gamma");
        child_ = &platform::SceneObject::Create("Child");
        // With a parent, "Child" is no longer a root and shows up only on gamma's page.
        child_->SetParentObject(gamma_);
        child_->AddComponent<Marker>();
        platform::SceneObject::Create("Locked").hideFlags(platform::HideFlags::NotEditable);
        platform::SceneObject::Create("Hidden").hideFlags(platform::HideFlags::HideAndDontSave);
        // Other flags leave an object listed.
        platform::SceneObject::Create("delta").hideFlags(platform::HideFlags::DontSave);
        // The fixture owns the template, so it exists for the whole test and its absence from the
        // list is a real result.
        template_ = platform::SceneObject::CreateDetached("Template");
        menu_ = Root("SCENE HIERARCHY");
        ASSERT_NE(menu_, nullptr);
        manager_->NavigateTo(menu_);
        Pass();
    }
    VelmDebugMenu_SceneHierarchy& hierarchy() { return static_cast<VelmDebugMenu_SceneHierarchy&>(*menu_); }
    // Reads the first label the gui recorded, so at least one pass must have drawn the page, and a
    // new one is needed after navigating.
    std::string Title() { return gui().Texts(Kind::Label).front(); }

    VelmDebugMenuManager* manager_ = nullptr;
    platform::SceneObject* gamma_ = nullptr;
    platform::SceneObject* child_ = nullptr;
    std::unique_ptr<platform::SceneObject> template_;
    std::shared_ptr<VelmDebugMenu> menu_;
};

const std::vector<std::string> kRoots = {"...", "Alpha", "beta", "Debug Menu", "delta", "gamma"};

TEST_F(SceneHierarchyMenuTest, RootsSortedByNameWithoutHiddenObjectsOrTemplates) {
    EXPECT_EQ(Title(), "SCENE HIERARCHY");
    EXPECT_EQ(Captions(*menu_), kRoots);
    // The stored list holds objects only; the "..." button accounts for the one entry less.
    EXPECT_EQ(VelmDebugMenu_SceneHierarchy::_rootObjects().size(), kRoots.size() - 1);
}

TEST_F(SceneHierarchyMenuTest, BrowsingDownAndBackUp) {
    ASSERT_TRUE(Press("gamma"));
    Pass();
    EXPECT_EQ(Title(), "SCENE HIERARCHY: gamma");
    // An object's page has the back button, the active switch and the way up, then child objects,
    // then components marked with "# ".
    EXPECT_EQ(Captions(*menu_), (std::vector<std::string>{"...", "[ON]", "^", "Child", "# Transform"}));
    ASSERT_TRUE(Press("Child"));
    Pass();
    EXPECT_EQ(Title(), "SCENE HIERARCHY: gamma/Child");
    EXPECT_EQ(Captions(*menu_), (std::vector<std::string>{"...", "[ON]", "^", "# Transform", "# Marker"}));

    ASSERT_TRUE(Press("^"));
    // The current object is held as its transform, and it changes within the press itself, so no
    // pass is needed before this check.
    EXPECT_EQ(hierarchy()._pCurrObj(), &gamma_->transform());
    ASSERT_TRUE(Press("^"));  // from a root: the root list again
    Pass();
    EXPECT_EQ(hierarchy()._pCurrObj(), nullptr);
    EXPECT_EQ(Title(), "SCENE HIERARCHY");
    EXPECT_EQ(Captions(*menu_), kRoots);
}

TEST_F(SceneHierarchyMenuTest, TheActiveSwitchFlipsTheObjectsOwnFlag) {
    ASSERT_TRUE(Press("gamma"));
    ASSERT_TRUE(Press("Child"));
    ASSERT_TRUE(Press("[ON]"));
    EXPECT_FALSE(child_->activeSelf());
    EXPECT_EQ(Captions(*menu_)[1], "[OFF]");
    ASSERT_TRUE(Press("[OFF]"));
    EXPECT_TRUE(child_->activeSelf());
    // Turning the parent off makes the child inactive in the scene but leaves its own flag true.
    // The page is shown again first, so that "[ON]" is not merely a caption left from before.
    gamma_->SetActive(false);  // the child's own flag is what the switch shows
    menu_->Show(0);
    EXPECT_EQ(Captions(*menu_)[1], "[ON]");
}

TEST_F(SceneHierarchyMenuTest, AComponentButtonOpensTheInspectorOnIt) {
    ASSERT_TRUE(Press("gamma"));
    ASSERT_TRUE(Press("Child"));
    ASSERT_TRUE(Press("# Marker"));
    Pass();
    EXPECT_EQ(Top(), hierarchy()._pComponentMenu());
    EXPECT_EQ(Title(), "gamma/Child/Marker (Marker)");
    EXPECT_EQ(Captions(*Top()), (std::vector<std::string>{"...", "Refresh Info", "_count"}));
    // The title uses the short type name, while the text gives the full name the type was
    // registered under.
    EXPECT_EQ(Top()->_debugText(), "Child (Velm.Tests.Marker)");
}

TEST_F(SceneHierarchyMenuTest, ObjectsDestroyedWhileShown) {
    ASSERT_TRUE(Press("gamma"));
    ASSERT_TRUE(Press("Child"));
    // Destroyed while its page shows: its buttons do nothing and the switch reads "[OFF]".
    platform::Destroy(*child_);
    // A frame runs after Destroy so that the object is really gone before its old buttons are
    // pressed.
    Frames(1);
    for (const char* caption : {"# Marker", "# Transform", "^", "[ON]"}) {
        ASSERT_TRUE(Press(caption)) << caption;
        EXPECT_EQ(Top(), menu_) << caption;
        EXPECT_EQ(Captions(*menu_).size(), 5u) << caption;
    }
    // The press on "[ON]" left the caption to be refreshed, so the switch is asked directly to
    // read the state of the dead object.
    menu_->_debugMenuButtons()[1]->RefreshButtonText();
    EXPECT_EQ(Captions(*menu_)[1], "[OFF]");
    EXPECT_TRUE(log_.Errors().empty());

    // The next showing gives the root list.
    manager_->NavigateToPrevious();
    manager_->NavigateTo(menu_);
    Pass();
    EXPECT_EQ(Title(), "SCENE HIERARCHY");
    EXPECT_EQ(Captions(*menu_), kRoots);

    // A root destroyed after the list was made is left out of the buttons, and its old button
    // does nothing.
    platform::Destroy(*gamma_);
    Frames(1);
    ASSERT_TRUE(Press("gamma"));
    EXPECT_EQ(hierarchy()._pCurrObj(), nullptr);
    hierarchy().RefreshButtons();
    EXPECT_EQ(Captions(*menu_), (std::vector<std::string>{"...", "Alpha", "beta", "Debug Menu", "delta"}));
}

}  // namespace
}  // namespace velm::test
