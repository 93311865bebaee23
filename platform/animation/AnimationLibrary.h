#pragma once
// Clips and controllers by name, read from assets/animation/<name>.clip.json and
// <name>.controller.json (see AnimationDataReader for the formats) and kept for the run. A file
// that cannot be read or has errors logs them once and gives none.

#include <memory>
#include <string>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/data/DataError.h"

namespace platform {

class AnimationLibrary {
  public:
    static constexpr const char* LOG_TAG = "[AnimationLibrary] ";

    static std::shared_ptr<const AnimationClip> LoadClip(const std::string& name);
    static std::shared_ptr<const AnimatorController> LoadController(const std::string& name);

    // The errors of the last load that failed, for callers that must report them.
    static const DataErrors& lastErrors();
    // Forgets everything loaded (tests; a data reload).
    static void Clear();
};

}  // namespace platform
