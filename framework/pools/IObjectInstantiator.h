#pragma once
// Something that gives out instances and takes them back (a pool, or a plain instantiator).

#include "platform/core/Object.h"

namespace VelmEngine {

class IObjectInstantiator {
  public:
    virtual ~IObjectInstantiator() = default;
    virtual platform::Object* CreateInstance() = 0;
    virtual void DestroyInstance(platform::Object* inst) = 0;
    // Whether an instance that is still in use may be handed out again.
    virtual bool _pCanReuseInstances() const = 0;
};

}  // namespace VelmEngine
