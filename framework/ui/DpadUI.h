#pragma once
// Controller-style focus navigation over the screens on display: it keeps the shown screens and
// their focusable elements, holds one focused element (or none) and moves the focus to the best
// neighbour in a given direction. It reads no input: its owner turns input into directions and
// screen show/exit notifications. Screens may block the screens beneath them, or the lower
// element layers of their own (a pop-up); elements off the display are skipped unless their
// screen scrolls that way.
//
// It does not own screens or elements; it holds them from activation to deactivation only.

#include <optional>
#include <string>
#include <vector>

#include "framework/ui/HeldRef.h"
#include "platform/core/Event.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace VelmEngine {

class DpadUI {
  public:
    static constexpr float CLOSE_ANGLE_MAX_DEFAULT = 10.0f;
    static constexpr float ALLOW_ANGLE_MAX_DEFAULT = 60.0f;

    class IElement;

    class IScreen {
      public:
        virtual ~IScreen() = default;
        virtual int _pElementCount() const = 0;
        virtual IElement* GetElement(int i) const = 0;
        virtual IElement* _pInitialFocusElement() const = 0;
        virtual int _pDepth() const = 0;
        virtual bool _pIsBlocking() const = 0;
        virtual bool _pIsScrollingHorizontal() const = 0;
        virtual bool _pIsScrollingVertical() const = 0;
        // True when elements of this screen below `blockingElementDepth` are unreachable.
        virtual bool GetBlockingElementDepth(int& blockingElementDepth) const = 0;
        virtual void OnElementGainedFocus(IElement* element) = 0;
        virtual void OnElementLostFocus(IElement* element) = 0;
    };

    class IElement {
      public:
        virtual ~IElement() = default;
        virtual IScreen* _pScreen() const = 0;
        // In screen pixels.
        virtual platform::Rect _pRect() const = 0;
        virtual int _pDepth() const = 0;
        virtual bool _pIsVisible() const = 0;
        virtual void RefreshRect() = 0;
        virtual void OnGainedFocus() = 0;
        virtual void OnLostFocus() = 0;
    };

    // (oldFocusElement, newFocusElement); either may be none.
    using DOnFocusElementChanged = platform::Delegate<void(IElement*, IElement*)>;

    explicit DpadUI(std::string name);

    // Moves the focus one step towards `dir`.
    void ChangeFocus(const platform::Vector2& dir);

    void OnShowScreen(IScreen* screen);
    void OnShowScreenComplete(IScreen* screen);
    void OnExitScreen(IScreen* screen);
    void OnExitScreenComplete(IScreen* screen);
    // `newElements` none with `hasContentChanged` re-reads every element of the screen.
    void OnScreenLayoutChanged(IScreen* screen, bool hasContentChanged = false,
                               const std::vector<IElement*>* newElements = nullptr);

    std::string _pLogTag() const { return "[DpadUI:" + _instanceId + "] "; }
    int _pActiveScreenCount() const { return static_cast<int>(_activeScreens.size()); }
    IElement* _pFocusElement() const { return _focusElem.get(); }
    // Focuses `element` directly, without a targetability check.
    void _pFocusElement(IElement* element) { SetFocusElementInt(element); }
    platform::Event<IElement*, IElement*>& _pOnFocusElementChanged() { return _onFocusElementChanged; }

    std::optional<int> _pBlockingScreenDepth() const { return _blockingScreenDepth; }
    std::optional<int> _pBlockingElementDepth() const { return _blockingElementDepth; }

    bool IsElementTargetable(IElement* elem, const std::optional<platform::Rect>& rect = std::nullopt) const;
    IElement* GetBestLinkedElement(IElement* fromElem, platform::Vector2 inDir, float closeAngleMax,
                                   float allowAngleMax) const;
    // The gap from one rectangle to another: a unit direction and its length, or, when they
    // overlap or touch on both axes, length 0 and the unnormalised centre-to-centre vector.
    static void GetLinkVector(const platform::Rect& fromRect, const platform::Rect& toRect,
                              platform::Vector2& dir, float& dist);

  private:
    bool CheckScreen(const IScreen* screen, const char* call) const;
    void ActivateElement(IElement* element);
    void RemoveElementsOf(const IScreen* screen);
    void RefreshBlockingDepth();
    void EnsureValidFocusElement(IElement* initFocus);
    void SetFocusElementInt(IElement* newFocusElem);
    bool IsActive(const IElement* element) const;

    std::string _instanceId;
    std::vector<HeldRef<IScreen>> _activeScreens;
    std::vector<HeldRef<IElement>> _activeElements;
    HeldRef<IElement> _focusElem;
    std::optional<int> _blockingScreenDepth;
    std::optional<int> _blockingElementDepth;
    platform::Event<IElement*, IElement*> _onFocusElementChanged;
};

}  // namespace VelmEngine
