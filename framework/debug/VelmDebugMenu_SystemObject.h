#pragma once
// "COMPONENT": an inspector of one value and the path that led to it, walking the registered
// fields of engine objects and the elements of lists. Each step pushes the path shown, the
// declared type and the value itself: engine objects are held as weak references (a destroyed
// one reads "null"), while the copies of plain values are kept for as long as they are shown.
// A button pressed for an object destroyed since the buttons were made does nothing.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/debug/VelmDebugMenu.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Value.h"

class VelmDebugMenu_SystemObject : public VelmDebugMenu {
  public:
    static constexpr const char* LOG_TAG = "[VelmDebugMenu_SystemObject] ";
    static constexpr const char* MENU_NAME = "COMPONENT";
    // Instance members, public and non-public: every registered field.
    static constexpr int DEFAULT_BINDING_FLAGS = 52;
    static constexpr const char* BACK_BUTTON_LABEL = "<--";

    // An inspected object that adds buttons of its own: it makes them on the given menu and
    // hands each to `addButton`.
    class ITarget {
      public:
        virtual ~ITarget() = default;
        virtual void OnRefreshButtons(
            const std::function<void(std::shared_ptr<VelmDebugMenuButton>)>& addButton,
            VelmDebugMenu& parentMenuForButtonConstructor) = 0;
    };

    // A declared type: the engine type of an object reference (when registered) and the value
    // type of a field or element.
    struct InspectedType {
        const platform::TypeInfo* objectType = nullptr;
        const platform::ValueType* valueType = nullptr;
        std::string Name() const;
        static InspectedType Of(const platform::ValueType* valueType);
        static InspectedType Of(const platform::TypeInfo& objectType);
    };

    VelmDebugMenu_SystemObject();

    std::string _pCurrentPath() const;
    // Null when nothing is inspected.
    const InspectedType* _pCurrentType() const;
    // The value on top, none when nothing is inspected or its object is gone.
    platform::Value _pCurrentTarget() const;

    // Nothing when `path` is already current; else pushes the three and refreshes the view.
    void SetTarget(const std::string& path, const InspectedType& type, const platform::Value& target);
    void SetTargetPrevious();
    void Reset();

    std::string GetInfoText() const;
    std::size_t _pDepth_() const { return _pathStack.size(); }

  private:
    void OnTargetChanged();
    void RefreshMenuName();
    void RefreshButtons();
    void AddOwnButton(std::shared_ptr<VelmDebugMenuButton> button);
    void AddFieldButtons(const platform::Value& target, const InspectedType& type);

    std::vector<std::string> _pathStack;
    std::vector<InspectedType> _typeStack;
    std::vector<platform::Value> _targetStack;
    std::vector<std::shared_ptr<VelmDebugMenuButton>> _myButtons;
    mutable std::string _infoTextBuilder;
};
