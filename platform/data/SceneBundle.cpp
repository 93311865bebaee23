/*
 * Unpacks a zip archive into memory, offers its scenes by name and registers its templates with
 * Resources. Open checks the archive entry by entry and copies the contents out, so neither the
 * archive nor the caller's bytes are needed afterwards. The list of open bundles holds weak
 * pointers, which leaves lifetime to the callers: when the last shared pointer goes, the
 * destructor unloads the bundle. Write produces archives with the version entry that Open demands.
 */
#include "platform/data/SceneBundle.h"

#include <zip.h>

#include "platform/core/Log.h"
#include "platform/data/AssetsFolder.h"
#include "platform/data/Resources.h"

namespace platform {
namespace {

constexpr const char* kVersionEntry = "version";

std::vector<std::weak_ptr<SceneBundle>>& OpenBundles() {
    static std::vector<std::weak_ptr<SceneBundle>> bundles;
    return bundles;
}

// Compares whole path segments, so "a/../b" is refused and "a..b" passes. A trailing slash gives
// one last empty segment with start equal to the size, which compare still allows.
bool IsSafeEntryName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

// Gives an empty string for an entry that is not a template. "templates/Rock.json" has 19
// characters; taking off 10 of prefix and 5 of extension leaves "Rock". "templates/.json" has 15
// and fails the size test.
std::string TemplateName(const std::string& entry) {
    const std::string prefix = "templates/";
    if (entry.rfind(prefix, 0) != 0 || entry.size() <= prefix.size() + 5) return {};
    if (entry.compare(entry.size() - 5, 5, ".json") != 0) return {};
    return entry.substr(prefix.size(), entry.size() - prefix.size() - 5);
}

}  // namespace

std::shared_ptr<SceneBundle> SceneBundle::Open(const std::string& bytes, const std::string& name,
                                               std::string& error) {
    error.clear();
    zip_error_t zipError;
    zip_error_init(&zipError);
    // The 0 leaves the buffer with the caller: libzip reads from `bytes` until zip_discard, so it
    // must stay unchanged through the loop.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zipError);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &zipError) : nullptr;
    if (archive == nullptr) {
        error = "'" + name + "' is not a zip archive: " + zip_error_strerror(&zipError);
        // After a failed open the source still belongs to this function; after a successful one
        // the archive owns it.
        if (source) zip_source_free(source);
        zip_error_fini(&zipError);
        return nullptr;
    }
    zip_error_fini(&zipError);
    std::shared_ptr<SceneBundle> bundle(new SceneBundle());
    bundle->name_ = name;
    std::size_t total = 0;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count && error.empty(); ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0 ||
            !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE)) {
            error = "'" + name + "' has an unreadable entry";
            break;
        }
        const std::string entry = stat.name;
        if (!entry.empty() && entry.back() == '/') continue;  // a folder
        if (!IsSafeEntryName(entry)) {
            error = "'" + name + "' has an entry outside the bundle: '" + entry + "'";
            break;
        }
        total += static_cast<std::size_t>(stat.size);
        // Tested before memory is taken for the entry. The limit, 67108864 bytes, holds for one
        // entry and for the sum: three entries of 30 MiB fail at the third. Testing the single
        // size as well catches one so large that the sum would wrap round.
        if (stat.size > MAX_ENTRY_BYTES || total > MAX_ENTRY_BYTES) {
            error = "'" + name + "' unpacks to more than " + std::to_string(MAX_ENTRY_BYTES) + " bytes";
            break;
        }
        std::string text(static_cast<std::size_t>(stat.size), '\0');
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        const zip_int64_t read = file ? zip_fread(file, text.data(), stat.size) : -1;
        if (file) zip_fclose(file);
        // A short read, a failed read and an entry that did not open (-1) all end here; an empty
        // entry reads 0 and passes.
        if (read != static_cast<zip_int64_t>(stat.size)) {
            error = "'" + name + "' has an unreadable entry: '" + entry + "'";
            break;
        }
        bundle->entries_[entry] = std::move(text);
    }
    // Errors in the loop break instead of returning, so that the archive is released here on those
    // paths too.
    zip_discard(archive);
    if (!error.empty()) return nullptr;
    auto version = bundle->entries_.find(kVersionEntry);
    if (version == bundle->entries_.end()) {
        error = "'" + name + "' has no version entry";
        return nullptr;
    }
    std::string text = version->second;
    // Write ends the version with a newline. What is left must match the number as text, so "1\n"
    // is accepted and "01" is not.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    if (text != std::to_string(BUNDLE_FORMAT_VERSION)) {
        error = "'" + name + "' is of bundle version '" + text + "', not " +
                std::to_string(BUNDLE_FORMAT_VERSION);
        return nullptr;
    }
    for (const auto& [entry, content] : bundle->entries_) {
        const std::string templateName = TemplateName(entry);
        if (!templateName.empty()) Resources::AddBundledTemplate(templateName, content);
    }
    OpenBundles().push_back(bundle);
    return bundle;
}

