// "COMPONENT", the inspector, through the recording GUI: fields and list elements walked by
// the registered reflection, the value copies it holds while they show, references that read
// "null" once their object is gone, buttons of a destroyed object that do nothing, and the
// buttons an inspected object adds itself.

#include <gtest/gtest.h>

#include "framework/debug/VelmDebugMenu_SystemObject.h"
#include "platform/scene/World.h"
#include "tests/framework/debug/DebugMenuFixture.h"

namespace velm::test {
namespace {

// Walks the inspector through one component whose fields cover a number, a list, a string and a
// reference to another object. SetUp shows the component at depth 1; pressing a field or element
// button goes one level deeper and lengthens the path, and "<--" goes back one level. Values are
// kept as copies from the moment they are opened, while scene objects and components are followed
// weakly and read "null" after their destruction. Tests therefore change or destroy the originals
// between presses and compare the text again.
class Inspected : public platform::Component, public VelmDebugMenu_SystemObject::ITarget {
    VELM_OBJECT(Inspected, platform::Component)

  public:
    int _count = 3;
    std::vector<int> _values = {4, 5, 6};
    std::string _label = "ore";
    platform::Ref<platform::SceneObject> _other;
    int pressed = 0;

    // These buttons come after the ones for the fields. The lambda holds a plain this, so it may
    // run only while the component lives.
    void OnRefreshButtons(const std::function<void(std::shared_ptr<VelmDebugMenuButton>)>& addButton,
                          VelmDebugMenu& menu) override {
        addButton(std::make_shared<VelmDebugMenuButton>(menu, "Poke", [this] { ++pressed; }));
    }
};
// The order here is the order of the buttons. The counter pressed is not registered and so gets no
// button.
void Inspected::Reflect(platform::TypeBuilder<Inspected>& type) {
    type.Field("_count", &Inspected::_count)
        .Field("_values", &Inspected::_values)
        .Field("_label", &Inspected::_label)
        .Field("_other", &Inspected::_other);
}
VELM_DEFINE_TYPE(Inspected, "Velm.Tests.Inspected")

class ComponentInspectorTest : public DebugMenuFixture {
  protected:
    using InspectedType = VelmDebugMenu_SystemObject::InspectedType;

    void SetUp() override {
        DebugMenuFixture::SetUp();
        manager_ = &CreateManager();
        other_ = &platform::SceneObject::Create("Other");
        component_ = &platform::SceneObject::Create("Rock").AddComponent<Inspected>();
        component_->_other = other_;
        inspector_ = std::make_shared<VelmDebugMenu_SystemObject>();
        // The value is passed as a base class pointer; the separate type argument is what makes
        // the title say "Inspected" and the fields appear.
        inspector_->SetTarget("Rock/Inspected", InspectedType::Of(component_->GetType()),
                              platform::Value(static_cast<platform::Component*>(component_)));
        manager_->NavigateTo(inspector_);
        Pass();
    }
    // The title is the first label recorded in a pass, ahead of the buttons, so after a press that
    // changes the target another Pass is needed before reading it.
    std::string Title() { return gui().Texts(Kind::Label).front(); }
    // Refreshes first, because the stored text would otherwise be that of the last refresh and
    // miss a later change or destruction.
    std::string Text() {
        inspector_->RefreshText();
        return inspector_->_debugText();
    }

