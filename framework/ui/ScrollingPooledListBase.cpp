/*
 * Turns scroll position, viewport size and element count into a window of indices and keeps pooled
 * rows bound to that window only. OnAwake resolves the owner and builds what the scene left out.
 * After that OnEnable and OnUpdate measure, and the Refresh methods pass their results to the Set
 * methods, which stop when nothing changed and otherwise lead to RefreshElements. Rows are bound
 * and released in RefreshElements alone, so it is the one place that has to keep _activeElementUIs
 * and the pool in step. The element count is not polled: the owner must report a change through
 * OnElementCountChanged.
 */
#include "framework/ui/ScrollingPooledListBase.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"

namespace VelmEngine {

using platform::RectTransform;
using platform::SceneObject;
using platform::Vector2;

// An index of -1 marks a slot as free; RefreshElements writes this value on release and tests only
// the index.
const ScrollingPooledListBase::ActiveElementUI ScrollingPooledListBase::NULL_ACTIVE_ELEMENT_UI{};

namespace {

SceneObject& MakeChild(const char* name, SceneObject& parent) {
    SceneObject& child = SceneObject::Create(name);
    child.transform().SetParent(&parent.transform(), false);
    child.transform().localPosition(platform::Vector3::zero);
    child.transform().localRotation(platform::Quaternion::identity);
    child.transform().localScale(platform::Vector3::one);
    return child;
}

}  // namespace

void ScrollingPooledListBase::OnAwake() {
    BuildStructure();
}

// Runs once, from OnAwake, so a later change of _owner has no effect. If neither form yields an
// IOwner the reference stays empty, ElementCount gives 0 and no rows are bound.
void ScrollingPooledListBase::ResolveOwner() {
    _ownerInt.Reset();
    platform::Object* owner = _owner.get();
    if (auto* object = dynamic_cast<SceneObject*>(owner)) {
        _ownerInt = platform::Ref<IOwner>(object->GetComponent<IOwner>());
    } else if (auto* direct = dynamic_cast<IOwner*>(owner)) {
        _ownerInt = platform::Ref<IOwner>(direct);
    }
}

// The order matters: the content is a child of the scroll area, and the pool puts its rows under
// the content. Parts already set by the scene are kept as they are, including their anchors and
// scroll directions.
void ScrollingPooledListBase::BuildStructure() {
    ResolveOwner();
    if (!_scrollRectTrans) {
        SceneObject& area = MakeChild("ScrollRect", sceneObject());
        auto& rect = area.AddComponent<RectTransform>();
        rect.pivot(VECTOR2_CENTRE);
        rect.anchorMin(VECTOR2_BOTTOM_LEFT);
        rect.anchorMax(VECTOR2_TOP_RIGHT);
        rect.offsetMin(Vector2::zero);
        rect.offsetMax(Vector2::zero);
        _scrollRectTrans = platform::Ref<RectTransform>(rect);
    }
    if (!_contentTrans) {
        SceneObject& content = MakeChild("Content", _scrollRectTrans->sceneObject());
        auto& rect = content.AddComponent<RectTransform>();
        // The content is pinned to the edge where the list starts, so its anchored position is
        // zero at the first row and its distance from there is the scroll offset
        // RefreshActiveFirst reads.
        if (IsVertical()) {
            rect.pivot(VECTOR2_TOP);
            rect.anchorMin(VECTOR2_TOP_LEFT);
            rect.anchorMax(VECTOR2_TOP_RIGHT);
        } else {
            rect.pivot(VECTOR2_LEFT);
            rect.anchorMin(VECTOR2_BOTTOM_LEFT);
            rect.anchorMax(VECTOR2_TOP_LEFT);
        }
        rect.offsetMin(Vector2::zero);
        rect.offsetMax(Vector2::zero);
        // Something to grab: the content can be dragged anywhere.
        content.AddComponent<platform::Image>().color(platform::Color(1, 1, 1, 0));
        _contentTrans = platform::Ref<RectTransform>(rect);
    }
    SceneObject& area = _scrollRectTrans->sceneObject();
    if (!_scrollRect) {
        auto& scroll = area.AddComponent<platform::ScrollRect>();
        scroll.horizontal(!IsVertical());
        scroll.vertical(IsVertical());
        _scrollRect = platform::Ref<platform::ScrollRect>(scroll);
    }
    _scrollRect->viewport(_scrollRectTrans.get());
    _scrollRect->content(_contentTrans.get());
    if (area.GetComponent<platform::RectMask2D>() == nullptr) area.AddComponent<platform::RectMask2D>();
    if (!_listElementUIPool) CreatePool();
    // A pool made by CreatePool is of the MANUAL type and waits for this call; one from the scene
    // may have been initialised already.
    if (PrefabPool* pool = _listElementUIPool.get(); pool != nullptr && !pool->_pIsInitialised())
        pool->Initialize();
    // The prefab's own extent along the scroll axis becomes the element size. Without a prefab
    // rectangle the size stays as it was, initially 0, and the content and window calculations do
    // nothing until SetListElementSize gives a positive one.
    if (SceneObject* prefab = _listElementUIPrefab.get()) {
        if (const auto* rect = prefab->GetComponent<RectTransform>())
            SetListElementSize(Along(rect->rect().size()));
    }
    _activeElementUIs.clear();
    // Set last: the size change above can already reach RefreshElements, which must not bind rows
    // before the build is complete.
    _hasActiveList = true;
}

void ScrollingPooledListBase::CreatePool() {
    if (!_contentTrans) {
        platform::Log::Error("Must create UI structure first", this);
        return;
    }
    SceneObject& holder = MakeChild("ElementPool", sceneObject());
    auto& pool = holder.AddComponent<PrefabPool>();
    pool._initType = EInitializeType::MANUAL;
    pool._prefabs = {PrefabPool::PrefabInfo{_listElementUIPrefab, _listElementUIPoolSize}};
    pool._instanceName = "Element";
    pool._instanceContainerOverride = platform::Ref<platform::Transform>(_contentTrans->transform());
    // Showing and hiding is left to the two handlers bound below, which treat rows with a canvas
    // differently. A pool supplied by the scene does not get these handlers here.
    pool._isEnableDefaultInstanceStateSetting = false;
    pool._isShuffleInstances = false;
    pool._isCreateOffline = false;
    pool._onInstantiateFailed = PrefabPool::EInstantiateFailedPolicy::FAIL;
    // The pool has a fixed size, so a window larger than _listElementUIPoolSize runs out of rows;
    // RefreshElements skips an index when it receives none.
    pool._isGrowOk = false;
    pool._onSetInstanceStateAllocated() +=
        PrefabPool::InstanceEvent::Handler::Bind(this, &ScrollingPooledListBase::ShowElementUI);
    pool._onSetInstanceStateFree() +=
        PrefabPool::InstanceEvent::Handler::Bind(this, &ScrollingPooledListBase::HideElementUI);
    _listElementUIPool = platform::Ref<PrefabPool>(pool);
}

void ScrollingPooledListBase::ShowElementUI(SceneObject& row) {
    if (auto* canvas = row.GetComponent<platform::Canvas>()) {
        canvas->enabled(true);
        // Pool copies start inactive; once shown, a canvas row stays active and only its canvas
        // is switched.
        if (!row.activeSelf()) row.SetActive(true);
    } else {
        row.SetActive(true);
    }
}

// The counterpart of ShowElementUI: a row with a canvas keeps its object active and only stops
// drawing.
void ScrollingPooledListBase::HideElementUI(SceneObject& row) {
    if (auto* canvas = row.GetComponent<platform::Canvas>())
        canvas->enabled(false);
    else
        row.SetActive(false);
}

// A missing owner or a negative count reads as an empty list, so callers need no check of their
// own.
int ScrollingPooledListBase::ElementCount() const {
    const IOwner* owner = _ownerInt.get();
    return owner != nullptr ? std::max(owner->_pElementCount(), 0) : 0;
}

// The setters do nothing for unchanged values, so the closing RefreshElements is what picks up a
// count that changed while the list was disabled but left the first index and target alone.
void ScrollingPooledListBase::OnEnable() {
    RefreshViewportSize();
    RefreshContentSize();
    RefreshActiveFirst();
    RefreshActiveCountTarget();
    RefreshElements();
}

// Both results are compared with the stored ones, so a list at rest rebinds nothing.
void ScrollingPooledListBase::OnUpdate() {
    RefreshViewportSize();
    RefreshActiveFirst();
}

// RefreshActiveFirst rebinds only if the first index moves. When a list grows from 3 to 5 elements
// with the first index still 0, the explicit RefreshElements adds the new rows. Rows that stay in
// the window are not initialised again.
void ScrollingPooledListBase::OnElementCountChanged() {
    RefreshContentSize();
    RefreshActiveFirst();
    RefreshElements();
}

void ScrollingPooledListBase::SetListElementSize(float newSize) {
    if (newSize == _listElementSize) return;
    _listElementSize = newSize;
    RefreshContentSize();
    RefreshActiveFirst();
    RefreshActiveCountTarget();
}

void ScrollingPooledListBase::SetViewportSize(float newSize) {
    if (newSize == _viewportSize) return;
    _viewportSize = newSize;
    RefreshActiveCountTarget();
}

void ScrollingPooledListBase::SetActiveFirst(int newActiveFirst) {
    const int count = ElementCount();
    // With 10 elements, -2 becomes 0 and 12 becomes 9; an empty list gives -1, which
    // RefreshElements takes as no window.
    newActiveFirst = count > 0 ? std::clamp(newActiveFirst, 0, count - 1) : -1;
    if (newActiveFirst == _activeElementFirst) return;
    _activeElementFirst = newActiveFirst;
    RefreshElements();
}

void ScrollingPooledListBase::SetActiveCountTarget(int newActiveCount) {
    if (newActiveCount == _activeElementCountTarget) return;
    _activeElementCountTarget = newActiveCount;
    RefreshElements();
}

void ScrollingPooledListBase::RefreshViewportSize() {
    const RectTransform* viewport = _scrollRectTrans.get();
    if (viewport == nullptr) return;
    SetViewportSize(Along(viewport->rect().size()));
}

void ScrollingPooledListBase::RefreshContentSize() {
    RectTransform* content = _contentTrans.get();
    if (content == nullptr || !_ownerInt || _listElementSize <= 0) return;
    const float startPadding = static_cast<float>(IsVertical() ? _listPadding.top : _listPadding.left);
    const float endPadding = static_cast<float>(IsVertical() ? _listPadding.bottom : _listPadding.right);
    // Each stride includes a spacing, but none follows the last row, so one is taken off. Five
    // rows of 40 with spacing 10 and paddings of 20 give 50 * 5 + 20 - 10 + 20 = 280.
    const float length =
        Stride() * static_cast<float>(ElementCount()) + startPadding - _listElementSpacing + endPadding;
    // No rows and a spacing wider than the paddings would give a negative length.
    content->SetSizeWithCurrentAnchors(_pScrollAxis(), std::max(length, 0.0f));
}

void ScrollingPooledListBase::RefreshActiveFirst() {
    const RectTransform* content = _contentTrans.get();
    // Without a positive stride there is no row to be at.
    if (content == nullptr || Stride() <= 0) return;
    const Vector2 position = content->anchoredPosition();
    // Scrolling forward moves vertical content up, towards positive y, but horizontal content
    // left, towards negative x, hence the sign.
    const float along = IsVertical() ? position.y : -position.x;
    const double rows = std::trunc(static_cast<double>(along) / static_cast<double>(Stride()));
    // Limiting the value while it is still a double keeps the cast defined and leaves room to
    // subtract the padding. An offset of 230 with stride 50 gives row 4; an allocation padding of
    // 2 then starts the window at 2.
    const double clamped =
        std::clamp(rows, static_cast<double>(INT_MIN / 2), static_cast<double>(INT_MAX / 2));
    SetActiveFirst(static_cast<int>(clamped) - _listElementAllocPadding);
}

void ScrollingPooledListBase::RefreshActiveCountTarget() {
    if (_listElementSize <= 0 || _viewportSize <= 0 || Stride() <= 0) return;
    const double visible = std::trunc(static_cast<double>(_viewportSize) / static_cast<double>(Stride()));
    // The padding counts twice, for rows before and after the visible ones. A viewport of 320 with
    // stride 50 and padding 1 gives 2 + 6 + 1 = 9.
    const double target =
        2.0 * _listElementAllocPadding + std::min(visible, static_cast<double>(INT_MAX / 4)) + 1;
    SetActiveCountTarget(static_cast<int>(std::clamp(target, 0.0, static_cast<double>(INT_MAX / 2))));
}

void ScrollingPooledListBase::RefreshElements() {
    IOwner* owner = _ownerInt.get();
    if (owner == nullptr || !_hasActiveList) return;
    const int count = ElementCount();
    const int first = _activeElementFirst;
    // An empty list (first index -1) wants no row at all.
    const bool any = count > 0 && first >= 0 && first < count && _activeElementCountTarget > 0;
    // The window is cut at the end of the list: first 3, target 5 and count 6 give min(5, 3) rows,
    // so last is 5.
    const int last = any ? first + std::min(_activeElementCountTarget, count - first) - 1 : -1;
    PrefabPool* pool = _listElementUIPool.get();

    int lowestKept = INT_MAX;
    int highestKept = INT_MIN;
    // Rows outside the window go back before any are requested, because the fixed-size pool may
    // need those same rows for the new indices.
    for (ActiveElementUI& slot : _activeElementUIs) {
        if (slot._idx < 0) continue;
        if (any && slot._idx >= first && slot._idx <= last) {
            lowestKept = std::min(lowestKept, slot._idx);
            highestKept = std::max(highestKept, slot._idx);
            continue;
        }
        // The copy keeps the row and index for the owner's callback after the slot has been freed.
        // The owner clears the row before the pool takes it back; a row that no longer exists is
        // just dropped.
        const ActiveElementUI released = slot;
        slot = NULL_ACTIVE_ELEMENT_UI;
        if (SceneObject* row = released._go.get()) {
            owner->UninitialiseElementUI(*row, released._idx);
            if (pool != nullptr) pool->ReturnToPool(row);
        }
    }
    if (any) {
        for (int index = first; index <= last; ++index) {
            // Kept rows are taken to form one unbroken run, so only indices below or above it need
            // a row. Moving from 2..6 to 4..8 keeps 4..6 and binds 7 and 8.
            if (index >= lowestKept && index <= highestKept) continue;
            SceneObject* row =
                pool != nullptr ? pool->AllocateFromPool(std::nullopt, std::nullopt, nullptr) : nullptr;
            if (row == nullptr) continue;
            PlaceElement(*row, index);
            owner->InitialiseElementUI(*row, index);
            const ActiveElementUI bound{platform::Ref<SceneObject>(row), index};
            const auto empty = std::find_if(_activeElementUIs.begin(), _activeElementUIs.end(),
                                            [](const ActiveElementUI& s) { return s._idx < 0; });
            if (empty != _activeElementUIs.end())
                *empty = bound;
            else
                _activeElementUIs.push_back(bound);
        }
    }
    // Slots that were not reused are removed from the back, so erasing one does not shift those
    // still to be checked.
    for (std::size_t i = _activeElementUIs.size(); i-- > 0;)
        if (_activeElementUIs[i]._idx < 0)
            _activeElementUIs.erase(_activeElementUIs.begin() + static_cast<std::ptrdiff_t>(i));
}

void ScrollingPooledListBase::PlaceElement(SceneObject& row, int index) const {
    auto* rect = row.GetComponent<RectTransform>();
    if (rect == nullptr) return;
    // Index 3 with stride 50 and a start padding of 20 lies 170 from the starting edge. Across the
    // scroll axis the row stretches between the paddings; the far one is negative because
    // offsetMax is measured from the upper right anchor.
    const float inset = Stride() * static_cast<float>(index);
    if (IsVertical()) {
        rect->anchorMin(VECTOR2_TOP_LEFT);
        rect->anchorMax(VECTOR2_TOP_RIGHT);
        rect->offsetMin(Vector2(static_cast<float>(_listPadding.left), rect->offsetMin().y));
        rect->offsetMax(Vector2(-static_cast<float>(_listPadding.right), rect->offsetMax().y));
        rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top,
                                            inset + static_cast<float>(_listPadding.top), _listElementSize);
    } else {
        rect->anchorMin(VECTOR2_BOTTOM_LEFT);
        rect->anchorMax(VECTOR2_TOP_LEFT);
        rect->offsetMin(Vector2(rect->offsetMin().x, static_cast<float>(_listPadding.bottom)));
        rect->offsetMax(Vector2(rect->offsetMax().x, -static_cast<float>(_listPadding.top)));
        rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left,
                                            inset + static_cast<float>(_listPadding.left), _listElementSize);
    }
}

