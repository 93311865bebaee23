/*
 * Keeps lists of shown screens and active elements, and derives from them which depths are blocked
 * and which element has the focus. A screen joins the list when its show begins, and its elements
 * join when the show completes; on exit the elements leave first and the screen last. Each of
 * these notifications ends by checking the focus again, after the blocking depths have been
 * recomputed if the screens changed. Direction input goes through ChangeFocus, which scores the
 * active elements by angle and distance. Focus changes pass through SetFocusElementInt, which
 * sends the notifications.
 */
#include "framework/ui/DpadUI.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Log.h"
#include "platform/device/Screen.h"

namespace VelmEngine {

namespace {
// These are the header's default angles, 10 and 60 degrees, in radians; a change to one set needs
// the same change in the other.
constexpr float kCloseAngleRadians = 0.17453292f;
constexpr float kAllowAngleRadians = 1.0471976f;
}  // namespace

DpadUI::DpadUI(std::string name) : _instanceId(std::move(name)) {}

bool DpadUI::CheckScreen(const IScreen* screen, const char* call) const {
    if (screen != nullptr) return true;
    platform::Log::Error(_pLogTag() + call + ": null screen");
    return false;
}

// Compares stored addresses without asking whether the held element is still alive.
bool DpadUI::IsActive(const IElement* element) const {
    return std::any_of(_activeElements.begin(), _activeElements.end(),
                       [&](const HeldRef<IElement>& e) { return e.raw() == element; });
}

void DpadUI::ActivateElement(IElement* element) {
    if (element == nullptr) return;
    // An element that is already active keeps its place in the list, which matters because list
    // order decides the fallback focus and ties. Its rectangle is refreshed either way.
    if (!IsActive(element)) _activeElements.emplace_back(element);
    element->RefreshRect();
}

void DpadUI::RemoveElementsOf(const IScreen* screen) {
    std::erase_if(_activeElements, [&](const HeldRef<IElement>& e) {
        IElement* element = e.get();
        // A dead element goes too: nothing may reach it any more.
        return element == nullptr || element->_pScreen() == screen;
    });
}

void DpadUI::OnShowScreen(IScreen* screen) {
    if (!CheckScreen(screen, "OnShowScreen")) return;
    const bool present = std::any_of(_activeScreens.begin(), _activeScreens.end(),
                                     [&](const HeldRef<IScreen>& s) { return s.raw() == screen; });
    if (!present) _activeScreens.emplace_back(screen);
    // The new screen can block lower ones from this moment, before its own elements are active, so
    // the focus may be none until the show completes.
    RefreshBlockingDepth();
    EnsureValidFocusElement(nullptr);
}

void DpadUI::OnShowScreenComplete(IScreen* screen) {
    if (!CheckScreen(screen, "OnShowScreenComplete")) return;
    const int count = screen->_pElementCount();
    for (int i = 0; i < count; ++i)
        ActivateElement(screen->GetElement(i));
    // The screen's initial element is only a proposal: a focus that is still valid, for example on
    // a lower screen that is not blocked, stays where it is.
    EnsureValidFocusElement(screen->_pInitialFocusElement());
}

void DpadUI::OnExitScreen(IScreen* screen) {
    if (!CheckScreen(screen, "OnExitScreen")) return;
    // Only the elements go here. The screen stays listed and, if it blocks, goes on blocking those
    // beneath it until OnExitScreenComplete.
    RemoveElementsOf(screen);
    EnsureValidFocusElement(nullptr);
}

void DpadUI::OnExitScreenComplete(IScreen* screen) {
    if (!CheckScreen(screen, "OnExitScreenComplete")) return;
    std::erase_if(_activeScreens, [&](const HeldRef<IScreen>& s) { return s.raw() == screen; });
    RefreshBlockingDepth();
    EnsureValidFocusElement(nullptr);
}

void DpadUI::OnScreenLayoutChanged(IScreen* screen, bool hasContentChanged,
                                   const std::vector<IElement*>* newElements) {
    if (!CheckScreen(screen, "OnScreenLayoutChanged")) return;
    if (hasContentChanged) {
        // A given list only adds elements. Without one, the screen's elements are removed and read
        // again, so those it no longer reports drop out.
        if (newElements != nullptr) {
            for (IElement* element : *newElements)
                ActivateElement(element);
        } else {
            RemoveElementsOf(screen);
            const int count = screen->_pElementCount();
            for (int i = 0; i < count; ++i)
                ActivateElement(screen->GetElement(i));
        }
    }
    // Runs even when the content is unchanged, since a layout change can move elements; it must
    // come before the focus check, which reads their rectangles.
    const int count = screen->_pElementCount();
    for (int i = 0; i < count; ++i)
        if (IElement* element = screen->GetElement(i)) element->RefreshRect();
    RefreshBlockingDepth();
    EnsureValidFocusElement(nullptr);
}

// Finds the highest blocking level among the shown screens, as a screen depth and, where a pop-up
// layer blocks, an element depth within that screen depth. For example, a blocking screen at depth
// 2 and a layer 7 on a screen at depth 3 give 3 and 7, whatever their order in the list.
void DpadUI::RefreshBlockingDepth() {
    _blockingScreenDepth.reset();
    _blockingElementDepth.reset();
    for (const HeldRef<IScreen>& held : _activeScreens) {
        const IScreen* screen = held.get();
        if (screen == nullptr) {
            platform::Log::Error(_pLogTag() + "Expected screen to have IScreen");
            continue;
        }
        const int depth = screen->_pDepth();
        if (screen->_pIsBlocking()) {
            if (!_blockingScreenDepth || depth > *_blockingScreenDepth) {
                _blockingScreenDepth = depth;
                // An element depth found on a lower screen has no meaning at the new depth.
                _blockingElementDepth.reset();
            }
            continue;
        }
        if (_blockingScreenDepth && depth < *_blockingScreenDepth) continue;
        int elementDepth = 0;
        if (!screen->GetBlockingElementDepth(elementDepth)) continue;
        // A higher screen wins whatever its layer number; at equal screen depth the higher layer
        // wins.
        if (!_blockingScreenDepth || depth > *_blockingScreenDepth || !_blockingElementDepth ||
            elementDepth > *_blockingElementDepth) {
            _blockingScreenDepth = depth;
            _blockingElementDepth = elementDepth;
        }
    }
}

bool DpadUI::IsElementTargetable(IElement* elem, const std::optional<platform::Rect>& rect) const {
    if (elem == nullptr || !elem->_pIsVisible()) return false;
    const IScreen* screen = elem->_pScreen();
    // An element without a screen has no screen depth to compare, so blocking does not apply to
    // it.
    if (screen != nullptr && _blockingScreenDepth) {
        const int screenDepth = screen->_pDepth();
        if (screenDepth < *_blockingScreenDepth) return false;
        if (_blockingElementDepth && screenDepth == *_blockingScreenDepth &&
            elem->_pDepth() < *_blockingElementDepth)
            return false;
    }
    // A caller may test a rectangle other than the element's current one.
    const platform::Rect r = rect ? *rect : elem->_pRect();
    const auto width = static_cast<float>(platform::Screen::width());
    const auto height = static_cast<float>(platform::Screen::height());
    // Touching the edge still counts as on the display: an xMax of 0 passes, -1 does not.
    const bool offHorizontally = r.xMax() < 0 || r.xMin() > width;
    const bool offVertically = r.yMax() < 0 || r.yMin() > height;
    if (!offHorizontally && !offVertically) return true;
    // Off the display, only a scrolling screen can bring it in; without a screen nothing can.
    if (screen == nullptr) return false;
    // Each axis is judged separately, so an element off both ways needs a screen that scrolls both
    // ways.
    if (offHorizontally && !screen->_pIsScrollingHorizontal()) return false;
    if (offVertically && !screen->_pIsScrollingVertical()) return false;
    return true;
}

// Tries in order the current focus, the proposed element and the first targetable element in
// activation order. If none qualifies the focus becomes none.
void DpadUI::EnsureValidFocusElement(IElement* initFocus) {
    IElement* focus = _focusElem.get();
    if (focus != nullptr && IsActive(focus) && IsElementTargetable(focus)) return;
    if (initFocus != nullptr && IsActive(initFocus) && IsElementTargetable(initFocus)) {
        SetFocusElementInt(initFocus);
        return;
    }
    IElement* first = nullptr;
    for (const HeldRef<IElement>& held : _activeElements) {
        IElement* element = held.get();
        if (element != nullptr && IsElementTargetable(element)) {
            first = element;
            break;
        }
    }
    SetFocusElementInt(first);
}

void DpadUI::SetFocusElementInt(IElement* newFocusElem) {
    // A focus that died counts as none.
    IElement* old = _focusElem.get();
    if (old == newFocusElem) {
        // The old focus may have died rather than been empty; this lets go of the dead reference
        // without raising an event.
        if (old == nullptr) _focusElem = HeldRef<IElement>();
        return;
    }
    // Stored before any callback runs, so code called from the notifications already reads the new
    // focus. The old element and its screen are told first, then the new pair, and the general
    // event comes last.
    _focusElem = HeldRef<IElement>(newFocusElem);
    if (old != nullptr) {
        old->OnLostFocus();
        if (IScreen* screen = old->_pScreen()) screen->OnElementLostFocus(old);
    }
    if (newFocusElem != nullptr) {
        newFocusElem->OnGainedFocus();
        if (IScreen* screen = newFocusElem->_pScreen()) screen->OnElementGainedFocus(newFocusElem);
    }
    _onFocusElementChanged.Raise(old, newFocusElem);
}

void DpadUI::GetLinkVector(const platform::Rect& fromRect, const platform::Rect& toRect,
                           platform::Vector2& dir, float& dist) {
    // The gap is signed per axis and stays 0 where the ranges overlap. From x 0..10 to x 30..40
    // with overlapping y, the gap is (20, 0), which gives distance 20 and direction (1, 0).
    platform::Vector2 gap(0, 0);
    if (fromRect.xMax() < toRect.xMin())
        gap.x = toRect.xMin() - fromRect.xMax();
    else if (fromRect.xMin() > toRect.xMax())
        gap.x = toRect.xMax() - fromRect.xMin();
    if (fromRect.yMax() < toRect.yMin())
        gap.y = toRect.yMin() - fromRect.yMax();
    else if (fromRect.yMin() > toRect.yMax())
        gap.y = toRect.yMax() - fromRect.yMin();
    dist = gap.magnitude();
    if (dist != 0)
        dir = gap / dist;
    else
        dir = toRect.center() - fromRect.center();
}

DpadUI::IElement* DpadUI::GetBestLinkedElement(IElement* fromElem, platform::Vector2 inDir,
                                               float closeAngleMax, float allowAngleMax) const {
    if (fromElem == nullptr) return nullptr;
    const float length = inDir.magnitude();
    // Only the direction of the input counts, not its strength; a zero vector stays zero to avoid
    // dividing by 0.
    inDir = length > 0 ? inDir / length : platform::Vector2(0, 0);
    // A cosine falls as the angle grows, so "within the angle" becomes "dot at least the cosine":
    // about 0.985 for 10 degrees and 0.5 for 60.
    const float closeCos = std::cos(closeAngleMax);
    const float allowCos = std::cos(allowAngleMax);
    const platform::Rect fromRect = fromElem->_pRect();
    IElement* best = nullptr;
    bool bestClose = false;
    float bestDist = 0;
    for (const HeldRef<IElement>& held : _activeElements) {
        IElement* candidate = held.get();
        if (candidate == nullptr || candidate == fromElem || !IsElementTargetable(candidate)) continue;
        platform::Vector2 dir;
        float dist = 0;
        GetLinkVector(fromRect, candidate->_pRect(), dir, dist);
        const float dot = platform::Vector2::Dot(dir, inDir);
        if (dot < allowCos) continue;
        const bool close = dot >= closeCos;
        if (bestClose && !close) continue;
        // A close candidate beats one that is merely allowed, whatever the distance: a neighbour
        // straight ahead at 200 pixels wins over one 45 degrees off at 50. Within the same class
        // the shorter gap wins, and on a tie the earlier element stays.
        if (best == nullptr || (close && !bestClose) || dist < bestDist) {
            best = candidate;
            bestClose = close;
            bestDist = dist;
        }
    }
    return best;
}

void DpadUI::ChangeFocus(const platform::Vector2& dir) {
    IElement* focus = _focusElem.get();
    if (focus == nullptr) {
        platform::Log::Warning(_pLogTag() + "Cannot change focus because no current focus");
        return;
    }
    // With no candidate in that direction the focus stays where it is.
    if (IElement* best = GetBestLinkedElement(focus, dir, kCloseAngleRadians, kAllowAngleRadians))
        SetFocusElementInt(best);
}

}  // namespace VelmEngine