std::shared_ptr<SceneBundle> SceneBundle::OpenFile(const std::string& path, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "cannot read '" + path + "'";
        return nullptr;
    }
    if (size > MAX_ENTRY_BYTES) {
        error = "'" + path + "' is larger than " + std::to_string(MAX_ENTRY_BYTES) + " bytes";
        return nullptr;
    }
    std::optional<std::string> bytes = AssetsFolder::ReadText(path);
    if (!bytes) {
        error = "cannot read '" + path + "'";
        return nullptr;
    }
    return Open(*bytes, std::filesystem::path(path).filename().string(), error);
}

bool SceneBundle::Write(const std::string& path, const std::map<std::string, std::string>& entries,
                        std::string& error) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr) {
        error = "cannot create '" + path + "'";
        return false;
    }
    std::map<std::string, std::string> all = entries;
    // Replaces any "version" entry the caller passed, and keeps the archive from being empty, for
    // which libzip would leave no file.
    all[kVersionEntry] = std::to_string(BUNDLE_FORMAT_VERSION) + "\n";
    for (const auto& [entry, content] : all) {
        // The archive reads the buffers when it is closed; `all` lives until then.
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        if (source == nullptr ||
            zip_file_add(archive, entry.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            // zip_file_add takes over the source when it succeeds; after a failure it has to be
            // freed here.
            if (source) zip_source_free(source);
            error = "cannot add '" + entry + "' to '" + path + "'";
            zip_discard(archive);
            return false;
        }
    }
    if (zip_close(archive) != 0) {
        error = "cannot write '" + path + "'";
        // A failed zip_close leaves the archive allocated, so it must still be discarded.
        zip_discard(archive);
        return false;
    }
    return true;
}

SceneBundle::~SceneBundle() {
    Unload();
}

// Gives full entry names such as "scenes/Level 1.json", in sorted order, whereas HasScene,
// SceneText and LoadScene take the bare "Level 1".
std::vector<std::string> SceneBundle::GetAllScenePaths() const {
    std::vector<std::string> paths;
    for (const auto& [entry, content] : entries_)
        if (entry.rfind("scenes/", 0) == 0) paths.push_back(entry);
    return paths;
}

bool SceneBundle::HasScene(const std::string& sceneName) const {
    return entries_.count("scenes/" + sceneName + ".json") != 0;
}

std::optional<std::string> SceneBundle::SceneText(const std::string& sceneName) const {
    auto found = entries_.find("scenes/" + sceneName + ".json");
    if (found == entries_.end()) return std::nullopt;
    return found->second;
}

SceneLoadResult SceneBundle::LoadScene(const std::string& sceneName, LoadSceneMode mode) const {
    // An unloaded bundle keeps its texts, so SceneText would still find the scene; the flag makes
    // the load fail as if it were missing.
    std::optional<std::string> text = unloaded_ ? std::nullopt : SceneText(sceneName);
    if (!text) {
        SceneLoadResult result;
        result.errors.push_back({name_ + ":scenes/" + sceneName + ".json", "", "a scene in the bundle"});
        return result;
    }
    return SceneFile::LoadFromText(*text, name_ + ":scenes/" + sceneName + ".json", sceneName, mode);
}

std::shared_ptr<SceneBundle> SceneBundle::FindOpenWithScene(const std::string& sceneName) {
    // Goes in order of opening. The locked pointer keeps the bundle alive during the test and is
    // what the caller receives.
    for (const std::weak_ptr<SceneBundle>& weak : OpenBundles())
        if (std::shared_ptr<SceneBundle> bundle = weak.lock();
            bundle && !bundle->unloaded_ && bundle->HasScene(sceneName))
            return bundle;
    return nullptr;
}

void SceneBundle::Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    std::vector<std::weak_ptr<SceneBundle>>& open = OpenBundles();
    // When the destructor calls this, lock on the bundle's own entry gives null and the first test
    // removes it; on a direct call the second test does. Entries left by other destroyed bundles
    // go as well.
    std::erase_if(open, [this](const std::weak_ptr<SceneBundle>& weak) {
        std::shared_ptr<SceneBundle> bundle = weak.lock();
        return !bundle || bundle.get() == this;
    });
    for (const auto& [entry, content] : entries_) {
        const std::string templateName = TemplateName(entry);
        if (!templateName.empty()) Resources::RemoveBundledTemplate(templateName);
    }
}

}  // namespace platform
