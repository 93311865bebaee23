#pragma once
// A data asset that wraps one serialisable value. Each wrapped type gets its own asset type:
//
//   class ColourSetting : public VelmEngine::SerializableWrapper<platform::Color> {
//       VELM_OBJECT(ColourSetting, VelmEngine::SerializableWrapper<platform::Color>)
//   };
//   void ColourSetting::Reflect(platform::TypeBuilder<ColourSetting>&) {}
//   VELM_DEFINE_TYPE(ColourSetting, "ColourSetting")
//
// The "_data" field is registered here, so every such asset reads it from its resource file.

#include "platform/scene/Asset.h"

namespace VelmEngine {

template <class T>
class SerializableWrapper : public platform::Asset {
    VELM_OBJECT_TEMPLATE(SerializableWrapper, platform::Asset, "SerializableWrapper",
                         "VelmEngine.SerializableWrapper")

  public:
    const T& _pData() const { return _data; }

    static void Reflect(platform::TypeBuilder<SerializableWrapper>& type) {
        type.Field("_data", &SerializableWrapper::_data);
    }

  protected:
    // Only concrete wrappers are made.
    SerializableWrapper() = default;

    T _data{};
};

}  // namespace VelmEngine
