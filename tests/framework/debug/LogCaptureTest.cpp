// The log file copy, the character ring and the pooled line list.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "framework/debug/DebugLogSerializer.h"
#include "framework/debug/LogBuffer.h"
#include "framework/debug/LogData.h"
#include "platform/core/Log.h"
#include "platform/prefs/DataFolder.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldFixture.h"

namespace {

using platform::LogType;

// Binary mode keeps the "\r\n" line ends as they are on disk, which the byte-for-byte comparisons
// need. A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DebugLogSerializerTest : public velm::test::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Must be in place before Create() runs, because the serializer then takes its path from
        // the data folder.
        platform::DataFolder::SetOverride(folder_.path());
    }
    void TearDown() override {
        // The world is torn down while the override still holds, so a serializer finalised here
        // still sees the temporary folder. The folder itself goes last, with the fixture object.
        WorldFixture::TearDown();
        platform::DataFolder::ClearOverride();
    }
    DebugLogSerializer& Create() {
        auto& object = platform::SceneObject::Create("Logs");
        return object.AddComponent<DebugLogSerializer>();
    }
    std::string LogFile() const { return ReadFile(folder_ / "EngineLog.txt"); }

    velm::test::TempFolder folder_;
};

TEST_F(DebugLogSerializerTest, WritesAScriptedRunByteForByte) {
    {
        // Leftover text shows that a new run replaces the file instead of appending to it. The
        // inner scope closes this stream before the serializer opens the same path.
        std::ofstream old(folder_ / "EngineLog.txt");
        old << "last run's log";
    }
    DebugLogSerializer& serializer = Create();
    EXPECT_EQ(DebugLogSerializer::_sLogFilePath(), (folder_ / "EngineLog.txt").string());
    // The path is announced in the engine log but is absent from the file, whose expected text
    // starts at "Game started".
    EXPECT_EQ(log_.Infos().at(0),
              "[DebugLogSerializer] Log file path: " + (folder_ / "EngineLog.txt").string());
    platform::Log::Info("Game started");
    platform::Log::Warning("Low memory");
    // A caught exception carries the handler's stack; the file keeps its second line only.
    platform::Log::Write(LogType::Exception, "std::runtime_error: disk full", "frame0\nframe1\nframe2\n");
    world().SendApplicationFocus(true);  // gaining the focus writes nothing
    world().SendApplicationFocus(false);
    platform::Log::Error("Ünïcode stays UTF-8");
    // Quitting writes the closing line and closes the file, so the message logged next must leave
    // no trace in it.
    world().SendApplicationQuit();
    platform::Log::Info("after the end");
    EXPECT_FALSE(serializer.isFileOpen());

    // Each entry ends with an empty line, and an exception adds a flush notice of its own. The
    // literal is split after \xAF because a hex escape takes every hex digit that follows: the "c"
    // of "code" would become part of it.
    EXPECT_EQ(LogFile(),
              "Game started\r\n\r\n"
              "Low memory\r\n\r\n"
              "std::runtime_error: disk full\r\nframe1\r\n\r\n"
              "Exception detected! Flushing log file!\r\n\r\n"
              "Application was paused!\r\n\r\n"
              "\xC3\x9Cn\xC3\xAF"
              "code stays UTF-8\r\n\r\n"
              "External Message Handler destroyed [OnApplicationQuit]\r\n\r\n");
}

TEST_F(DebugLogSerializerTest, StackTraceLineIsTheSecondLineOnlyWhenThereIsOne) {
    struct Case {
        const char* trace;
        const char* written;
    } cases[] = {
        {"", "m\r\n\r\n"},
        {"only frame", "m\r\n\r\n"},
        {"only frame\n", "m\r\n\r\n"},  // an empty second piece is no line
        {"a\nb\nc", "m\r\nb\r\n\r\n"},
        {"a\nb", "m\r\nb\r\n\r\n"},
    };
    // Each case gets a new serializer and so a fresh file. OnLog() is called directly to control
    // the trace exactly, and the file is read before the object is destroyed, while "end" is the
    // closing reason.
    for (const Case& c : cases) {
        DebugLogSerializer& serializer = Create();
        serializer.OnLog("m", c.trace, LogType::Info);
        serializer.FinaliseLog("end");
        EXPECT_EQ(LogFile(), std::string(c.written) + "External Message Handler destroyed [end]\r\n\r\n")
            << c.trace;
        platform::DestroyImmediate(serializer.sceneObject());
    }
}