    VelmDebugMenuManager* manager_ = nullptr;
    platform::SceneObject* other_ = nullptr;
    Inspected* component_ = nullptr;
    std::shared_ptr<VelmDebugMenu_SystemObject> inspector_;
};

TEST_F(ComponentInspectorTest, FieldsOfTheComponentAndItsOwnButtons) {
    EXPECT_EQ(Title(), "Rock/Inspected (Inspected)");
    EXPECT_EQ(Captions(*inspector_), (std::vector<std::string>{"...", "Refresh Info", "_count", "_values",
                                                               "_label", "_other", "Poke"}));
    // The text carries the full registered type name, the title only its last part.
    EXPECT_EQ(Text(), "Rock (Velm.Tests.Inspected)");
    ASSERT_TRUE(Press("Poke"));
    EXPECT_EQ(component_->pressed, 1);
}

TEST_F(ComponentInspectorTest, AListShowsOneButtonPerElementAndAnIntOnlyItsValue) {
    ASSERT_TRUE(Press("_values"));
    Pass();
    // A field adds ".name" to the path and a list element adds "[index]".
    EXPECT_EQ(Title(), "Rock/Inspected._values (List<int>)");
    EXPECT_EQ(Captions(*inspector_), (std::vector<std::string>{"...", "Refresh Info", "<--", "Element 0",
                                                               "Element 1", "Element 2"}));
    ASSERT_TRUE(Press("Element 1"));
    Pass();
    EXPECT_EQ(Title(), "Rock/Inspected._values[1] (int)");
    // An int has neither fields nor elements, which leaves no buttons besides the fixed ones.
    EXPECT_EQ(Captions(*inspector_), (std::vector<std::string>{"...", "Refresh Info", "<--"}));
    EXPECT_EQ(Text(), "5");
    // From the element back to the list, then from the list to the component.
    ASSERT_TRUE(Press("<--"));
    ASSERT_TRUE(Press("<--"));
    EXPECT_EQ(inspector_->_pCurrentPath(), "Rock/Inspected");
    // Seven are "...", "Refresh Info", the four fields and "Poke".
    EXPECT_EQ(Captions(*inspector_).size(), 7u);  // no "<--" on the first level
}

TEST_F(ComponentInspectorTest, TheValueCopiesShownAreHeldWhileTheyShow) {
    ASSERT_TRUE(Press("_count"));
    EXPECT_EQ(Text(), "3");
    component_->_count = 9;  // a copy: the view shows the value it was given
    EXPECT_EQ(Text(), "3");
    ASSERT_TRUE(Press("<--"));
    ASSERT_TRUE(Press("_values"));

    // Destroying the owner drops nothing the inspector holds: the list copy still opens.
    platform::Destroy(component_->sceneObject());
    // The frame lets the destruction be carried out before the text is read.
    Frames(1);
    EXPECT_EQ(Text(), "List<int>");
    ASSERT_TRUE(Press("Element 2"));
    // Index 2 of the copied list {4, 5, 6}, although its owner is gone.
    EXPECT_EQ(Text(), "6");
    ASSERT_TRUE(Press("<--"));
    ASSERT_TRUE(Press("<--"));
    EXPECT_EQ(Text(), "null");  // the component itself was held by weak reference
}

TEST_F(ComponentInspectorTest, AReferenceReadsNullOnceItsObjectIsGone) {
    ASSERT_TRUE(Press("_other"));
    Pass();
    EXPECT_EQ(Title(), "Rock/Inspected._other (SceneObject)");
    EXPECT_EQ(Text(), "Other");
    platform::Destroy(*other_);
    Frames(1);
    EXPECT_EQ(Text(), "null");
    EXPECT_TRUE(inspector_->_pCurrentTarget().IsNone());
}

TEST_F(ComponentInspectorTest, ButtonsOfAnObjectDestroyedMeanwhileDoNothing) {
    platform::Destroy(component_->sceneObject());
    Frames(1);
    // The buttons are still listed, since nothing has rebuilt them, so each press finds its
    // caption; the depth staying at 1 shows that no level was opened.
    for (const char* field : {"_count", "_values", "_label", "_other"}) {
        ASSERT_TRUE(Press(field)) << field;
        EXPECT_EQ(inspector_->_pDepth_(), 1u) << field;
    }
    EXPECT_EQ(Text(), "null");
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(ComponentInspectorTest, TheSamePathTwiceMakesOneEntryAndResetEmptiesTheView) {
    inspector_->SetTarget("Rock/Inspected", InspectedType::Of(component_->GetType()),
                          platform::Value(static_cast<platform::Component*>(component_)));
    // The path equals that of the entry on top, so no second entry is pushed for "<--" to step
    // through.
    EXPECT_EQ(inspector_->_pDepth_(), 1u);
    inspector_->Reset();
    Pass();
    EXPECT_EQ(inspector_->_pCurrentPath(), "");
    EXPECT_EQ(inspector_->_pCurrentType(), nullptr);
    EXPECT_EQ(inspector_->_debugMenuName(), "");
    // The field buttons and "Poke" go with the target; the two fixed buttons stay.
    EXPECT_EQ(Captions(*inspector_), (std::vector<std::string>{"...", "Refresh Info"}));
    EXPECT_EQ(Text(), "null");
    inspector_->SetTargetPrevious();  // nothing to go back to
    // Going back from an empty view leaves the depth at 0.
    EXPECT_EQ(inspector_->_pDepth_(), 0u);
}

}  // namespace
}  // namespace velm::test