// The element size is not among the fields, since it is measured from the prefab or set by
// SetListElementSize.
void ScrollingPooledListBase::Reflect(platform::TypeBuilder<ScrollingPooledListBase>& type) {
    type.Field("_owner", &ScrollingPooledListBase::_owner)
        .Field("_listElementUIPrefab", &ScrollingPooledListBase::_listElementUIPrefab)
        .Field("_listElementUIPoolSize", &ScrollingPooledListBase::_listElementUIPoolSize)
        .Field("_listPadding", &ScrollingPooledListBase::_listPadding)
        .Field("_listElementSpacing", &ScrollingPooledListBase::_listElementSpacing)
        .Field("_listElementAllocPadding", &ScrollingPooledListBase::_listElementAllocPadding)
        .Field("_scrollRectTrans", &ScrollingPooledListBase::_scrollRectTrans)
        .Field("_contentTrans", &ScrollingPooledListBase::_contentTrans)
        .Field("_scrollRect", &ScrollingPooledListBase::_scrollRect)
        .Field("_listElementUIPool", &ScrollingPooledListBase::_listElementUIPool);
}
VELM_DEFINE_TYPE(ScrollingPooledListBase, "VelmEngine.ScrollingPooledListBase")

void VerticalScrollingPooledList::Reflect(platform::TypeBuilder<VerticalScrollingPooledList>&) {}
VELM_DEFINE_TYPE(VerticalScrollingPooledList, "VelmEngine.VerticalScrollingPooledList")

void HorizontalScrollingPooledList::Reflect(platform::TypeBuilder<HorizontalScrollingPooledList>&) {}
VELM_DEFINE_TYPE(HorizontalScrollingPooledList, "VelmEngine.HorizontalScrollingPooledList")

}  // namespace VelmEngine
