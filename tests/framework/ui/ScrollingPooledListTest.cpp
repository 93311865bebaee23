/*
 * Drives a scrolling list that binds pooled rows only for the elements near its viewport, and
 * checks which indices are bound, where the rows sit and how long the content is. MakeList builds
 * canvas, owner, row prefab and list from a ListSetup; the list then asks ListOwner for its count
 * and reports each bind and unbind, which the owner writes to a journal. Tests move the content
 * with ScrollTo and run a frame before reading the window, whereas a changed count is announced
 * through OnElementCountChanged and read back at once.
 */
#include "framework/ui/ScrollingPooledListBase.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask2D.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using platform::RectTransform;
using platform::SceneObject;
using platform::Vector2;
using VelmEngine::ScrollingPooledListBase;

// Journals every bind and unbind of a row.
class ListOwner : public platform::Component, public ScrollingPooledListBase::IOwner {
    VELM_OBJECT(ListOwner, platform::Component)

  public:
    // Writing this alone tells the list nothing; tests follow a change with OnElementCountChanged.
    int count = 0;
    // Entries keep call order, as in "-0;+7;" for element 0 leaving before 7 enters. Tests clear
    // it just before the step they examine, so the initial binds do not mix in.
    std::string journal;
    int _pElementCount() const override { return count; }
    void InitialiseElementUI(SceneObject&, int idx) override { journal += "+" + std::to_string(idx) + ";"; }
    void UninitialiseElementUI(SceneObject&, int idx) override { journal += "-" + std::to_string(idx) + ";"; }
};
void ListOwner::Reflect(platform::TypeBuilder<ListOwner>&) {}
VELM_DEFINE_TYPE(ListOwner, "Velm.Test.ListOwner")

struct ListSetup {
    // The defaults give a stride of 110 (row 100 plus spacing 10) and a window of seven rows, and
    // the expected numbers in the tests are worked out from them. Changing a default means
    // recalculating those.
    bool vertical = true;
    int elements = 100;
    // Row length along the scroll axis, as is the viewport below; the size across is fixed at 300
    // in MakeList.
    float rowSize = 100;
    float spacing = 10;
    float viewport = 450;
    // Extra rows kept bound beyond each end of the viewport, so 1 adds two rows to the window.
    int allocPadding = 1;
    // More than the seven rows of the default window, so the pool runs out only in the test that
    // lowers it.
    int poolSize = 10;
    platform::RectOffset padding;
    bool rowHasCanvas = false;
};

class ScrollingPooledListTest : public WorldFixture {
  protected:
    // Meant to be called once per test: a second call would destroy the first list's prefab and
    // point owner_ at the new owner.
    ScrollingPooledListBase& MakeList(const ListSetup& setup) {
        SceneObject& canvas = SceneObject::Create("Canvas");
        canvas.AddComponent<platform::Canvas>();
        owner_ = &SceneObject::Create("Owner").AddComponent<ListOwner>();
        owner_->count = setup.elements;

        prefab_ = SceneObject::CreateDetached("Row");
        prefab_->AddComponent<RectTransform>().sizeDelta(setup.vertical ? Vector2(300, setup.rowSize)
                                                                        : Vector2(setup.rowSize, 300));
        if (setup.rowHasCanvas) prefab_->AddComponent<platform::Canvas>();

        SceneObject& object = SceneObject::Create("List");
        // The object stays inactive while its fields are filled in, because the list builds its
        // content and pool when it wakes. Activating it earlier would build them from unset
        // fields.
        object.SetActive(false);
        object.transform().SetParent(&canvas.transform(), false);
        object.AddComponent<RectTransform>().sizeDelta(setup.vertical ? Vector2(300, setup.viewport)
                                                                      : Vector2(setup.viewport, 300));
        ScrollingPooledListBase* list = nullptr;
        if (setup.vertical)
            list = &object.AddComponent<VelmEngine::VerticalScrollingPooledList>();
        else
            list = &object.AddComponent<VelmEngine::HorizontalScrollingPooledList>();
        // The list is handed the owner's scene object rather than the component, and reaches the
        // IOwner interface from there.
        list->_owner = platform::Ref<platform::Object>(owner_->sceneObject());
        list->_listElementUIPrefab = platform::Ref<SceneObject>(prefab_.get());
        list->_listElementUIPoolSize = setup.poolSize;
        list->_listElementSpacing = setup.spacing;
        list->_listElementAllocPadding = setup.allocPadding;
        list->_listPadding = setup.padding;
        object.SetActive(true);
        return *list;
    }
    static std::vector<int> Bound(const ScrollingPooledListBase& list) {
        std::vector<int> indices;
        for (const auto& slot : list._pActiveElementUIs())
            indices.push_back(slot._idx);
        // Sorted so that comparisons do not depend on which slot holds which index. Duplicates are
        // kept, so an index bound twice would show up as a mismatch.
        std::sort(indices.begin(), indices.end());
        return indices;
    }
    // Both ends are included: Range(0, 6) has seven entries, and a last below first gives an empty
    // list.
    static std::vector<int> Range(int first, int last) {
        std::vector<int> indices;
        for (int i = first; i <= last; ++i)
            indices.push_back(i);
        return indices;
    }
    static void ScrollTo(ScrollingPooledListBase& list, float along) {
        RectTransform& content = *list._contentTrans;
        const Vector2 position = content.anchoredPosition();
        // The axis is read from the content's pivot, which sits at the top edge in a vertical
        // list. A vertical list scrolls forward as its content moves up (positive y), a horizontal
        // one as it moves left (negative x), hence the sign change.
        const bool vertical = content.pivot().y == 1.0f;
        content.anchoredPosition(vertical ? Vector2(position.x, along) : Vector2(-along, position.y));
    }
    // Rows of the content that are shown.
    static int LiveRows(const ScrollingPooledListBase& list) {
        int live = 0;
        for (const auto& child : list._contentTrans->sceneObject().children())
            if (child->activeSelf()) ++live;
        return live;
    }