TEST_F(DebugLogSerializerTest, IsFlushedAfterEachFrameAndFinalisedWhenDestroyed) {
    DebugLogSerializer& serializer = Create();
    platform::Log::Info("one");
    // One frame has to pass before the text can be expected on disk; no quit, focus loss or
    // exception has forced it out here.
    Frames(1);
    EXPECT_EQ(LogFile(), "one\r\n\r\n");
    // Destruction without a quit still finalises the file, with its own reason in the closing
    // line, and ends the subscription: the later message changes nothing.
    platform::DestroyImmediate(serializer.sceneObject());
    EXPECT_EQ(LogFile(), "one\r\n\r\nExternal Message Handler destroyed [OnDestroyed]\r\n\r\n");
    platform::Log::Info("no listener left");
    EXPECT_EQ(LogFile(), "one\r\n\r\nExternal Message Handler destroyed [OnDestroyed]\r\n\r\n");
}

TEST_F(DebugLogSerializerTest, AFileThatCannotBeOpenedIsAnErrorNotAFailure) {
    std::filesystem::create_directory(folder_ / "EngineLog.txt");  // a folder where the file should go
    DebugLogSerializer& serializer = Create();
    EXPECT_FALSE(serializer.isFileOpen());
    ASSERT_EQ(log_.Errors().size(), 1u);
    EXPECT_EQ(log_.Errors()[0],
              "[DebugLogSerializer] Cannot open the log file " + (folder_ / "EngineLog.txt").string());
    // With no file open, logging and quitting must simply pass through; getting to the end of the
    // test is the check.
    platform::Log::Info("ignored");
    world().SendApplicationQuit();
}

TEST(EngineLogTest, ExceptionsAndAssertionsCarryTheStack) {
    velm::test::LogCapture log;
    platform::Log::SetEchoEnabled(false);
    platform::Log::Exception(std::runtime_error("disk full"));
    // An assertion that holds logs nothing, which is why two messages are expected from three
    // calls.
    platform::Log::Assert(true, "holds");
    platform::Log::Assert(false, "broken");
    // Switched back on before the first ASSERT, which would leave the test early on failure and
    // keep the echo off for later tests.
    platform::Log::SetEchoEnabled(true);
    ASSERT_EQ(log.messages().size(), 2u);
    EXPECT_EQ(log.messages()[0].type, LogType::Exception);
    EXPECT_EQ(log.messages()[0].text, "std::runtime_error: disk full");
    EXPECT_EQ(log.messages()[1].type, LogType::Assert);
    EXPECT_EQ(log.messages()[1].text, "broken");
    for (const auto& message : log.messages()) {
        // At least two line ends mean at least two frames, so a reader that keeps the second line
        // of the trace has one to take.
        EXPECT_GE(std::count(message.stackTrace.begin(), message.stackTrace.end(), '\n'), 2)
            << message.stackTrace;
        EXPECT_EQ(message.stackTrace.back(), '\n');
    }
}

// --- LogBuffer ---

struct Entry {
    char type;
    std::string text;
    bool operator==(const Entry&) const = default;
};
// Lets a failed comparison print entries as "W:text" instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Entry& e) {
    return out << e.type << ":" << e.text;
}

// Flattens the three callbacks into one list in the order of the visit. The letter records which
// callback was called, so a comparison covers the kind, the text and the order together.
std::vector<Entry> Entries(const LogBuffer& buffer) {
    std::vector<Entry> entries;
    buffer.ForEachEntry(
        [&](const std::string& t) {
            entries.push_back({'M', t});
        },
        [&](const std::string& t) {
            entries.push_back({'W', t});
        },
        [&](const std::string& t) {
            entries.push_back({'E', t});
        });
    return entries;
}

class LogBufferTest : public velm::test::WorldFixture {};

