// velm-prefs: inspect and edit the mining game's preferences store from the command line.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/prefs/DataFolder.h"
#include "platform/prefs/PreferencesStore.h"

namespace {

using platform::PreferenceEntry;
using platform::PreferencesStore;
using platform::PreferenceValue;

// DESCRIPTION spells these numbers out for users, so change both together.
constexpr int EXIT_BAD_INPUT = 2;
constexpr int EXIT_IO_FAILURE = 1;

constexpr const char* DESCRIPTION =
    "Inspect and edit the preferences store of the mining game.\n"
    "The store is preferences.sqlite in the data folder: --data-dir, else $VELM_DATA_DIR, else\n"
    "$XDG_DATA_HOME/velm-mining, else $HOME/.local/share/velm-mining.\n"
    "Values are printed with tab, newline, carriage return and backslash escaped as \\t, \\n, \\r\n"
    "and \\\\; values given on the command line are taken literally. Put -- before a KEY or VALUE\n"
    "that starts with - (negative numbers need none).\n"
    "Exit codes: 0 success, 1 the store could not be read or written, 2 bad input.";

// Keeps every entry on one line of output.
std::string Escaped(std::string_view text) {
    std::string out;
    // Only a starting size: each escaped character takes two, so the text may still grow.
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Floats in the shortest text that reads back to the same value.
std::string ValueText(const PreferenceValue& value) {
    // The alternatives are tried in turn, and what is left must be a string: std::get would throw
    // if PreferenceValue ever gained a fourth type.
    if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
    if (const auto* real = std::get_if<float>(&value)) {
        // Ample for the shortest form of a float, which is why the error code of to_chars goes
        // unread. The stored float 0.1 prints as 0.1, not as 0.100000001.
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, *real);
        // to_chars writes no terminating null, so the end must come from result.ptr.
        return std::string(buffer, result.ptr);
    }
    return Escaped(std::get<std::string>(value));
}

// Accepts the text only if all of it is one number in range. As an int32, "12x" fails because
// parsing stops before the end, "" because there are no digits, and "99999999999" because it is
// out of range. from_chars also refuses leading spaces and a leading plus.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

void ReportBadInput(const std::string& message) {
    std::fprintf(stderr, "velm-prefs: %s\n", message.c_str());
}

// CLI11 reads "-5" as an option; none of ours looks like a number, so a negative number
// starts the positional arguments.
std::vector<std::string> ArgumentsWithNegativeNumbers(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // The user has already ended the options, so whatever follows is positional anyway.
        if (argument == "--") break;
        // The size test leaves a lone "-" alone. "-inf" counts as a number here, since from_chars
        // reads it as a float.
        if (argument.size() > 1 && argument[0] == '-' &&
            (ParseNumber<float>(argument) || ParseNumber<std::int64_t>(argument))) {
            // "set-int lives -5" becomes "set-int lives -- -5". One marker covers all later
            // arguments, and the loop must stop here because the insertion invalidates the
            // reference held in argument.
            arguments.insert(arguments.begin() + static_cast<std::ptrdiff_t>(i), "--");
            break;
        }
    }
    return arguments;
}

// Shared by all subcommands, which bind their KEY and VALUE to these two strings. That works
// because exactly one subcommand runs per call; value stays empty for those that take none.
struct Command {
    std::string key;
    std::string value;
};

// Prints entries in the order the store returns them, without sorting here. An empty store prints
// nothing and still succeeds.
int List(const PreferencesStore& store) {
    std::vector<PreferenceEntry> entries;
    if (!store.List(entries)) return EXIT_IO_FAILURE;
    for (const auto& entry : entries)
        std::printf("%s\t%s\t%s\n", Escaped(entry.key).c_str(), platform::ToString(entry.type()),
                    ValueText(entry.value).c_str());
    return 0;
}

// Keeps two outcomes apart: Find returning false is a store failure (exit 1), while success with
// an empty value means that the key does not exist (exit 2).
int Get(const PreferencesStore& store, const std::string& key) {
    std::optional<PreferenceValue> value;
    if (!store.Find(key, value)) return EXIT_IO_FAILURE;
    if (!value) {
        ReportBadInput("no key \"" + Escaped(key) + "\" in " + store.File().string());
        return EXIT_BAD_INPUT;
    }
    std::printf("%s\n", ValueText(*value).c_str());
    return 0;
}

// Parses a command's value before anything is opened, so bad input changes nothing.
std::optional<PreferenceValue> ParsedValue(const std::string& command, const std::string& text) {
    if (command == "set-int") {
        // The alternative is chosen by position, so the integer type must stay first in
        // PreferenceValue.
        if (auto number = ParseNumber<std::int32_t>(text))
            return PreferenceValue(std::in_place_index<0>, *number);
        ReportBadInput("\"" + Escaped(text) + "\" is not a 32-bit integer");
        return std::nullopt;
    }
    // "inf" is accepted, but "1e50" is refused because it does not fit a float.
    if (command == "set-float") {
        if (auto real = ParseNumber<float>(text)) return PreferenceValue(*real);
        ReportBadInput("\"" + Escaped(text) + "\" is not a float in range");
        return std::nullopt;
    }
    // Among the commands sent here only set-string gets this far, and any text is valid for it.
    return PreferenceValue(text);
}