    ListOwner* owner_ = nullptr;
    std::unique_ptr<SceneObject> prefab_;
};

TEST_F(ScrollingPooledListTest, BuildsItsScrollViewContentAndPool) {
    ScrollingPooledListBase& list = MakeList({});
    ASSERT_TRUE(list._scrollRectTrans);
    EXPECT_EQ(list._scrollRectTrans->sceneObject().name(), "ScrollRect");
    EXPECT_EQ(list._contentTrans->sceneObject().name(), "Content");
    // The scroll rect's object has three roles: parent of the content, viewport of the ScrollRect
    // and carrier of the mask that clips the rows.
    EXPECT_EQ(list._contentTrans->sceneObject().parent(), &list._scrollRectTrans->sceneObject());
    platform::ScrollRect* scroll = list._pScrollRect();
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->vertical());
    EXPECT_FALSE(scroll->horizontal());
    EXPECT_EQ(scroll->content(), list._contentTrans.get());
    EXPECT_EQ(scroll->viewport(), list._scrollRectTrans.get());
    EXPECT_NE(list._scrollRectTrans->sceneObject().GetComponent<platform::RectMask2D>(), nullptr);
    ASSERT_TRUE(list._listElementUIPool);
    EXPECT_EQ(list._listElementUIPool->sceneObject().name(), "ElementPool");
    // The pool is filled to its full size up front, although the default window needs only seven
    // rows.
    EXPECT_EQ(list._listElementUIPool->_pNumInstances(), 10);
    EXPECT_EQ(list._listElementUIPool->_instances.front()->name(), "Element");
    EXPECT_FLOAT_EQ(list._pListElementSize(), 100);
    EXPECT_FLOAT_EQ(list._pViewportSize(), 450);
    EXPECT_TRUE(log_.messages().empty());
}