TEST_F(LogBufferTest, ATestBufferHoldsOneEntryOf28CharactersAndRefuses29) {
    LogBuffer buffer(LogBuffer::EBufferSize::TEST);
    EXPECT_EQ(LogBuffer::GetBufferSizeInChars(LogBuffer::EBufferSize::TEST), 32);
    // An entry takes three positions besides its characters and one position stays free: 28 + 3 +
    // 1 = 32. With 29 characters it cannot fit even in an empty buffer.
    const std::string a(28, 'a'), b(28, 'b');
    buffer.Log(a);
    EXPECT_EQ(Entries(buffer), (std::vector<Entry>{{'M', a}}));
    buffer.LogWarning(b);
    EXPECT_EQ(Entries(buffer), (std::vector<Entry>{{'W', b}}));
    EXPECT_EQ(buffer._dropCount(), 1);
    // A message that can never fit is refused before anything is dropped, so the stored warning
    // survives and the refusal goes to the engine log.
    buffer.LogError(std::string(29, 'c'));
    EXPECT_EQ(Entries(buffer), (std::vector<Entry>{{'W', b}}));
    EXPECT_EQ(log_.Errors(), std::vector<std::string>{"[LogBuffer] message too long"});
}

TEST_F(LogBufferTest, EntriesThatCrossTheEndOfTheArrayReadBackWhole) {
    LogBuffer buffer(LogBuffer::EBufferSize::TEST);
    buffer.Log("0123456789");         // positions 0..12
    buffer.LogWarning("abcdefghij");  // 13..25
    buffer.LogError("KLMNOPQRSTUV");  // 26..40: wraps, drops the first entry
    EXPECT_EQ(Entries(buffer), (std::vector<Entry>{{'W', "abcdefghij"}, {'E', "KLMNOPQRSTUV"}}));
    EXPECT_EQ(buffer._dropCount(), 1);
    // Positions keep counting past the 32 characters of the array instead of wrapping: the error
    // starts at 26 and takes 12 + 3, so the next one is 41, which is index 9 in the array.
    EXPECT_EQ(buffer._firstEntryPos(), 13);
    EXPECT_EQ(buffer._nextEntryPos(), 41);
    // Positions 13 to 40 hold 28 characters, and 28 + 6 exceeds 32. Without the warning 15 remain,
    // and 15 + 6 fits.
    buffer.Log("xy");  // needs 6: the warning goes, the error stays
    EXPECT_EQ(Entries(buffer), (std::vector<Entry>{{'E', "KLMNOPQRSTUV"}, {'M', "xy"}}));
    EXPECT_EQ(buffer._dropCount(), 2);
}

TEST_F(LogBufferTest, CountsUtf16CharactersAndStampsTheRealTime) {
    clock_->Advance(1.5);
    LogBuffer buffer(LogBuffer::EBufferSize::_1K, true);
    buffer.Log("€uro");
    EXPECT_EQ(Entries(buffer), (std::vector<Entry>{{'M', "@1.5: €uro"}}));
    // The stamp "@1.5: " has 6 characters and "€uro" has 4. The euro sign is one UTF-16 character
    // but three UTF-8 bytes, so counting bytes would give 3 + 12.
    EXPECT_EQ(buffer._nextEntryPos(), 3 + 10);
}

TEST_F(LogBufferTest, DumpsToTheEngineLogAndClears) {
    LogBuffer buffer(LogBuffer::EBufferSize::_1K);
    buffer.Log("m");
    buffer.LogWarning("w");
    buffer.LogError("e");
    // Passing false keeps the entries for another dump; the default call below empties the buffer.
    // Each entry goes out at the level it was stored with.
    buffer.DumpToEngineLog("> ", false);
    EXPECT_EQ(log_.Infos(), std::vector<std::string>{"> m"});
    EXPECT_EQ(log_.Warnings(), std::vector<std::string>{"> w"});
    EXPECT_EQ(log_.Errors(), std::vector<std::string>{"> e"});
    EXPECT_EQ(Entries(buffer).size(), 3u);
    buffer.DumpToEngineLog();
    EXPECT_TRUE(Entries(buffer).empty());
    EXPECT_EQ(buffer._dropCount(), 0);
}

