// Scene files as the game loads them: parsed, built, woken and run for two frames.

#include "platform/data/SceneFile.h"
#include "platform/scene/World.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    velm::fuzz::Prepare();
    const platform::SceneLoadResult result =
        platform::SceneFile::LoadFromText(velm::fuzz::Text(data, size), "fuzz.json", "Fuzz");
    if (result.ok()) {
        platform::World::Get().Step(1.0f / 60.0f);
        platform::World::Get().Step(1.0f / 60.0f);
    }
    platform::World::Reset();
    return 0;
}