TEST_F(ScrollingPooledListTest, WindowFollowsTheScrollPosition) {
    // Rows 100 + 10 in a 450 viewport with one row of padding each way: 2 + 4 + 1 = 7 rows.
    ScrollingPooledListBase& list = MakeList({});
    EXPECT_EQ(list._pActiveElementCountTarget(), 7);
    EXPECT_EQ(list._pActiveElementFirst(), 0);
    EXPECT_EQ(Bound(list), Range(0, 6));
    EXPECT_EQ(LiveRows(list), 7);
    // Content length: 110 × 100 − 10.
    EXPECT_FLOAT_EQ(list._contentTrans->rect().height, 10990);

    owner_->journal.clear();
    ScrollTo(list, 220);  // 220 / 110 = 2, minus the padding row
    Frames(1);
    EXPECT_EQ(list._pActiveElementFirst(), 1);
    EXPECT_EQ(owner_->journal, "-0;+7;");  // one leaves, one enters, the rest stay bound
    EXPECT_EQ(Bound(list), Range(1, 7));

    owner_->journal.clear();
    // Jumps further than a whole window, so no row can stay bound: 5500 / 110 = 50, minus the
    // padding row, makes 49 the first index.
    ScrollTo(list, 110 * 50);
    Frames(1);
    EXPECT_EQ(Bound(list), Range(49, 55));
    EXPECT_EQ(LiveRows(list), 7);
    ScrollTo(list, 1e9f);  // far past the end: clamped to the last element
    Frames(1);
    // The clamp applies to the first index, not to the window as a whole. The window would run
    // from 99 to 105, but 100 and up do not exist, so a single row stays bound.
    EXPECT_EQ(list._pActiveElementFirst(), 99);
    EXPECT_EQ(Bound(list), std::vector<int>{99});
}

TEST_F(ScrollingPooledListTest, RowsArePlacedFromTheStartEdgeWithPadding) {
    ListSetup setup;
    // The order is left, right, top, bottom: 7 and 9 inset the row across the list, while 5 and 3
    // lengthen the content at its two ends.
    setup.padding = platform::RectOffset{7, 9, 5, 3};
    ScrollingPooledListBase& list = MakeList(setup);
    const ScrollingPooledListBase::ActiveElementUI* second = nullptr;
    for (const auto& slot : list._pActiveElementUIs())
        if (slot._idx == 2) second = &slot;
    ASSERT_NE(second, nullptr);
    const auto* rect = second->_go->GetComponent<RectTransform>();
    // From the top: 110 × 2 + 5, then half the row to the pivot.
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -(220 + 5 + 50));
    EXPECT_FLOAT_EQ(rect->offsetMin().x, 7);
    EXPECT_FLOAT_EQ(rect->offsetMax().x, -9);
    EXPECT_FLOAT_EQ(rect->rect().height, 100);
    // Every row counts a full stride, so the spacing after the last one is taken off again: 11000
    // + 5 − 10 + 3 = 10998.
    EXPECT_FLOAT_EQ(list._contentTrans->rect().height, 110 * 100 + 5 - 10 + 3);
}

TEST_F(ScrollingPooledListTest, ShortAndEmptyLists) {
    ListSetup setup;
    setup.elements = 3;
    ScrollingPooledListBase& list = MakeList(setup);
    // The window has room for seven rows, but binding stops at the owner's count.
    EXPECT_EQ(owner_->journal, "+0;+1;+2;");

    owner_->count = 0;
    owner_->journal.clear();
    list.OnElementCountChanged();
    EXPECT_EQ(list._pActiveElementFirst(), -1);
    EXPECT_EQ(owner_->journal, "-0;-1;-2;");  // and no row bound to -1
    EXPECT_TRUE(Bound(list).empty());
    EXPECT_FLOAT_EQ(list._contentTrans->rect().height, 0);  // 0 + 0 − 10, clamped
    // Further frames run with a first index of -1 and must not bind anything.
    Frames(2);
    EXPECT_TRUE(Bound(list).empty());
}

TEST_F(ScrollingPooledListTest, ShrinkingUnbindsRowsBeyondTheNewEnd) {
    ScrollingPooledListBase& list = MakeList({});
    owner_->count = 4;
    owner_->journal.clear();
    list.OnElementCountChanged();
    // Rows 0 to 3 stay bound untouched: the journal has neither an unbind nor a fresh bind for
    // them. The content shrinks to 110 × 4 − 10 = 430.
    EXPECT_EQ(owner_->journal, "-4;-5;-6;");
    EXPECT_EQ(Bound(list), Range(0, 3));
    EXPECT_FLOAT_EQ(list._contentTrans->rect().height, 430);
}

