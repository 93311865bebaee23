/*
 * Saves a run's input as lines of text and reads it back. The writer puts down a header and then,
 * per frame, the changes since the frame before, closed by an "f" line with the time step; the
 * parser applies those changes to one running snapshot and copies it at each "f". Digest lines tie
 * a 64-bit value to a frame count, and an "end" line closes a complete recording. Writer and
 * parser share the format without a common definition, so a change to a record has to be made on
 * both sides.
 */
#include "platform/input/InputRecording.h"

#include <cerrno>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/math/SameBits.h"

namespace platform {

namespace {

// The file stores keys by their number in KeyCode, so reordering that enumeration changes what
// existing recordings mean.
constexpr std::size_t KEY_COUNT = static_cast<std::size_t>(KeyCode::Count);

// Without a precision, to_chars gives the shortest text that from_chars turns back into the same
// value, so a replayed number equals the recorded one. It also ignores the locale, which could
// otherwise write a decimal comma.
template <typename T>
std::string Number(T value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("0");
}

std::string Position(const Vector2& p) {
    return Number(p.x) + " " + Number(p.y);
}

// The value is stored as a string whatever its type, so a float goes through Number and not
// through the JSON library's own formatting. The type name beside it tells ParsePreference how to
// read it: an int 5 under the key "level" becomes ["level","int","5"].
std::string PreferenceLine(const PreferenceEntry& entry) {
    std::string value;
    if (const auto* i = std::get_if<std::int32_t>(&entry.value)) value = std::to_string(*i);
    if (const auto* f = std::get_if<float>(&entry.value)) value = Number(*f);
    if (const auto* s = std::get_if<std::string>(&entry.value)) value = *s;
    nlohmann::json line = nlohmann::json::array({entry.key, ToString(entry.type()), value});
    // The indent of -1 keeps the JSON on one line, which the line-based format needs. The replace
    // handler substitutes invalid UTF-8, where the default would throw.
    return "pref " + line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Quoting lets a name hold spaces, and escaping turns a line break into \n, so the name remains
// one token on one line.
std::string JsonString(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// Pads to 16 digits, because ParseDigest refuses any other length: 255 becomes 00000000000000ff.
// The 17th character is the terminating zero.
std::string DigestText(std::uint64_t digest) {
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(digest));
    return buffer;
}

// Writing

RecordingWriter::RecordingWriter(const std::filesystem::path& file, const RecordingHeader& header)
    : path_(file.string()), lastScreenWidth_(header.screenWidth), lastScreenHeight_(header.screenHeight) {
    // Binary mode keeps "\n" as the line end on Windows too; the parser does not strip "\r". When
    // opening fails, file_ stays null and the write methods do nothing, so the caller has to look
    // at the error.
    file_ = std::fopen(path_.c_str(), "wb");
    if (file_ == nullptr) {
        error_ = "cannot write " + path_ + ": " + std::strerror(errno);
        return;
    }
    // This line must come first and "frames" last; the parser takes the header records between
    // them in any order.
    Line(std::string(RecordingHeader::MAGIC) + " " + std::to_string(RecordingHeader::VERSION));
    Line("seed " + std::to_string(header.seed));
    Line("screen " + std::to_string(header.screenWidth) + " " + std::to_string(header.screenHeight));
    Line("scene " + JsonString(header.scene));
    Line("clock " + std::to_string(header.clockMicroseconds));
    for (const PreferenceEntry& entry : header.preferences)
        Line(PreferenceLine(entry));
    Line("frames");
    // Hands the header to the system at once, so it is there even if the process dies before the
    // first frame.
    Flush();
}

RecordingWriter::~RecordingWriter() {
    if (file_ != nullptr) std::fclose(file_);
}

// After a failed write the file is closed and file_ set to null. Later calls then return at once,
// the first error is kept and the destructor does not close the file a second time. The message is
// built before fclose, which may change errno.
void RecordingWriter::Line(const std::string& text) {
    if (file_ == nullptr) return;
    if (std::fputs(text.c_str(), file_) < 0 || std::fputc('\n', file_) == EOF) {
        error_ = "cannot write " + path_ + ": " + std::strerror(errno);
        std::fclose(file_);
        file_ = nullptr;
    }
}

void RecordingWriter::Flush() {
    if (file_ != nullptr && std::fflush(file_) != 0) {
        error_ = "cannot write " + path_ + ": " + std::strerror(errno);
        std::fclose(file_);
        file_ = nullptr;
    }
}

void RecordingWriter::WriteFrame(double deltaTime, const InputSnapshot& input, int screenWidth,
                                 int screenHeight) {
    // Writes changes first and the "f" line last, since "f" is what makes the parser store a
    // frame. A press at (10, 20) with key 5 and a new step of 0.02 gives "down 10 20", "key 5 1",
    // "f 0.02".
    if (file_ == nullptr || ended_) return;
    // The header's size counts as the previous one, so the first frame writes a screen line only
    // if its size differs.
    if (screenWidth != lastScreenWidth_ || screenHeight != lastScreenHeight_)
        Line("screen " + std::to_string(screenWidth) + " " + std::to_string(screenHeight));
    // "down" and "up" carry the position themselves, so "move" is needed only while the held state
    // stays the same.
    if (input.pointerHeld != last_.pointerHeld)
        Line((input.pointerHeld ? "down " : "up ") + Position(input.pointerPosition));
    else if (!SameBits(input.pointerPosition, last_.pointerPosition))
        Line("move " + Position(input.pointerPosition));
    // The count is written in full, not as a change, because the parser sets it back to 0 after
    // each frame.
    if (input.pressesSinceLastFrame > 0) Line("tap " + std::to_string(input.pressesSinceLastFrame));
    // Starts at 1 because the parser refuses key 0.
    for (std::size_t i = 1; i < KEY_COUNT; ++i)
        if (input.keys[i] != last_.keys[i]) Line("key " + std::to_string(i) + (input.keys[i] ? " 1" : " 0"));
    if (input.touchCount != last_.touchCount) Line("touches " + std::to_string(input.touchCount));
    if (input.gyroEnabled != last_.gyroEnabled || !SameBits(input.gravity, last_.gravity))
        Line(std::string("gyro ") + (input.gyroEnabled ? "1 " : "0 ") + Number(input.gravity.x) + " " +
             Number(input.gravity.y) + " " + Number(input.gravity.z));
    // New and changed axes are written with a value. The second loop writes axes that have gone
    // with a name alone, which tells the parser to erase them.
    for (const auto& [name, value] : input.axes) {
        auto it = last_.axes.find(name);
        if (it == last_.axes.end() || !SameBits(it->second, value))
            Line("axis " + JsonString(name) + " " + Number(value));
    }
    for (const auto& [name, value] : last_.axes)
        if (!input.axes.contains(name)) Line("axis " + JsonString(name));
    // A bare "f" repeats the previous time step, which keeps a run with a fixed step short. The
    // first frame has no previous step and so writes its number.
    if (lastDeltaTime_ && *lastDeltaTime_ == deltaTime)
        Line("f");
    else
        Line("f " + Number(deltaTime));
    // Flushing per frame means a crash of the process costs at most the frame being written.
    Flush();
    last_ = input;
    last_.pressesSinceLastFrame = 0;
    lastScreenWidth_ = screenWidth;
    lastScreenHeight_ = screenHeight;
    lastDeltaTime_ = deltaTime;
    ++frames_;
}

// The frame given must be the number of frames written so far, and no input may stand between that
// frame and this line; otherwise ParseRecording rejects the file.
void RecordingWriter::WriteDigest(std::int64_t frame, std::uint64_t digest) {
    if (ended_) return;
    Line("digest " + std::to_string(frame) + " " + DigestText(digest));
    Flush();
}

// Closes the recording: ended_ turns later frames, digests and ends into no-ops, because the
// parser accepts nothing after the "end" line. It takes the frame count from the writer itself, so
// it always fits the frames written.
void RecordingWriter::WriteEnd(std::uint64_t digest) {
    if (ended_) return;
    Line("end " + std::to_string(frames_) + " " + DigestText(digest));
    Flush();
    ended_ = true;
}

// Reading

namespace {

// Reads one line from front to back, with spaces between tokens. It holds a view and not a copy,
// so the text must outlive the parser. A failed read may already have consumed its word, so
// callers give up on the line instead of trying another type.
class LineParser {
  public:
    LineParser(std::string_view text) : rest_(text) {}

    bool AtEnd() {
        SkipSpaces();
        return rest_.empty();
    }
    bool Word(std::string_view& word) {
        SkipSpaces();
        std::size_t end = rest_.find(' ');
        if (end == std::string_view::npos) end = rest_.size();
        if (end == 0) return false;
        word = rest_.substr(0, end);
        rest_.remove_prefix(end);
        return true;
    }
    template <typename T>
    bool Read(T& value) {
        std::string_view word;
        if (!Word(word)) return false;
        // The whole word must be a number: "12x" stops at the x and fails, and so does a value too
        // large for T. from_chars neither skips blanks nor accepts a leading plus sign.
        auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        return ec == std::errc{} && end == word.data() + word.size();
    }
    bool Bit(bool& value) {
        int bit = 0;
        if (!Read(bit) || (bit != 0 && bit != 1)) return false;
        value = bit == 1;
        return true;
    }
    // A JSON string (quotes and escapes) as the next token.
    bool String(std::string& value) {
        // Looks for the closing quote first, because the string may contain spaces that Word would
        // split at. A backslash skips the character after it, so the \" in "a\"b" does not end the
        // token.
        SkipSpaces();
        if (rest_.empty() || rest_.front() != '"') return false;
        std::size_t i = 1;
        while (i < rest_.size() && rest_[i] != '"')
            i += rest_[i] == '\\' ? 2 : 1;
        // Covers a missing closing quote and also a backslash at the very end, where the step of 2
        // goes past the size.
        if (i >= rest_.size()) return false;
        return Json(rest_.substr(0, i + 1), value);
    }
    // The rest of the line as JSON.
    bool RestAsJson(nlohmann::json& value) {
        SkipSpaces();
        // The last argument turns exceptions off; malformed JSON comes back as a discarded value
        // instead.
        value = nlohmann::json::parse(rest_.begin(), rest_.end(), nullptr, false);
        rest_ = {};
        return !value.is_discarded();
    }

  private:
    bool Json(std::string_view token, std::string& value) {
        nlohmann::json parsed = nlohmann::json::parse(token.begin(), token.end(), nullptr, false);
        // A discarded parse is not a string either, so bad escapes fail here. The token is removed
        // from the line only after success.
        if (!parsed.is_string()) return false;
        value = parsed.get<std::string>();
        rest_.remove_prefix(token.size());
        return true;
    }
    void SkipSpaces() {
        while (!rest_.empty() && rest_.front() == ' ')
            rest_.remove_prefix(1);
    }
    std::string_view rest_;
};

// Requires exactly 16 hex digits and nothing after them, so a shortened digest is refused instead
// of being read as a smaller number.
bool ParseDigest(LineParser& p, std::int64_t& frame, std::uint64_t& digest) {
    std::string_view hex;
    if (!p.Read(frame) || !p.Word(hex) || hex.size() != 16) return false;
    auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), digest, 16);
    return ec == std::errc{} && end == hex.data() + hex.size() && p.AtEnd();
}

std::optional<PreferenceEntry> ParsePreference(LineParser& p) {
    nlohmann::json entry;
    // The array must hold three strings: key, type and value. Checking this before
    // get<std::string>() matters, because get throws on another type.
    if (!p.RestAsJson(entry) || !entry.is_array() || entry.size() != 3) return std::nullopt;
    for (const auto& part : entry)
        if (!part.is_string()) return std::nullopt;
    PreferenceEntry out;
    out.key = entry[0].get<std::string>();
    const std::string type = entry[1].get<std::string>();
    const std::string text = entry[2].get<std::string>();
    LineParser value(text);
    if (type == "int") {
        std::int32_t i = 0;
        if (!value.Read(i)) return std::nullopt;
        out.value = i;
    } else if (type == "float") {
        float f = 0;
        if (!value.Read(f)) return std::nullopt;
        out.value = f;
    } else if (type == "string") {
        // Taken whole and not through the LineParser, which would split it at spaces. An empty
        // string is a valid value.
        out.value = text;
    } else {
        return std::nullopt;
    }
    return out;
}

// Applies one input line to `input`; false when it is not one.
bool ApplyInput(std::string_view kind, LineParser& p, InputSnapshot& input) {
    // On failure the snapshot may be partly changed, which does no harm because ParseRecording
    // then drops the whole recording.
    if (kind == "down" || kind == "up" || kind == "move") {
        Vector2 at;
        if (!p.Read(at.x) || !p.Read(at.y)) return false;
        input.pointerPosition = at;
        if (kind != "move") input.pointerHeld = kind == "down";
    } else if (kind == "tap") {
        if (!p.Read(input.pressesSinceLastFrame) || input.pressesSinceLastFrame < 1) return false;
    } else if (kind == "key") {
        std::size_t code = 0;
        bool held = false;
        // The range check protects the array access below, since the number comes straight from
        // the file.
        if (!p.Read(code) || code < 1 || code >= KEY_COUNT || !p.Bit(held)) return false;
        input.keys[code] = held;
    } else if (kind == "touches") {
        if (!p.Read(input.touchCount) || input.touchCount < 0) return false;
    } else if (kind == "gyro") {
        if (!p.Bit(input.gyroEnabled) || !p.Read(input.gravity.x) || !p.Read(input.gravity.y) ||
            !p.Read(input.gravity.z))
            return false;
    } else if (kind == "axis") {
        std::string name;
        if (!p.String(name)) return false;
        float value = 0;
        // A name without a value removes the axis; this is the counterpart of the writer's second
        // axis loop.
        if (p.AtEnd())
            input.axes.erase(name);
        else if (p.Read(value))
            input.axes[name] = value;
        else
            return false;
    } else {
        return false;
    }
    // Text left over after a valid record makes the line an error.
    return p.AtEnd();
}

}  // namespace

// Goes through the sections Magic, Header, Frames and Ended, one line at a time. A malformed line
// ends the parse with an error that names the file and line, while a recording that merely stops
// early succeeds with cutShort set.
RecordingReadResult ParseRecording(const std::string& text, const std::string& name) {
    RecordingReadResult result;
    Recording recording;
    std::size_t lineNumber = 0;
    auto fail = [&](const std::string& what) {
        result.error = name + ":" + std::to_string(lineNumber) + ": " + what;
        return result;
    };

    enum class Section { Magic, Header, Frames, Ended } section = Section::Magic;
    bool seed = false, screen = false, scene = false;
    // The running input state. It lives across frames, so a key stays held until a line releases
    // it.
    InputSnapshot pending;
    int screenWidth = 0, screenHeight = 0;
    std::optional<double> lastDeltaTime;
    bool pendingInput = false;
    std::size_t start = 0;
    while (start < text.size()) {
        ++lineNumber;
        const std::size_t newline = text.find('\n', start);
        if (newline == std::string::npos) {
            // The run stopped in the middle of this line: a whole frame never ends here.
            if (section == Section::Frames) {
                // An unterminated line can look whole and yet be wrong: "f 0.016" cut after "f
                // 0.01" would still parse. So it is thrown away, and the frames before it are
                // kept.
                recording.cutShort = true;
                break;
            }
            if (section == Section::Ended) return fail("expected nothing after the 'end' line");
            if (section == Section::Magic)
                return fail(std::string("not an input recording (expected '") + RecordingHeader::MAGIC + " " +
                            std::to_string(RecordingHeader::VERSION) + "')");
            return fail("the recording is cut short in its header (expected 'frames')");
        }
        const std::string_view line(text.data() + start, newline - start);
        start = newline + 1;
        LineParser p(line);
        std::string_view kind;
        if (section == Section::Ended) return fail("expected nothing after the 'end' line");
        if (section == Section::Magic) {
            int version = 0;
            if (!p.Word(kind) || kind != RecordingHeader::MAGIC)
                return fail(std::string("not an input recording (expected '") + RecordingHeader::MAGIC + " " +
                            std::to_string(RecordingHeader::VERSION) + "')");
            if (!p.Read(version) || !p.AtEnd())
                return fail("expected a format version after the file's kind");
            // Checked before any other record, so another version is reported as such and not as
            // some malformed line further down.
            if (version != RecordingHeader::VERSION)
                return fail("format version " + std::to_string(version) +
                            " is not supported (this build reads " +
                            std::to_string(RecordingHeader::VERSION) + ")");
            section = Section::Header;
            continue;
        }
        if (!p.Word(kind)) return fail("expected a record, not an empty line");
        if (section == Section::Header) {
            RecordingHeader& h = recording.header;
            if (kind == "seed") {
                if (!p.Read(h.seed) || !p.AtEnd()) return fail("expected 'seed' and a whole number");
                seed = true;
            } else if (kind == "screen") {
                if (!p.Read(h.screenWidth) || !p.Read(h.screenHeight) || !p.AtEnd() || h.screenWidth <= 0 ||
                    h.screenHeight <= 0)
                    return fail("expected 'screen' and a width and height in pixels");
                screen = true;
            } else if (kind == "scene") {
                if (!p.String(h.scene) || !p.AtEnd() || h.scene.empty())
                    return fail("expected 'scene' and the scene's name as a JSON string");
                scene = true;
            } else if (kind == "clock") {
                if (!p.Read(h.clockMicroseconds) || !p.AtEnd())
                    return fail("expected 'clock' and microseconds since 1970");
            } else if (kind == "pref") {
                std::optional<PreferenceEntry> entry = ParsePreference(p);
                if (!entry) return fail("expected 'pref' and [key, \"int\"|\"float\"|\"string\", value]");
                h.preferences.push_back(std::move(*entry));
            } else if (kind == "frames") {
                if (!p.AtEnd()) return fail("expected nothing after 'frames'");
                // Seed, screen and scene are required. A missing clock line leaves the header's
                // default, and preferences may be absent.
                if (!seed || !screen || !scene)
                    return fail(std::string("the header lacks its '") +
                                (!seed     ? "seed"
                                 : !screen ? "screen"
                                           : "scene") +
                                "' line");
                section = Section::Frames;
                // Frames start with the header's size; later screen lines change these two
                // variables and leave the header as it was.
                screenWidth = h.screenWidth;
                screenHeight = h.screenHeight;
            } else {
                return fail("expected a header record (seed, screen, scene, clock, pref or frames), not '" +
                            std::string(kind) + "'");
            }
            continue;
        }
        // The frames.
        if (kind == "f") {
            // The step must be from 0 to 1. The test is written as a negated range so that NaN,
            // which fails both comparisons, is refused too.
            double dt = 0;
            if (p.AtEnd()) {
                if (!lastDeltaTime) return fail("expected the first frame's time step after 'f'");
                dt = *lastDeltaTime;
            } else if (!p.Read(dt) || !p.AtEnd() || !(dt >= 0.0 && dt <= 1.0)) {
                return fail("expected 'f' and a time step of 0 to 1 seconds");
            }
            // Stores a full copy of the running state, so a frame can be used without the ones
            // before it.
            recording.frames.push_back({dt, pending, screenWidth, screenHeight});
            // Taps belong to one frame. Without this reset a single "tap 1" would repeat in the
            // frames that follow.
            pending.pressesSinceLastFrame = 0;
            pendingInput = false;
            lastDeltaTime = dt;
        } else if (kind == "digest" || kind == "end") {
            std::int64_t frame = 0;
            std::uint64_t digest = 0;
            const auto frames = static_cast<std::int64_t>(recording.frames.size());
            if (!ParseDigest(p, frame, digest))
                return fail("expected '" + std::string(kind) + "', a frame and 16 hex digits");
            // A digest describes the state right after a frame, so it has to follow the "f" line
            // or another digest directly. After 3 frames only "digest 3" or "end 3" fits, which
            // also reveals missing frames.
            if (pendingInput || frame != frames)
                return fail("expected the digest of frame " + std::to_string(frames) + ", not of frame " +
                            std::to_string(frame));
            if (kind == "end") {
                recording.finalDigest = digest;
                section = Section::Ended;
            } else {
                // A second digest for the same frame replaces the first.
                recording.digests[frame] = digest;
            }
        } else if (kind == "screen") {
            if (!p.Read(screenWidth) || !p.Read(screenHeight) || !p.AtEnd() || screenWidth <= 0 ||
                screenHeight <= 0)
                return fail("expected 'screen' and a width and height in pixels");
            // A size change counts as input, so it too must be followed by an "f" before a digest.
            pendingInput = true;
        } else if (ApplyInput(kind, p, pending)) {
            pendingInput = true;
        } else {
            return fail(
                "expected an input record (down, up, move, tap, key, touches, gyro, axis, screen) or a frame "
                "(f), not '" +
                std::string(line) + "'");
        }
    }
    if (section == Section::Magic) {
        lineNumber = 1;
        return fail(std::string("not an input recording (expected '") + RecordingHeader::MAGIC + " " +
                    std::to_string(RecordingHeader::VERSION) + "'): the file is empty");
    }
    if (section == Section::Header) {
        // The lines read were whole, but "frames" never came; the error points to the line where
        // it was expected.
        ++lineNumber;
        return fail("the recording is cut short in its header (expected 'frames')");
    }
    // Input after the last whole frame belongs to a frame that never ended.
    if (pendingInput) recording.cutShort = true;
    // Without an "end" line the run did not finish, even if its last frame is whole.
    if (!recording.finalDigest) recording.cutShort = true;
    result.recording = std::move(recording);
    return result;
}

// Loads the whole file and parses it in memory. Binary mode passes the bytes on unchanged, and the
// file name goes along to prefix the parser's errors. An empty file opens normally and gets its
// message from ParseRecording.
RecordingReadResult ReadRecording(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        RecordingReadResult result;
        result.error = file.string() + ": cannot be read: " + std::strerror(errno);
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        RecordingReadResult result;
        result.error = file.string() + ": cannot be read";
        return result;
    }
    return ParseRecording(text.str(), file.string());
}

}  // namespace platform
