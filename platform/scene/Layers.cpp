/*
 * Keeps the layer names in one table indexed by layer number, where an empty string marks an
 * unnamed slot. Name lookups scan it from 0, so the lowest index wins when two slots share a name.
 */
#include "platform/scene/Layers.h"

#include <array>

#include "platform/core/StaticReset.h"

namespace platform {

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names;
    return names;
}
void SetBuiltIn() {
    Names() = {};
    Names()[0] = "Default";
    Names()[1] = "TransparentFX";
    Names()[2] = "Ignore Raycast";
    Names()[4] = "Water";
    Names()[5] = "UI";
}
// The comma operator fills the table first, then registers the refill for later resets.
[[maybe_unused]] const bool initialised = (SetBuiltIn(), StaticReset::Register([] { SetBuiltIn(); }));
}  // namespace

int Layers::NameToLayer(const std::string& name) {
    // Without this, an empty name would match the first unnamed slot, 3 in the built-in table.
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < Names().size(); ++i)
        if (Names()[i] == name) return static_cast<int>(i);
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

bool Layers::SetName(int layer, const std::string& name) {
    if (layer < 8 || layer >= 32) return false;
    Names()[static_cast<std::size_t>(layer)] = name;
    return true;
}

int Layers::GetMask(std::initializer_list<std::string> names) {
    unsigned mask = 0;
    for (const auto& n : names) {
        int layer = NameToLayer(n);
        // Unknown names add no bit. "Default" (0) and "UI" (5) give 1 + 32 = 33.
        if (layer >= 0) mask |= 1u << static_cast<unsigned>(layer);
    }
    return static_cast<int>(mask);
}

void Layers::ResetToBuiltIn() {
    SetBuiltIn();
}

}  // namespace platform
