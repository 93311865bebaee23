// Template files: read as Resources reads them, then copied as Instantiate copies them.

#include "platform/data/Instantiate.h"
#include "platform/data/JsonText.h"
#include "platform/data/ObjectReader.h"
#include "platform/data/Resources.h"
#include "platform/scene/World.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    velm::fuzz::Prepare();
    platform::DataErrors errors;
    // Text that does not parse skips straight to the clean-up below.
    if (auto doc = platform::JsonText::Parse(velm::fuzz::Text(data, size), "fuzz.json", errors)) {
        platform::ObjectReader reader("fuzz.json");
        std::unique_ptr<platform::SceneObject> root = reader.Build(*doc, "");
        if (root) {
            // Fields are applied once the whole tree is built, and the tree is copied just when
            // that left no errors.
            reader.ApplyFields({root.get()}, true);
            if (reader.errors().empty())
                std::unique_ptr<platform::SceneObject> copy = platform::CloneTree(*root);
        }
    }
    // The tree has gone out of scope by here, and both resets run whatever the input led to.
    platform::Resources::Clear();
    platform::World::Reset();
    return 0;
}
