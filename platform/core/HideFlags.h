#pragma once
// How an engine object shows in tools and whether it is kept: bit flags with the engine's
// values, and the two combinations tools test for.

namespace platform {

enum class HideFlags : int {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    DontSave = 52,
    HideAndDontSave = 61,
};

constexpr HideFlags operator|(HideFlags a, HideFlags b) {
    return static_cast<HideFlags>(static_cast<int>(a) | static_cast<int>(b));
}
// True when every flag of `flag` is set in `flags`.
constexpr bool HasFlag(HideFlags flags, HideFlags flag) {
    return (static_cast<int>(flags) & static_cast<int>(flag)) == static_cast<int>(flag);
}

}  // namespace platform
