/*
 * Gives static access to one global save-data group and to numbered user-data slots, each a group
 * of its own. Every entry point reaches the shared state through Started(), which builds it on the
 * first call, so no explicit start is needed. Plain reads and writes are sent to the global group
 * by value type through the GroupValue table. User slots are made lazily: the first use that needs
 * them creates slot 0 and makes it active. Groups take the default backend at the moment they are
 * created.
 */
#include "framework/savedata/SaveDataFacade.h"

#include <map>
#include <utility>

#include "framework/savedata/ISaveDataFacadeSettings.h"
#include "framework/savedata/SaveDataBackend_PlayerPrefs.h"
#include "framework/savedata/SaveDataFacadeSettings.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticReset.h"
#include "platform/data/Resources.h"

namespace VelmEngine::SaveData {

namespace {

// How the global group reads or writes one value type.
template <class T>
struct GroupValue;

// The general template has no definition, so a value type without an entry here fails to compile
// instead of being converted to another type.
template <>
struct GroupValue<bool> {
    static constexpr auto GET = &SaveDataGroup::GetBool;
    static constexpr auto SET = &SaveDataGroup::SetBool;
};
template <>
struct GroupValue<std::int32_t> {
    static constexpr auto GET = &SaveDataGroup::GetInt;
    static constexpr auto SET = &SaveDataGroup::SetInt;
};
template <>
struct GroupValue<std::int64_t> {
    static constexpr auto GET = &SaveDataGroup::GetLong;
    static constexpr auto SET = &SaveDataGroup::SetLong;
};
template <>
struct GroupValue<float> {
    static constexpr auto GET = &SaveDataGroup::GetFloat;
    static constexpr auto SET = &SaveDataGroup::SetFloat;
};
template <>
struct GroupValue<double> {
    static constexpr auto GET = &SaveDataGroup::GetDouble;
    static constexpr auto SET = &SaveDataGroup::SetDouble;
};
// A string is written as itself and read as the value or none.
template <>
struct GroupValue<std::string> {
    static constexpr auto SET = &SaveDataGroup::SetString;
};
// Read only: SetString takes a plain string, so none can be a default or a result but is never
// written.
template <>
struct GroupValue<std::optional<std::string>> {
    static constexpr auto GET = &SaveDataGroup::GetString;
};
template <>
struct GroupValue<platform::DateTime> {
    static constexpr auto GET = &SaveDataGroup::GetDateTime;
    static constexpr auto SET = &SaveDataGroup::SetDateTime;
};

// T is deduced from the default value, so the type of the caller's default picks the group's
// getter.
template <class T>
T Read(SaveDataGroup& group, const std::string& key, const T& defaultValue) {
    return (group.*GroupValue<T>::GET)(key, defaultValue);
}

template <class T>
void Write(SaveDataGroup& group, const std::string& key, const T& value) {
    (group.*GroupValue<T>::SET)(key, value);
}

}  // namespace

// Held as one object so that a reset drops the groups, the slots and the backend choice together.
struct SaveDataFacade::State {
    platform::Ref<ISaveDataFacadeSettings> _settings;
    std::shared_ptr<SaveDataGroup> _globalData;
    // None until first needed.
    std::optional<std::map<int, std::shared_ptr<SaveDataGroup>>> _userDataSlots;
    // A negative index means no active slot. Otherwise it may still name a slot that has been
    // cleared from the map.
    int _activeUserDataSlotIdx = NO_USER_DATA_SLOT;
    std::shared_ptr<ISaveDataBackend> _defaultBackend;
    std::shared_ptr<VelmDebugMenu> _debugMenu;
};

// Builds the state on the first call, and again on the first call after a reset. References
// obtained from it must not be kept across a reset.
SaveDataFacade::State& SaveDataFacade::Started() {
    static std::unique_ptr<State> slot;
    // Tests start the facade afresh (on the store they opened) after a reset.
    static const bool resetRegistered = platform::StaticReset::Register([] { slot.reset(); });
    (void)resetRegistered;
    if (slot) return *slot;
    slot = std::make_unique<State>();
    State& state = *slot;
    state._activeUserDataSlotIdx = NO_USER_DATA_SLOT;
    // Named here so the settings type is linked in and registered for the resource loader.
    SaveDataFacadeSettings::StaticType();
    if (ISaveDataFacadeSettings* settings =
            platform::Resources::Load<ISaveDataFacadeSettings>(SETTINGS_RESOURCE_NAME))
        state._settings = platform::Ref<ISaveDataFacadeSettings>(settings);
    // The default backend has to be settled before the global group is built from it. The
    // preferences backend steps in both when no settings resource loads and when the settings name
    // no backend.
    if (state._settings) state._defaultBackend = state._settings->_pDefaultBackend();
    if (!state._defaultBackend) state._defaultBackend = std::make_shared<SaveDataBackend_PlayerPrefs>();
    state._globalData = std::make_shared<SaveDataGroup>(GLOBAL_GROUP_ID, false, state._defaultBackend);
    return state;
}

SaveDataGroup& SaveDataFacade::GlobalData() {
    return *Started()._globalData;
}

bool SaveDataFacade::HasKey(const std::string& key) {
    return GlobalData().HasKey(key);
}
bool SaveDataFacade::GetBool(const std::string& key, bool defaultValue) {
    return Read(GlobalData(), key, defaultValue);
}
std::int32_t SaveDataFacade::GetInt(const std::string& key, std::int32_t defaultValue) {
    return Read(GlobalData(), key, defaultValue);
}
std::int64_t SaveDataFacade::GetLong(const std::string& key, std::int64_t defaultValue) {
    return Read(GlobalData(), key, defaultValue);
}
float SaveDataFacade::GetFloat(const std::string& key, float defaultValue) {
    return Read(GlobalData(), key, defaultValue);
}
double SaveDataFacade::GetDouble(const std::string& key, double defaultValue) {
    return Read(GlobalData(), key, defaultValue);
}
std::optional<std::string> SaveDataFacade::GetString(const std::string& key,
                                                     const std::optional<std::string>& defaultValue) {
    return Read(GlobalData(), key, defaultValue);
}
platform::DateTime SaveDataFacade::GetDateTime(const std::string& key,
                                               const platform::DateTime& defaultValue) {
    return Read(GlobalData(), key, defaultValue);
}
void SaveDataFacade::SetBool(const std::string& key, bool value) {
    Write(GlobalData(), key, value);
}
void SaveDataFacade::SetInt(const std::string& key, std::int32_t value) {
    Write(GlobalData(), key, value);
}
void SaveDataFacade::SetLong(const std::string& key, std::int64_t value) {
    Write(GlobalData(), key, value);
}
void SaveDataFacade::SetFloat(const std::string& key, float value) {
    Write(GlobalData(), key, value);
}
void SaveDataFacade::SetDouble(const std::string& key, double value) {
    Write(GlobalData(), key, value);
}
void SaveDataFacade::SetString(const std::string& key, const std::string& value) {
    Write(GlobalData(), key, value);
}
void SaveDataFacade::SetDateTime(const std::string& key, const platform::DateTime& value) {
    Write(GlobalData(), key, value);
}
void SaveDataFacade::DeleteAll() {
    GlobalData().DeleteAll();
}
void SaveDataFacade::DeleteKey(const std::string& key) {
    GlobalData().DeleteKey(key);
}
void SaveDataFacade::Save() {
    GlobalData().Save();
}

// Changes the global group only; user slots and the default backend for later groups stay as they
// are.
void SaveDataFacade::SetBackend(std::shared_ptr<ISaveDataBackend> backend) {
    GlobalData().SetBackend(std::move(backend));
}

std::shared_ptr<ISaveDataBackend> SaveDataFacade::_pDefaultBackend() {
    return Started()._defaultBackend;
}
// Affects just the slot groups created afterwards. Started() has already built the global group by
// the time this assigns, so that group keeps its backend.
void SaveDataFacade::_pDefaultBackend(std::shared_ptr<ISaveDataBackend> backend) {
    Started()._defaultBackend = std::move(backend);
}

std::shared_ptr<VelmDebugMenu> SaveDataFacade::_pDebugMenu() {
    return Started()._debugMenu;
}
void SaveDataFacade::_pDebugMenu(std::shared_ptr<VelmDebugMenu> debugMenu) {
    Started()._debugMenu = std::move(debugMenu);
}

// Subscribes to the global group's event, not to those of the user slots.
platform::EventSink<> SaveDataFacade::_pOnPreSave() {
    return GlobalData()._onPreSave.Sink();
}

// ---- User-data slots ----

void SaveDataFacade::PrepareUserDataSlots(State& state) {
    // Runs its setup once per state: the map still counts as present after its slots are cleared,
    // so slot 0 is not brought back here.
    if (state._userDataSlots) return;
    state._userDataSlots.emplace();
    (*state._userDataSlots)[0] =
        std::make_shared<SaveDataGroup>(std::string(USER_GROUP_ID_PREFIX) + "0", true, state._defaultBackend);
    state._activeUserDataSlotIdx = 0;
}

// Gives null when no slot is active or the active one was cleared. After ClearUserDataSlot(0) with
// slot 0 active, it stays null until a slot is added or activated again under that index, or
// another existing slot is made active.
std::shared_ptr<SaveDataGroup> SaveDataFacade::_pUserData() {
    State& state = Started();
    PrepareUserDataSlots(state);
    if (state._activeUserDataSlotIdx < 0) return nullptr;
    const auto it = state._userDataSlots->find(state._activeUserDataSlotIdx);
    return it != state._userDataSlots->end() ? it->second : nullptr;
}

// Does not prepare the slots, so on a fresh state it gives NO_USER_DATA_SLOT until a call such as
// _pUserData() moves the index to 0.
int SaveDataFacade::_pActiveUserDataSlotIdx() {
    return Started()._activeUserDataSlotIdx;
}

void SaveDataFacade::_pActiveUserDataSlotIdx(int slotIdx) {
    SetActiveUserDataSlot(slotIdx);
}

// Adding does not activate the new slot. On a fresh state, AddUserDataSlot(2) creates slots 0 and
// 2 and leaves 0 active. An existing slot keeps its group.
void SaveDataFacade::AddUserDataSlot(int slotIdx) {
    State& state = Started();
    PrepareUserDataSlots(state);
    auto& slots = *state._userDataSlots;
    if (slots.count(slotIdx) != 0) return;
    slots[slotIdx] = std::make_shared<SaveDataGroup>(
        std::string(USER_GROUP_ID_PREFIX) + std::to_string(slotIdx), true, state._defaultBackend);
}

void SaveDataFacade::SetActiveUserDataSlot(int slotIdx) {
    State& state = Started();
    // The active slot may have been cleared; making it active again gives it a fresh group.
    if (slotIdx == state._activeUserDataSlotIdx && (slotIdx < 0 || HasUserDataInSlot(slotIdx))) return;
    // Any negative index is stored as NO_USER_DATA_SLOT; the groups remain in the map and can be
    // activated again.
    if (slotIdx < 0) {
        state._activeUserDataSlotIdx = NO_USER_DATA_SLOT;
        return;
    }
    PrepareUserDataSlots(state);
    AddUserDataSlot(slotIdx);
    // Must come after the preparation, which sets the index to 0 on first use.
    // SetActiveUserDataSlot(3) on a fresh state goes from none to 0 and then to 3.
    state._activeUserDataSlotIdx = slotIdx;
}

// Only looks: before the slots are prepared it is false even for slot 0.
bool SaveDataFacade::HasUserDataInSlot(int slotIdx) {
    const State& state = Started();
    return state._userDataSlots && state._userDataSlots->count(slotIdx) != 0;
}

// Takes the group out of the map without calling DeleteAll or Save on it. The active index is left
// alone, and a caller still holding the shared pointer keeps the group alive.
void SaveDataFacade::ClearUserDataSlot(int slotIdx) {
    State& state = Started();
    if (state._userDataSlots) state._userDataSlots->erase(slotIdx);
}

}  // namespace VelmEngine::SaveData