TEST_F(LogBufferTest, FedFromTheLogItNeverStoresOrRecursesOnItsOwnLines) {
    LogBuffer buffer(LogBuffer::EBufferSize::ZERO);  // every entry is too long, its own error too
    LogBuffer keeper(LogBuffer::EBufferSize::_1K);
    // Runs nested: refusing "hello" logs an error, which calls this again before the keeper has
    // seen "hello". Without a guard in the buffers, that error would be refused and logged without
    // end.
    auto feed = platform::Delegate<void(const platform::LogMessage&)>([&](const platform::LogMessage& m) {
        buffer.LogError(m.text);
        keeper.LogError(m.text);
    });
    platform::Log::OnMessage() += feed;
    platform::Log::Info("hello");
    keeper.DumpToEngineLog("again: ");
    // The delegate refers to both local buffers, so it has to be off the log before they go out of
    // scope.
    platform::Log::OnMessage() -= feed;
    // The keeper took the refusal before "hello" (it was logged first); each dumped line is
    // refused once by the tiny buffer, and neither buffer stores its own lines.
    const std::string tooLong = "[LogBuffer] message too long";
    EXPECT_EQ(log_.Errors(),
              (std::vector<std::string>{tooLong, "again: " + tooLong, tooLong, "again: hello", tooLong}));
}

// --- LogData ---

TEST(LogDataTest, KeepsTheNewestLinesAndRecyclesTheOldest) {
    LogData data(3, 10);
    std::vector<std::pair<LogData::ILine*, std::string>> removed;
    std::vector<LogData::ILine*> added;
    // The text is copied during the call because the line object is reused for a later message.
    // Seeing "one" here also requires the event to come before the object is overwritten.
    auto onRemoved = platform::Delegate<void(LogData::ILine*)>(
        [&](LogData::ILine* line) { removed.emplace_back(line, line->_pFullMessage()); });
    auto onAdded =
        platform::Delegate<void(LogData::ILine*)>([&](LogData::ILine* line) { added.push_back(line); });
    data._pOnLineRemoved() += onRemoved;
    data._pOnLineAdded() += onAdded;
    // Five messages pass through room for three: "four" pushes out "one" and the last message
    // pushes out "two".
    for (const char* m : {"one", "two", "three", "four", "a message of 25 characters"})
        data.OnLog(m, "trace", LogType::Warning);

    std::vector<std::string> kept;
    for (LogData::ILine* line : data)
        kept.push_back(line->_pFullMessage());
    EXPECT_EQ(kept, (std::vector<std::string>{"three", "four", "a message of 25 characters"}));
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(removed[0].second, "one");
    EXPECT_EQ(removed[0].first, added[3]);  // the object that then took "four"
    EXPECT_EQ(removed[1].second, "two");
    EXPECT_EQ(removed[1].first, added[4]);
    EXPECT_EQ(data._pLastLine()->_pPartMessage(), "a message ");
    EXPECT_EQ(data._pLastLine()->_pStackTrace(), "trace");
    EXPECT_EQ(data._pLastLine()->_pLogType(), LogType::Warning);

    removed.clear();
    // A reset reports every line it drops, just as recycling does, so a listener can let go of its
    // pointers.
    data.Reset();
    EXPECT_EQ(removed.size(), 3u);
    EXPECT_EQ(data._pLastLine(), nullptr);
    EXPECT_EQ(data.begin(), data.end());
}

TEST(LogDataTest, PausesFiltersAndCutsPartsByCharacters) {
    LogData data(4, -5);  // a negative part length counts as 0
    data._pIsLoggingPaused(true);
    data.OnLog("dropped", "", LogType::Info);
    data._pIsLoggingPaused(false);
    EXPECT_EQ(data._pLastLine(), nullptr);
    // The filter returns true for the lines to keep.
    data._pLineFilter(
        [](const std::string&, const std::string&, LogType type) { return type == LogType::Error; });
    data.OnLog("info", "", LogType::Info);
    data.OnLog("error", "", LogType::Error);
    ASSERT_NE(data._pLastLine(), nullptr);
    EXPECT_EQ(data._pLastLine()->_pFullMessage(), "error");
    EXPECT_EQ(data._pLastLine()->_pPartMessage(), "");

    LogData cut(1, 2);
    // Two characters are kept, here six bytes; cutting after two bytes would split the first euro
    // sign.
    cut.AddLine("€€€", "", LogType::Info);
    EXPECT_EQ(cut._pLastLine()->_pPartMessage(), "€€");

    // With no room at all there is no oldest line to recycle, so adding one must leave the list
    // empty.
    LogData none(0, 10);
    none.AddLine("kept nowhere", "", LogType::Info);
    EXPECT_EQ(none._pLastLine(), nullptr);
}

}  // namespace
