#pragma once
// A fresh world for the effect components, with helpers to build a configured component and the
// miner that followers and range checks measure against.

#include <memory>
#include <string>
#include <utility>

#include "game/Player.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {

class EffectsFixture : public WorldFixture {
  protected:
    // A component of type T on a new object, configured by `configure` before it wakes.
    template <class T, class F>
    T& Make(const std::string& name, F&& configure) {
        platform::SceneObject& object = platform::SceneObject::Create(name);
        object.SetActive(false);
        T& component = object.AddComponent<T>();
        configure(component);
        object.SetActive(true);
        return component;
    }

    // The miner at `position`, kept outside the scene so none of its own behaviour runs.
    platform::Transform& Miner(const platform::Vector3& position) {
        if (!miner_) {
            miner_ = platform::SceneObject::CreateDetached("Miner");
            PlayerController::_pInstance(&miner_->AddComponent<PlayerController>());
        }
        miner_->transform().position(position);
        return miner_->transform();
    }

    std::unique_ptr<platform::SceneObject> miner_;
};

}  // namespace velm::test
