#pragma once
// The static entry point of save data: one global group (id "global", keys not prefixed), through
// which the game keeps its progress, and numbered user-data groups ("user<n>", prefixed keys).
//
// It starts on first use: the settings resource "SaveDataFacadeSettings" may name the default
// backend, else the engine's preferences are used; then the global group loads its key list.
// Every value operation works on the global group exactly as the group's operation does.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/savedata/ISaveDataBackend.h"
#include "framework/savedata/SaveDataGroup.h"
#include "platform/core/Event.h"
#include "platform/text/DateTime.h"

// A debug menu for save data may be kept here; the store neither makes nor uses one.
class VelmDebugMenu;

namespace VelmEngine::SaveData {

class SaveDataFacade {
  public:
    static constexpr const char* LOG_TAG = "[SaveDataFacade] ";
    static constexpr const char* SETTINGS_RESOURCE_NAME = "SaveDataFacadeSettings";
    static constexpr const char* GLOBAL_GROUP_ID = "global";
    static constexpr const char* USER_GROUP_ID_PREFIX = "user";
    static constexpr int NO_USER_DATA_SLOT = -1;

    static bool HasKey(const std::string& key);
    static bool GetBool(const std::string& key, bool defaultValue);
    static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue);
    static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue);
    static float GetFloat(const std::string& key, float defaultValue);
    static double GetDouble(const std::string& key, double defaultValue);
    static std::optional<std::string> GetString(const std::string& key,
                                                const std::optional<std::string>& defaultValue);
    static platform::DateTime GetDateTime(const std::string& key, const platform::DateTime& defaultValue);
    static void SetBool(const std::string& key, bool value);
    static void SetInt(const std::string& key, std::int32_t value);
    static void SetLong(const std::string& key, std::int64_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetDouble(const std::string& key, double value);
    static void SetString(const std::string& key, const std::string& value);
    static void SetDateTime(const std::string& key, const platform::DateTime& value);
    static void DeleteAll();
    static void DeleteKey(const std::string& key);
    // Saves the global group only.
    static void Save();

    // Gives the global group another backend; user groups and the default backend stay.
    static void SetBackend(std::shared_ptr<ISaveDataBackend> backend);
    // The backend given to groups made from now on.
    static std::shared_ptr<ISaveDataBackend> _pDefaultBackend();
    static void _pDefaultBackend(std::shared_ptr<ISaveDataBackend> backend);
    static std::shared_ptr<VelmDebugMenu> _pDebugMenu();
    static void _pDebugMenu(std::shared_ptr<VelmDebugMenu> debugMenu);
    // The global group's pre-save event.
    static platform::EventSink<> _pOnPreSave();

    // The active slot's group; none when no slot is active or the active slot was cleared.
    static std::shared_ptr<SaveDataGroup> _pUserData();
    static int _pActiveUserDataSlotIdx();
    static void _pActiveUserDataSlotIdx(int slotIdx);
    // A negative slot makes no slot active; any other slot is added when missing.
    static void SetActiveUserDataSlot(int slotIdx);
    static void AddUserDataSlot(int slotIdx);
    static bool HasUserDataInSlot(int slotIdx);
    // Forgets the slot's group; its values stay in the backend, and the active slot number stays.
    static void ClearUserDataSlot(int slotIdx);

  private:
    struct State;
    // The facade's state, started on first use.
    static State& Started();
    static SaveDataGroup& GlobalData();
    static void PrepareUserDataSlots(State& state);
};

}  // namespace VelmEngine::SaveData
