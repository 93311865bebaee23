/*
 * Gathers facts about the machine from SDL, system calls and small text files, each with a
 * fallback, so a missing file yields a default and not a failure. DeviceInfo::Current asks the
 * installed source if there is one, else a temporary SystemDeviceInfo, and caches nothing. The
 * graphics part is not probed here: it is whatever was last passed to SetGraphicsDevice, and only
 * SystemDeviceInfo merges it in.
 */
#include "platform/device/DeviceInfo.h"

#include <SDL.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/core/StaticReset.h"

namespace platform {
namespace {

std::shared_ptr<IDeviceInfoSource>& Override() {
    static std::shared_ptr<IDeviceInfoSource> source;
    return source;
}

std::optional<GraphicsDeviceProperties>& Graphics() {
    static std::optional<GraphicsDeviceProperties> graphics;
    return graphics;
}

// Drops the source only; the graphics device stays until SetGraphicsDevice changes it.
const bool kResetRegistered = StaticReset::Register([] { Override().reset(); });

// A file that cannot be opened gives an empty string, which callers take as "not known".
std::string FirstLine(const char* path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
        line.pop_back();
    return line;
}

// The value of a "key : value" line of a /proc file, or empty.
std::string ProcValue(const char* path, const std::string& key) {
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        // Matches by prefix and returns the first hit, so a key must not also begin an earlier,
        // longer key. In /proc/cpuinfo this gives the first processor's entry.
        if (line.rfind(key, 0) != 0) continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string value = line.substr(colon + 1);
        const std::size_t first = value.find_first_not_of(" \t");
        return first == std::string::npos ? std::string() : value.substr(first);
    }
    return {};
}

int MemoryMegabytes() {
    // "MemTotal:  16318436 kB"
    std::istringstream value(ProcValue("/proc/meminfo", "MemTotal"));
    long long kilobytes = 0;
    // Extraction stops at the space before "kB": 16318436 / 1024 gives 15935 MB. A missing or
    // unreadable entry leaves the test false and SDL answers.
    if (value >> kilobytes && kilobytes > 0) return static_cast<int>(kilobytes / 1024);
    return SDL_GetSystemRAM();
}

int GraphicsMemoryMegabytes() {
    // Drivers that report it (amdgpu) give bytes of dedicated video memory.
    std::istringstream value(FirstLine("/sys/class/drm/card0/device/mem_info_vram_total"));
    // The byte count needs 64 bits: 8589934592 for 8 GB is past the int range, yet gives 8192 once
    // divided.
    long long bytes = 0;
    if (value >> bytes && bytes > 0) return static_cast<int>(bytes / (1024 * 1024));
    return 0;
}

std::string Model() {
    std::string model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    // Without a product name the processor's name stands in for the model.
    if (model.empty()) model = ProcValue("/proc/cpuinfo", "model name");
    return model.empty() ? std::string("Unknown") : model;
}

std::string OperatingSystem() {
    std::string name;
    std::ifstream file("/etc/os-release");
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
        // 12 is the length of "PRETTY_NAME=". The quotes come off only as a pair, and the size
        // check keeps a lone quote from counting as both.
        name = line.substr(12);
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
            name = name.substr(1, name.size() - 2);
    }
    utsname system{};
    // A failed uname leaves this empty and drops the bracketed part; otherwise the result looks
    // like "Name 1.0 (Linux 6.5.0)".
    const std::string kernel = uname(&system) == 0 ? std::string(system.sysname) + " " + system.release : "";
    if (name.empty()) name = SDL_GetPlatform();
    return kernel.empty() ? name : name + " (" + kernel + ")";
}

std::string HostName() {
    char name[256] = {};
    // The last byte is never offered to gethostname and stays zero, so a name cut short is still
    // terminated.
    if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "Unknown";
    return name;
}

std::string ProcessorType() {
    std::string type = ProcValue("/proc/cpuinfo", "model name");
    return type.empty() ? std::string("Unknown") : type;
}

}  // namespace

std::string ToString(DeviceType value) {
    switch (value) {
        case DeviceType::Handheld:
            return "Handheld";
        case DeviceType::Console:
            return "Console";
        case DeviceType::Desktop:
            return "Desktop";
        // Listed without a default label, so compilers can warn when a new enumerator is not
        // handled.
        case DeviceType::Unknown:
            break;
    }
    return "Unknown";
}

std::string ToString(NPOTSupport value) {
    switch (value) {
        case NPOTSupport::Restricted:
            return "Restricted";
        case NPOTSupport::Full:
            return "Full";
        case NPOTSupport::None:
            break;
    }
    return "None";
}

std::string ToString(GraphicsDeviceType value) {
    return value == GraphicsDeviceType::OpenGLCore ? "OpenGLCore" : "Null";
}

DeviceInformation SystemDeviceInfo::Read() {
    DeviceInformation info;
    info.processorCount = SDL_GetCPUCount();
    info.systemMemorySize = MemoryMegabytes();
    info.graphicsMemorySize = GraphicsMemoryMegabytes();
    info.deviceModel = Model();
    info.operatingSystem = OperatingSystem();
    info.deviceName = HostName();
    info.deviceType = DeviceType::Desktop;
    info.processorType = ProcessorType();
    // A desktop senses no motion, place or touch feedback.
    if (Graphics()) info.graphics = *Graphics();
    return info;
}

DeviceInformation DeviceInfo::Current() {
    (void)kResetRegistered;
    if (Override()) return Override()->Read();
    SystemDeviceInfo system;
    return system.Read();
}

void DeviceInfo::SetSource(std::shared_ptr<IDeviceInfoSource> source) {
    Override() = std::move(source);
}

void DeviceInfo::SetGraphicsDevice(std::optional<GraphicsDeviceProperties> device) {
    Graphics() = std::move(device);
}

}  // namespace platform
