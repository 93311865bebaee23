#pragma once
// The engine's quality levels: named sets of rendering settings, one of them current. The levels
// and the one a run starts at are data (the resource "QualitySettings.json"), read on first use.
// The renderer honours what it can (the swap interval); the rest is kept and reported for the
// game and the debug pages to read.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct QualityLevel {
    std::string name;
    int pixelLightCount = 1;
    bool shadows = true;
    float shadowDistance = 40;
    int antiAliasing = 0;  // samples: 0, 2, 4 or 8
    int vSyncCount = 1;    // frames per swap; 0 swaps at once
    float lodBias = 1;
};

class QualitySettings {
  public:
    static constexpr const char* LOG_TAG = "[QualitySettings] ";
    static constexpr const char* RESOURCE_FILE = "QualitySettings.json";

    static const std::vector<QualityLevel>& levels();
    static std::vector<std::string> names();
    static int GetQualityLevel();
    // Out of range is refused with a warning. Expensive changes (a new anti-aliasing sample count)
    // are only recorded here; the renderer applies what it can.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static const QualityLevel& current();
    // Raised by one on every change of the current level, for those that poll.
    static std::uint64_t changeCount();

    // Replaces the levels (tests, and the resource reader); an empty list gives one default level.
    static void SetLevels(std::vector<QualityLevel> levels, int currentIndex);
    // Reads the levels again from the resource on next use.
    static void Reload();
};

}  // namespace platform
