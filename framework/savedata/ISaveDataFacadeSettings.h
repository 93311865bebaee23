#pragma once
// What the save-data facade reads from its settings resource.

#include <memory>

#include "framework/savedata/ISaveDataBackend.h"

namespace VelmEngine::SaveData {

class ISaveDataFacadeSettings {
  public:
    virtual ~ISaveDataFacadeSettings() = default;
    // The backend for new groups; none leaves the choice to the facade.
    virtual std::shared_ptr<ISaveDataBackend> _pDefaultBackend() const = 0;
};

}  // namespace VelmEngine::SaveData
