/*
 * Turns the backend id stored in the settings asset into a backend object once the asset's fields
 * are loaded, and logs an error for an id it does not know.
 */
#include "framework/savedata/SaveDataFacadeSettings.h"

#include "framework/savedata/SaveDataBackend_PlayerPrefs.h"
#include "platform/core/Log.h"

namespace VelmEngine::SaveData {

void SaveDataFacadeSettings::Reflect(platform::TypeBuilder<SaveDataFacadeSettings>& type) {
    type.Field("_defaultBackendId", &SaveDataFacadeSettings::_defaultBackendId);
}

void SaveDataFacadeSettings::OnAfterLoad() {
    // Cleared first, so a repeated load with an empty or unknown id does not keep the earlier
    // backend.
    _defaultBackend.reset();
    if (_defaultBackendId.empty()) return;
    if (_defaultBackendId == SaveDataBackend_PlayerPrefs::BACKEND_ID) {
        _defaultBackend = std::make_shared<SaveDataBackend_PlayerPrefs>();
        return;
    }
    platform::Log::Error(LOG_TAG, "Unknown save data backend id: '" + _defaultBackendId + "'", this);
}

VELM_DEFINE_TYPE(SaveDataFacadeSettings, "VelmEngine.SaveData.SaveDataFacadeSettings")

}  // namespace VelmEngine::SaveData
