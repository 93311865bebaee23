#pragma once
// The save-data facade's settings, the data asset "SaveDataFacadeSettings" in the resources. It
// names the default backend by its id: "PlayerPrefs" (the engine's preferences) or empty (the
// facade's own choice). An unknown id is reported when the asset loads and gives none.

#include <memory>
#include <string>

#include "framework/savedata/ISaveDataFacadeSettings.h"
#include "platform/scene/Asset.h"

namespace VelmEngine::SaveData {

class SaveDataFacadeSettings : public platform::Asset, public ISaveDataFacadeSettings {
    VELM_OBJECT(SaveDataFacadeSettings, platform::Asset)

  public:
    static constexpr const char* LOG_TAG = "[SaveDataFacadeSettings] ";

    std::string _defaultBackendId;

    void OnAfterLoad() override;
    std::shared_ptr<ISaveDataBackend> _pDefaultBackend() const override { return _defaultBackend; }

  private:
    std::shared_ptr<ISaveDataBackend> _defaultBackend;
};

}  // namespace VelmEngine::SaveData
