// The pair and record text format: exact bytes written, and what reading gives back.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "framework/savedata/SimpleDataSerializer.h"

namespace {

using Text = SimpleDataSerializer::Text;
using Pair = std::pair<Text, Text>;
using Record = std::vector<Pair>;

// Checks the text format by comparing whole strings, both for writing and for reading. The write
// helpers turn vectors into the counts and index functions that the serializer asks for, and
// ReadPairs folds the reader's callbacks back into one line of text. A Text may hold no value,
// which is different from an empty string, and the null text given to a serializer decides how
// such a value is written and recognised.
std::string WritePairs(SimpleDataSerializer& serializer, const std::vector<Pair>& pairs) {
    return serializer.SerializePairs(
        static_cast<int>(pairs.size()), [&](int i) { return pairs[static_cast<std::size_t>(i)].first; },
        [&](int i) { return pairs[static_cast<std::size_t>(i)].second; });
}

// The lookups are not bounds checked, so they rely on the serializer asking only for indices below
// the counts it was given.
std::string WriteRecords(SimpleDataSerializer& serializer, const std::vector<Record>& records) {
    const auto at = [&](int r, int i) -> const Pair& {
        return records[static_cast<std::size_t>(r)][static_cast<std::size_t>(i)];
    };
    return serializer.SerializeRecords(
        static_cast<int>(records.size()),
        [&](int r) { return static_cast<int>(records[static_cast<std::size_t>(r)].size()); },
        [&](int r, int i) { return at(r, i).first; }, [&](int r, int i) { return at(r, i).second; });
}

// "count|index:key=value|..." with "<none>" for a value that is none.
std::string ReadPairs(const SimpleDataSerializer& serializer, const std::string& text) {
    // The count arrives before the pairs, so it leads the line. It counts pieces of text, not
    // pairs, and can be larger than the number of pairs that follow.
    std::string out;
    serializer.DeserializePairs(
        text, [&](int count) { out += std::to_string(count); },
        [&](int index, const std::string& key, const Text& value) {
            out += "|" + std::to_string(index) + ":" + key + "=" + value.value_or("<none>");
        });
    return out;
}

struct PairCase {
    const char* name;
    std::vector<Pair> pairs;
    Text nullText;
    std::string expected;
};

TEST(SimpleDataSerializerTest, PairsAreWrittenByteExact) {
    // A none key always drops its pair, while a none value drops it only if there is no null text.
    // Separators stand only between pairs that are written: with k and l left out, j:1 has none on
    // either side.
    const std::vector<PairCase> cases = {
        {"two pairs", {{"Money", "FLOAT"}, {"Power", "FLOAT"}}, "null", "Money:FLOAT;Power:FLOAT"},
        {"one pair has no separator", {{"Money", "FLOAT"}}, "null", "Money:FLOAT"},
        {"none value with null text", {{"k", std::nullopt}, {"j", "1"}}, "null", "k:null;j:1"},
        {"none value without null text is left out",
         {{"k", std::nullopt}, {"j", "1"}, {"l", std::nullopt}},
         std::nullopt,
         "j:1"},
        {"none key is left out even with a value", {{std::nullopt, "1"}, {"j", "2"}}, "null", "j:2"},
        {"empty key and value are written", {{"", ""}}, "null", ":"},
        {"nothing written at all", {{std::nullopt, "1"}}, "null", ""},
        {"no pairs", {}, "null", ""},
    };
    for (const PairCase& c : cases) {
        SimpleDataSerializer serializer(u';', u':', c.nullText);
        EXPECT_EQ(WritePairs(serializer, c.pairs), c.expected) << c.name;
    }
}

TEST(SimpleDataSerializerTest, RecordsAreWrittenByteExact) {
    SimpleDataSerializer serializer;  // "#", ";", "=", no null text
    // An empty record writes no pairs but keeps its place, so the two separators around the middle
    // record stand side by side.
    EXPECT_EQ(WriteRecords(serializer, {{{"a", "1"}, {"b", "2"}}, {}, {{"c", "3"}}}), "a=1;b=2##c=3");
    EXPECT_EQ(WriteRecords(serializer, {{}, {}}), "#");
    // The only pair of the first record is left out for want of a null text, yet the record still
    // counts and the text starts with its separator.
    EXPECT_EQ(WriteRecords(serializer, {{{"a", std::nullopt}}, {{"b", "2"}}}), "#b=2");
    EXPECT_EQ(WriteRecords(serializer, {}), "");
    // The shared buffer is cleared between serialisations.
    EXPECT_EQ(WritePairs(serializer, {{"x", "1"}}), "x=1");
    EXPECT_EQ(WriteRecords(serializer, {{{"y", "2"}}}), "y=2");
}

TEST(SimpleDataSerializerTest, MissingFunctionsOrCountsWriteNothing) {
    SimpleDataSerializer serializer;
    const SimpleDataSerializer::GetPairText key = [](int) { return Text("k"); };
    // A function is missing although the count is 1, so the result is empty text and no call is
    // made through the null function.
    EXPECT_EQ(serializer.SerializePairs(1, key, nullptr), "");
    EXPECT_EQ(serializer.SerializePairs(1, nullptr, key), "");
    EXPECT_EQ(serializer.SerializePairs(0, key, key), "");
    EXPECT_EQ(serializer.SerializeRecords(
                  1, nullptr, [](int, int) { return Text("k"); }, [](int, int) { return Text("v"); }),
              "");
}

TEST(SimpleDataSerializerTest, TheStaticPairFormAppendsAndTheRecordFormClears) {
    // The text already in the buffer shows the difference: the pair form keeps it and writes
    // behind it, while the record form below discards it together with the pair added in between.
    std::string sb = "before;";
    SimpleDataSerializer::SerializePairs(
        1, [](int) { return Text("k"); }, [](int) { return Text("v"); }, u';', u'=', std::nullopt, sb);
    EXPECT_EQ(sb, "before;k=v");
    SimpleDataSerializer::SerializeRecords(
        1, [](int) { return 1; }, [](int, int) { return Text("k"); }, [](int, int) { return Text("v"); },
        u'#', u';', u'=', std::nullopt, sb);
    EXPECT_EQ(sb, "k=v");
}

TEST(SimpleDataSerializerTest, ReadingPairs) {
    const SimpleDataSerializer keyList(u';', u':', "null");
    // With an empty null text, a= reads as none, whereas the key list serializer above reads k: as
    // an empty string.
    const SimpleDataSerializer formData(u'&', u'=', "");
    // The index is the position of the piece in the text, counting pieces that hold no pair. In
    // a:1;;b;c:3 there are four pieces, and only 0 and 3 reach the pair function.
    const std::vector<std::tuple<const char*, const SimpleDataSerializer*, std::string, std::string>> cases =
        {
            {"key list", &keyList, "Money:FLOAT;Power:FLOAT", "2|0:Money=FLOAT|1:Power=FLOAT"},
            {"null text reads as none", &keyList, "k:null", "1|0:k=<none>"},
            {"empty value is not none without that null text", &keyList, "k:", "1|0:k="},
            {"empty null text", &formData, "a=&b=2", "2|0:a=<none>|1:b=2"},
            {"value is the part up to the next key/value separator", &formData, "a=1;b=2", "1|0:a=1;b"},
            {"further parts are dropped", &keyList, "a:1:2", "1|0:a=1"},
            {"empty text is one piece and no pair", &keyList, "", "1"},
            {"a piece without separator keeps its index", &keyList, "a:1;;b;c:3", "4|0:a=1|3:c=3"},
            {"trailing separator", &keyList, "a:1;", "2|0:a=1"},
        };
    for (const auto& [name, serializer, text, expected] : cases)
        EXPECT_EQ(ReadPairs(*serializer, text), expected) << name;
}

TEST(SimpleDataSerializerTest, ReadingRecords) {
    // Only the null text is given here; the separators stay at the defaults '#', ';' and '='.
    const SimpleDataSerializer serializer("null");
    std::string out;
    serializer.DeserializeRecords(
        "a=1;b=null##c=3", [&](int count) { out += "records " + std::to_string(count); },
        [&](int record, int count) {
            out += " | r" + std::to_string(record) + " has " + std::to_string(count);
        },
        [&](int record, int index, const std::string& key, const Text& value) {
            out += " " + std::to_string(record) + "." + std::to_string(index) + " " + key + "=" +
                   value.value_or("<none>");
        });
    // The empty record between the two '#' is reported with a count of 1, because empty text is
    // still one piece, but no pair follows for it.
    EXPECT_EQ(out, "records 3 | r0 has 2 0.0 a=1 0.1 b=<none> | r1 has 1 | r2 has 1 2.0 c=3");

    // The counts are optional; the pairs are not.
    out.clear();
    serializer.DeserializeRecords(
        "a=1#b=2", nullptr, nullptr,
        [&](int record, int, const std::string& key, const Text&) { out += std::to_string(record) + key; });
    EXPECT_EQ(out, "0a1b");
    // Without a pair function there is nothing to deliver, and the call has to return quietly.
    serializer.DeserializeRecords("a=1", nullptr, nullptr, nullptr);
}

TEST(SimpleDataSerializerTest, NonAsciiSeparatorsRoundTrip) {
    // Each separator is one UTF-16 unit but takes two bytes in the UTF-8 text, so it has to be
    // written and matched as a whole sequence. The accented letters check that other two-byte
    // characters are not split.
    SimpleDataSerializer serializer(u'\u00a7', u'\u00b7', std::nullopt);  // "§" and "·"
    const std::string text = WritePairs(serializer, {{"k\u00e9", "1"}, {"b", "\u00e92"}});
    EXPECT_EQ(text, "k\u00e9\u00b71\u00a7b\u00b7\u00e92");
    EXPECT_EQ(ReadPairs(serializer, text), "2|0:k\u00e9=1|1:b=\u00e92");
}

TEST(SimpleDataSerializerTest, KeyValueHelpers) {
    std::string sb;
    SimpleDataSerializer::SerializeKeyValue("k", std::nullopt, u'=', "nil", sb);
    EXPECT_EQ(sb, "k=nil");
    std::string seen;
    const auto record = [&](const std::string& key, const Text& value) {
        seen = key + "/" + value.value_or("-");
    };
    // The value equals the null text, so the function is called with none, shown as "-", and the
    // result is true.
    EXPECT_TRUE(SimpleDataSerializer::DeserializeKeyValue("k=nil", record, u'=', "nil"));
    EXPECT_EQ(seen, "k/-");
    // Without a separator the function is not called, so seen keeps the text from the call before.
    EXPECT_FALSE(SimpleDataSerializer::DeserializeKeyValue("novalue", record, u'=', "nil"));
    EXPECT_EQ(seen, "k/-");
}

}  // namespace
