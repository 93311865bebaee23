#pragma once
// A scroll view over a long list of equally sized rows (or columns) that keeps only the rows
// near the visible part alive: row objects come from a PrefabPool and are recycled as the list
// scrolls. An owner gives the element count and fills or clears a row when it is bound to or
// unbound from an element index. The scroll view, content and row pool are built when the scene
// does not provide them.
//
// Scrolling costs one division per frame plus re-binding the rows that enter or leave the window,
// whatever the element count. The pool must hold enough rows for the window
// (`_listElementUIPoolSize`); indices beyond what it can give stay without a row.
//
// Derived lists that override OnAwake, OnEnable or OnUpdate call the base version first.

#include <vector>

#include "framework/pools/PrefabPool.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace VelmEngine {

class ScrollingPooledListBase : public platform::Component {
    VELM_OBJECT(ScrollingPooledListBase, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[ScrollingPooledListBase] ";

    class IOwner {
      public:
        virtual ~IOwner() = default;
        virtual int _pElementCount() const = 0;
        virtual void InitialiseElementUI(platform::SceneObject& elementUI, int elementIdx) = 0;
        virtual void UninitialiseElementUI(platform::SceneObject& elementUI, int elementIdx) = 0;
    };

    struct ActiveElementUI {
        platform::Ref<platform::SceneObject> _go;
        int _idx = -1;
    };

    static constexpr platform::Vector2 VECTOR2_CENTRE{0.5f, 0.5f};
    static constexpr platform::Vector2 VECTOR2_BOTTOM_LEFT{0, 0};
    static constexpr platform::Vector2 VECTOR2_LEFT{0, 0.5f};
    static constexpr platform::Vector2 VECTOR2_TOP_LEFT{0, 1};
    static constexpr platform::Vector2 VECTOR2_TOP{0.5f, 1};
    static constexpr platform::Vector2 VECTOR2_TOP_RIGHT{1, 1};
    static const ActiveElementUI NULL_ACTIVE_ELEMENT_UI;

    // Configuration.
    // The owner: a component implementing IOwner, or a scene object one of whose components does.
    platform::Ref<platform::Object> _owner;
    platform::Ref<platform::SceneObject> _listElementUIPrefab;
    int _listElementUIPoolSize = 0;
    platform::RectOffset _listPadding;
    float _listElementSpacing = 0;
    int _listElementAllocPadding = 0;
    platform::Ref<platform::RectTransform> _scrollRectTrans;
    platform::Ref<platform::RectTransform> _contentTrans;
    platform::Ref<platform::ScrollRect> _scrollRect;
    platform::Ref<PrefabPool> _listElementUIPool;

    platform::ScrollRect* _pScrollRect() const { return _scrollRect.get(); }
    IOwner* _pOwner() const { return _ownerInt.get(); }
    const std::vector<ActiveElementUI>& _pActiveElementUIs() const { return _activeElementUIs; }
    float _pViewportSize() const { return _viewportSize; }
    float _pListElementSize() const { return _listElementSize; }
    int _pActiveElementFirst() const { return _activeElementFirst; }
    int _pActiveElementCountTarget() const { return _activeElementCountTarget; }

    // The owner's element count changed: content size, first index and rows follow.
    void OnElementCountChanged();

    void SetListElementSize(float newSize);
    void SetViewportSize(float newSize);
    void SetActiveFirst(int newActiveFirst);
    void SetActiveCountTarget(int newActiveCount);

    void OnAwake() override;
    void OnEnable() override;
    void OnUpdate() override;

  protected:
    // The rectangle axis the list scrolls along.
    virtual platform::RectTransform::Axis _pScrollAxis() const = 0;

    bool IsVertical() const { return _pScrollAxis() == platform::RectTransform::Axis::Vertical; }
    void CreatePool();

  private:
    void BuildStructure();
    void ResolveOwner();
    int ElementCount() const;
    float Along(const platform::Vector2& v) const { return IsVertical() ? v.y : v.x; }
    float Stride() const { return _listElementSize + _listElementSpacing; }

    void RefreshViewportSize();
    void RefreshContentSize();
    void RefreshActiveFirst();
    void RefreshActiveCountTarget();
    void RefreshElements();
    void PlaceElement(platform::SceneObject& row, int index) const;

    void ShowElementUI(platform::SceneObject& row);
    void HideElementUI(platform::SceneObject& row);

    platform::Ref<IOwner> _ownerInt;
    std::vector<ActiveElementUI> _activeElementUIs;
    bool _hasActiveList = false;
    float _viewportSize = 0;
    float _listElementSize = 0;
    int _activeElementFirst = 0;
    int _activeElementCountTarget = 0;
};

class VerticalScrollingPooledList : public ScrollingPooledListBase {
    VELM_OBJECT(VerticalScrollingPooledList, ScrollingPooledListBase)

  public:
    static constexpr const char* LOG_TAG = "[VerticalScrollingPooledList] ";

  protected:
    platform::RectTransform::Axis _pScrollAxis() const override {
        return platform::RectTransform::Axis::Vertical;
    }
};

class HorizontalScrollingPooledList : public ScrollingPooledListBase {
    VELM_OBJECT(HorizontalScrollingPooledList, ScrollingPooledListBase)

  public:
    static constexpr const char* LOG_TAG = "[HorizontalScrollingPooledList] ";

  protected:
    platform::RectTransform::Axis _pScrollAxis() const override {
        return platform::RectTransform::Axis::Horizontal;
    }
};

}  // namespace VelmEngine
