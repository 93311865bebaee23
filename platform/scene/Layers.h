#pragma once
// Physics layers by name: 32 slots, the engine's built-in names plus the project's own.

#include <initializer_list>
#include <string>

namespace platform {

class Layers {
  public:
    // The layer's index, or -1 for an unknown name.
    static int NameToLayer(const std::string& name);
    // The layer's name, or "" for an unnamed or out-of-range index.
    static std::string LayerToName(int layer);
    // Names a project layer (8..31); false for a built-in slot or an index out of range.
    static bool SetName(int layer, const std::string& name);
    // A mask with the bits of the named layers.
    static int GetMask(std::initializer_list<std::string> names);
    static void ResetToBuiltIn();
};

}  // namespace platform
