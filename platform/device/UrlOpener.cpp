/*
 * Checks a link and passes it to the one opener installed for the whole process. OpenURL tests the
 * link first, then takes the shared pointer that Install sets and calls the virtual Open on it.
 * The desktop opener starts a child process and blocks the caller until that process exits.
 * Failures end in a logged warning, so callers get no result.
 */
#include "platform/device/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <string_view>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"

extern char** environ;

namespace platform {

namespace {

std::shared_ptr<UrlOpener>& Installed() {
    static std::shared_ptr<UrlOpener> opener;
    static const bool registered = StaticReset::Register([] { Installed().reset(); });
    (void)registered;
    return opener;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool UrlOpener::IsOpenable(const std::string& url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "http://"))
        rest = std::string_view(url).substr(7);
    else if (StartsWithNoCase(url, "https://"))
        rest = std::string_view(url).substr(8);
    else
        return false;
    if (rest.empty()) return false;
    // The cast keeps UTF-8 bytes from 0x80 up from comparing as negative where char is signed,
    // which would refuse them as control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    return true;
}

void UrlOpener::OpenURL(const std::string& url) {
    if (!IsOpenable(url)) {
        Log::Warning(LOG_TAG, "Not opening \"" + url + "\": only http and https links are opened");
        return;
    }
    // This copy keeps the opener alive through Open even if the installed one is replaced
    // meanwhile.
    std::shared_ptr<UrlOpener> opener = Installed();
    if (!opener) {
        Log::Warning(LOG_TAG, "No URL opener; not opening " + url);
        return;
    }
    opener->Open(url);
}

void UrlOpener::Install(std::shared_ptr<UrlOpener> opener) {
    Installed() = std::move(opener);
}

void DesktopUrlOpener::Open(const std::string& url) {
    // xdg-open hands the link to the desktop and returns; waiting for it leaves no zombie.
    std::string program = "xdg-open";
    // posix_spawnp takes non-const char pointers, so argv needs writable copies that outlive the
    // call.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Warning(LOG_TAG, "Could not start xdg-open for " + url);
        return;
    }
    int status = 0;
    // The exit code means something only after waitpid succeeded and WIFEXITED holds, so the order
    // of the tests matters.
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Log::Warning(LOG_TAG, "xdg-open failed for " + url);
}

}  // namespace platform
