/*
 * Turns indexed key/value callbacks into separated text and splits such text back into callbacks.
 * The instance methods forward their stored separators and null text to static methods that do the
 * work. Records are built on pairs: each record's text is written or read by the static pair
 * method, with the record number bound into the callbacks. Writing gathers everything in one
 * string, while reading cuts views of the input and copies a key or value only when it is handed
 * over.
 */
#include "framework/savedata/SimpleDataSerializer.h"

#include <utility>
#include <vector>

#include "platform/text/Utf16.h"

namespace {

// A code unit beyond ASCII takes several UTF-8 bytes, for example two for U+00A7, so callers must
// treat the result as a string and not as one char.
std::string Encoded(char16_t separator) {
    return platform::FromUtf16(std::u16string_view(&separator, 1));
}

// Every piece between separators, empty ones included.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    // The pieces are views into `text`, which must outlive them; the separator may be a temporary.
    // It must not be empty, or `start` would never move on.
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    // The tail is added even when empty, so the result holds at least one piece: "a;" gives "a"
    // and "", and an empty text gives one empty piece.
    pieces.push_back(text.substr(start));
    return pieces;
}

int CountOf(const std::vector<std::string_view>& pieces) {
    return static_cast<int>(pieces.size());
}

}  // namespace

SimpleDataSerializer::SimpleDataSerializer()
    : SimpleDataSerializer(DEFAULT_RECORD_SEPARATOR, DEFAULT_PAIR_SEPARATOR, DEFAULT_KEY_VALUE_SEPARATOR,
                           std::nullopt) {}

SimpleDataSerializer::SimpleDataSerializer(Text nullValue)
    : SimpleDataSerializer(DEFAULT_RECORD_SEPARATOR, DEFAULT_PAIR_SEPARATOR, DEFAULT_KEY_VALUE_SEPARATOR,
                           std::move(nullValue)) {}

SimpleDataSerializer::SimpleDataSerializer(char16_t pairSeparator, char16_t keyValueSeparator, Text nullValue)
    : SimpleDataSerializer(INVALID_SEPARATOR, pairSeparator, keyValueSeparator, std::move(nullValue)) {}

SimpleDataSerializer::SimpleDataSerializer(char16_t recordSeparator, char16_t pairSeparator,
                                           char16_t keyValueSeparator, Text nullValue)
    : _recordSeparator(recordSeparator),
      _pairSeparator(pairSeparator),
      _keyValueSeparator(keyValueSeparator),
      _nullValue(std::move(nullValue)) {}

std::string SimpleDataSerializer::SerializePairs(int pairCount, const GetPairText& getKey,
                                                 const GetPairText& getValue) {
    // The static form only appends, so without this the text of the previous call would stay in
    // front.
    _sb.clear();
    SerializePairs(pairCount, getKey, getValue, _pairSeparator, _keyValueSeparator, _nullValue, _sb);
    return _sb;
}

std::string SimpleDataSerializer::SerializeRecords(int recordCount, const GetRecordPairCount& getPairCount,
                                                   const GetRecordPairText& getKey,
                                                   const GetRecordPairText& getValue) {
    // No clear is needed here, because the static record form empties the buffer itself, even when
    // it then writes nothing.
    SerializeRecords(recordCount, getPairCount, getKey, getValue, _recordSeparator, _pairSeparator,
                     _keyValueSeparator, _nullValue, _sb);
    return _sb;
}

void SimpleDataSerializer::DeserializePairs(std::string_view data, const SetCount& setPairCount,
                                            const SetPair& setPair) const {
    DeserializePairs(data, setPairCount, setPair, _pairSeparator, _keyValueSeparator, _nullValue);
}

void SimpleDataSerializer::DeserializeRecords(std::string_view data, const SetCount& setRecordCount,
                                              const SetRecordPairCount& setPairCount,
                                              const SetRecordPair& setPair) const {
    DeserializeRecords(data, setRecordCount, setPairCount, setPair, _recordSeparator, _pairSeparator,
                       _keyValueSeparator, _nullValue);
}

void SimpleDataSerializer::SerializePairs(int pairCount, const GetPairText& getKey,
                                          const GetPairText& getValue, char16_t pairSeparator,
                                          char16_t keyValueSeparator, const Text& nullValue,
                                          std::string& sb) {
    if (!getKey || !getValue || pairCount < 1) return;
    const std::string separator = Encoded(pairSeparator);
    // A flag rather than `index > 0`, because pairs can be skipped: if pair 0 has no key and pair
    // 1 is b with value 2, the text must be "b=2" and not ";b=2".
    bool isFirst = true;
    for (int index = 0; index < pairCount; ++index) {
        const Text key = getKey(index);
        if (!key) continue;
        const Text value = getValue(index);
        // A dropped pair leaves no gap, so later pairs move up on reading: if pair 1 of three is
        // dropped, pair 2 comes back with index 1.
        if (!value && !nullValue) continue;
        if (!isFirst) sb += separator;
        isFirst = false;
        SerializeKeyValue(*key, value, keyValueSeparator, nullValue, sb);
    }
}

