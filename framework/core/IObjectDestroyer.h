#pragma once
// Something that takes an object back when its user is done with it.

namespace VelmEngine {

template <class ObjectT>
class IObjectDestroyer {
  public:
    virtual ~IObjectDestroyer() = default;
    virtual void DestroyObject(ObjectT* obj) = 0;
};

}  // namespace VelmEngine
