// Animation controllers and clips: the same document read as both, the controller's clips
// resolved to that clip.

#include "platform/animation/AnimationDataReader.h"
#include "platform/data/JsonText.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    velm::fuzz::Prepare();
    platform::DataErrors errors;
    auto doc = platform::JsonText::Parse(velm::fuzz::Text(data, size), "fuzz.json", errors);
    if (!doc) return 0;
    std::shared_ptr<platform::AnimationClip> clip =
        platform::ReadAnimationClip(*doc, "Fuzz", "fuzz.json", errors);
    platform::ClipResolver resolve =
        [&clip](const std::string&) -> std::shared_ptr<const platform::AnimationClip> { return clip; };
    platform::ReadAnimatorController(*doc, "Fuzz", "fuzz.json", resolve, errors);
    return 0;
}