void SimpleDataSerializer::SerializeRecords(int recordCount, const GetRecordPairCount& getPairCount,
                                            const GetRecordPairText& getKey,
                                            const GetRecordPairText& getValue, char16_t recordSeparator,
                                            char16_t pairSeparator, char16_t keyValueSeparator,
                                            const Text& nullValue, std::string& sb) {
    sb.clear();
    if (!getPairCount || !getKey || !getValue || recordCount < 1) return;
    const std::string separator = Encoded(recordSeparator);
    for (int record = 0; record < recordCount; ++record) {
        // Unlike pairs, an empty record keeps its place, so record numbers survive: pair counts of
        // 1, 0 and 1 give "a=1##b=2".
        if (record > 0) sb += separator;
        SerializePairs(
            getPairCount(record), [&](int index) { return getKey(record, index); },
            [&](int index) { return getValue(record, index); }, pairSeparator, keyValueSeparator, nullValue,
            sb);
    }
}

void SimpleDataSerializer::DeserializePairs(std::string_view data, const SetCount& setPairCount,
                                            const SetPair& setPair, char16_t pairSeparator,
                                            char16_t keyValueSeparator, const Text& nullValue) {
    // Without a pair receiver nothing is read, and the count is not reported either.
    if (!setPair) return;
    const std::vector<std::string_view> pieces = Split(data, Encoded(pairSeparator));
    // The count comes before the first pair, so a receiver can size its storage here. It is an
    // upper limit on the pairs that follow: "a=1;;b=2" reports 3, then gives pairs at 0 and 2
    // only.
    if (setPairCount) setPairCount(CountOf(pieces));
    for (int index = 0; index < CountOf(pieces); ++index) {
        DeserializeKeyValue(
            pieces[static_cast<std::size_t>(index)],
            [&](const std::string& key, const Text& value) { setPair(index, key, value); }, keyValueSeparator,
            nullValue);
    }
}

void SimpleDataSerializer::DeserializeRecords(std::string_view data, const SetCount& setRecordCount,
                                              const SetRecordPairCount& setPairCount,
                                              const SetRecordPair& setPair, char16_t recordSeparator,
                                              char16_t pairSeparator, char16_t keyValueSeparator,
                                              const Text& nullValue) {
    if (!setPair) return;
    const std::vector<std::string_view> records = Split(data, Encoded(recordSeparator));
    if (setRecordCount) setRecordCount(CountOf(records));
    for (int record = 0; record < CountOf(records); ++record) {
        SetCount recordPairCount;
        // Wrapped only when set. A lambda around an empty function would itself count as set, and
        // the pair method would then call through to the empty one, which throws
        // std::bad_function_call.
        if (setPairCount) recordPairCount = [&](int count) { setPairCount(record, count); };
        DeserializePairs(
            records[static_cast<std::size_t>(record)], recordPairCount,
            [&](int index, const std::string& key, const Text& value) { setPair(record, index, key, value); },
            pairSeparator, keyValueSeparator, nullValue);
    }
}

void SimpleDataSerializer::SerializeKeyValue(const std::string& key, const Text& value,
                                             char16_t keyValueSeparator, const Text& nullValue,
                                             std::string& sb) {
    sb += key;
    sb += Encoded(keyValueSeparator);
    // With neither a value nor a null text the result is "key=", which reads back as an empty
    // value; SerializePairs leaves such a pair out before it gets here.
    if (value) {
        sb += *value;
    } else if (nullValue) {
        sb += *nullValue;
    }
}

bool SimpleDataSerializer::DeserializeKeyValue(std::string_view data, const SetKeyValue& setPair,
                                               char16_t keyValueSeparator, const Text& nullValue) {
    // Parts after the second are ignored: "a=b=c" gives key "a" and value "b".
    const std::vector<std::string_view> parts = Split(data, Encoded(keyValueSeparator));
    if (parts.size() < 2) return false;
    Text value = std::string(parts[1]);
    // A real value that happens to equal the null text also becomes none: with the null text
    // "null", "k=null" cannot be told from a missing value.
    if (nullValue && *value == *nullValue) value.reset();
    if (setPair) setPair(std::string(parts[0]), value);
    return true;
}