TEST_F(ScrollingPooledListTest, HundredThousandRowsKeepOnlyTheWindowAlive) {
    ListSetup setup;
    setup.elements = 100000;
    ScrollingPooledListBase& list = MakeList(setup);
    // The last offset begins at index 99989, so its window ends at 99995 and is still a full seven
    // rows.
    for (float along : {0.0f, 5000.0f, 1234567.0f, 110.0f * 99990})
        for (int frame = 0; frame < 3; ++frame) {
            // Steps of 37 are shorter than a stride, so some frames keep the window and others
            // shift it by one: 5000 and 5037 both lie in row 45, 5074 in row 46.
            ScrollTo(list, along + static_cast<float>(frame) * 37);
            Frames(1);
            EXPECT_EQ(Bound(list).size(), 7u);
            EXPECT_EQ(LiveRows(list), 7);
        }
    EXPECT_EQ(list._listElementUIPool->_pNumInstances(), 10);
}

TEST_F(ScrollingPooledListTest, ExhaustedPoolLeavesIndicesWithoutRows) {
    ListSetup setup;
    setup.poolSize = 4;
    ScrollingPooledListBase& list = MakeList(setup);
    // The window asks for indices 0 to 6, but only four rows exist, so 4 to 6 go without one and
    // no error is logged.
    EXPECT_EQ(Bound(list), Range(0, 3));
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(ScrollingPooledListTest, NonPositiveStrideLeavesTheFirstIndexAlone) {
    ListSetup setup;
    setup.spacing = -100;  // row 100 + spacing −100: no stride
    ScrollingPooledListBase& list = MakeList(setup);
    // Compared with itself after scrolling, because a stride of zero cannot turn an offset into an
    // index.
    const int first = list._pActiveElementFirst();
    ScrollTo(list, 500);
    Frames(1);
    EXPECT_EQ(list._pActiveElementFirst(), first);
    EXPECT_TRUE(Bound(list).empty());
}

TEST_F(ScrollingPooledListTest, HorizontalListScrollsAlongX) {
    ListSetup setup;
    setup.vertical = false;
    ScrollingPooledListBase& list = MakeList(setup);
    EXPECT_TRUE(list._pScrollRect()->horizontal());
    EXPECT_FALSE(list._pScrollRect()->vertical());
    EXPECT_EQ(Bound(list), Range(0, 6));
    EXPECT_FLOAT_EQ(list._contentTrans->rect().width, 10990);
    ScrollTo(list, 220);  // content moved left by 220
    Frames(1);
    EXPECT_EQ(Bound(list), Range(1, 7));
}

TEST_F(ScrollingPooledListTest, RowsWithTheirOwnCanvasAreHiddenThroughIt) {
    ListSetup setup;
    setup.rowHasCanvas = true;
    setup.elements = 2;
    ScrollingPooledListBase& list = MakeList(setup);
    // A row counts as shown only if it is active and its canvas is enabled, since such a row can
    // be hidden while its object stays active. The canvas pointer is used unchecked, which relies
    // on rowHasCanvas having put one on the prefab.
    const auto countShown = [&] {
        int shown = 0;
        for (const auto& row : list._listElementUIPool->_instances)
            if (row->activeSelf() && row->GetComponent<platform::Canvas>()->enabled()) ++shown;
        return shown;
    };
    EXPECT_EQ(countShown(), 2);
    owner_->count = 0;
    list.OnElementCountChanged();
    EXPECT_EQ(countShown(), 0);
    // Covers the whole pool of ten, so the eight rows that were never bound must have their canvas
    // disabled too.
    for (const auto& slot : list._listElementUIPool->_instances)
        EXPECT_FALSE(slot->GetComponent<platform::Canvas>()->enabled());
}

// Asks for its pool before it has woken, so before its content exists.
class EarlyPoolList : public VelmEngine::VerticalScrollingPooledList {
  public:
    void MakePoolNow() { CreatePool(); }
};

TEST_F(ScrollingPooledListTest, PoolBeforeTheStructureIsAnError) {
    SceneObject& object = SceneObject::Create("Early");
    // The object is never activated, so CreatePool finds no content to work with; it logs one
    // error and leaves the pool unset.
    object.SetActive(false);
    auto& list = object.AddComponent<EarlyPoolList>();
    list.MakePoolNow();
    EXPECT_EQ(log_.Errors(), std::vector<std::string>{"Must create UI structure first"});
    EXPECT_FALSE(list._listElementUIPool);
}

}  // namespace
}  // namespace velm::test