// Works in stages, each returning early on failure: parse the arguments, check the value, check
// and choose the folder, open the store, then run the one command.
int Run(int argc, char** argv) {
    CLI::App app{DESCRIPTION, "velm-prefs"};
    std::string dataDir;
    app.add_option("--data-dir", dataDir, "Use DIR as the data folder (created if missing)")
        ->option_text("DIR");
    // Exactly one subcommand is required; the front() call after parsing relies on it.
    app.require_subcommand(1);

    Command command;
    app.add_subcommand("list",
                       "Print every entry as KEY<TAB>TYPE<TAB>VALUE, sorted by key; TYPE is int, "
                       "float or string");
    auto* get = app.add_subcommand("get", "Print the value of KEY (exit code 2 if there is none)");
    get->add_option("KEY", command.key, "The key")->required();
    const char* setters[][2] = {{"set-int", "Set KEY to the 32-bit integer VALUE"},
                                {"set-float", "Set KEY to the float VALUE (e.g. 0.1, -2.5e3, inf)"},
                                {"set-string", "Set KEY to the text VALUE"}};
    // The "set-" prefix matters: it is what sends a command through ParsedValue below. A new
    // setter needs the prefix and its own branch there, or its value is stored as text.
    for (const auto& [name, help] : setters) {
        auto* set = app.add_subcommand(name, std::string(help) + "; replaces a value of another type");
        set->add_option("KEY", command.key, "The key")->required();
        set->add_option("VALUE", command.value, "The value")->required();
    }
    auto* remove = app.add_subcommand("delete", "Delete KEY (nothing to do if there is none)");
    remove->add_option("KEY", command.key, "The key")->required();
    app.add_subcommand("delete-all", "Delete every key");

    // Both help exceptions derive from ParseError, so their handlers must come first; otherwise
    // asking for help would be reported as bad input.
    try {
        std::vector<std::string> arguments = ArgumentsWithNegativeNumbers(argc, argv);
        std::reverse(arguments.begin(), arguments.end());  // CLI11 takes them last first
        app.parse(arguments);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForAllHelp& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        ReportBadInput(std::string(error.what()) + " (see velm-prefs --help)");
        return EXIT_BAD_INPUT;
    }

    const std::string name = app.get_subcommands().front()->get_name();
    std::optional<PreferenceValue> value;
    if (name.rfind("set-", 0) == 0) {
        value = ParsedValue(name, command.value);
        if (!value) return EXIT_BAD_INPUT;
    }

    // Passing an error code keeps the filesystem calls from throwing; a check that fails then
    // simply reads as false.
    std::error_code ignored;
    if (!dataDir.empty()) {
        // A folder that cannot be one (a file, or below a file) is bad input, not a failure of
        // the store.
        std::filesystem::path existing = std::filesystem::absolute(dataDir, ignored);
        // Climbs to the nearest ancestor that exists. With only /tmp present, /tmp/new/a stops at
        // /tmp and is accepted; if /tmp/notes is a file, /tmp/notes/a stops at that file and is
        // refused. The root is its own parent, so the last test ends the climb there.
        while (!existing.empty() && !std::filesystem::exists(existing, ignored) &&
               existing != existing.parent_path())
            existing = existing.parent_path();
        if (!std::filesystem::is_directory(existing, ignored)) {
            ReportBadInput("--data-dir \"" + Escaped(dataDir) + "\" cannot be a folder: \"" +
                           Escaped(existing.string()) + "\" is not one");
            return EXIT_BAD_INPUT;
        }
        // Must precede the folder lookup below, which would otherwise use the default location.
        platform::DataFolder::SetOverride(dataDir);
    }
    // Reading never creates, repairs or moves the folder or the store.
    const bool reads = name == "list" || name == "get";
    std::optional<std::filesystem::path> folder =
        reads ? platform::DataFolder::Resolve() : platform::DataFolder::Path();
    if (!folder) return EXIT_IO_FAILURE;
    const std::filesystem::path file = *folder / PreferencesStore::FILE_NAME;
    // To a reader a missing file is the same as an empty store: list succeeds with no output, and
    // get reports the key as missing, just as Get does.
    if (reads && !std::filesystem::exists(file, ignored)) {
        if (name == "list") return 0;
        ReportBadInput("no key \"" + Escaped(command.key) + "\" in " + file.string());
        return EXIT_BAD_INPUT;
    }

    PreferencesStore store(file,
                           reads ? PreferencesStore::Access::ReadOnly : PreferencesStore::Access::ReadWrite);
    if (!store.IsOpen()) return EXIT_IO_FAILURE;
    if (name == "list") return List(store);
    if (name == "get") return Get(store, command.key);
    if (name == "delete") return store.DeleteKey(command.key) ? 0 : EXIT_IO_FAILURE;
    if (name == "delete-all") return store.DeleteAll() ? 0 : EXIT_IO_FAILURE;
    // Only the setters reach this line, and for them value was filled before the store was opened.
    return store.Set(command.key, *value) ? 0 : EXIT_IO_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
    // A file size limit fails the write, which is then reported, instead of killing the tool.
    std::signal(SIGXFSZ, SIG_IGN);
    // The store reports its own failures; this only keeps anything unforeseen from crashing.
    try {
        // The result of Run becomes the exit status unchanged; an exception that escapes it counts
        // as a store failure.
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "velm-prefs: %s\n", error.what());
        return EXIT_IO_FAILURE;
    }
}
