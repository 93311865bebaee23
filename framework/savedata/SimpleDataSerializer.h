#pragma once
// A small text format of key/value pairs and records of pairs, with configurable separators:
// "k1=v1;k2=v2#k3=v3". Nothing is escaped, so keys and values must not contain the separators in
// use. A value that is none is written as the null text, or the pair is left out when there is no
// null text; reading gives none for a value equal to the null text.
//
// Reading splits at every separator and keeps empty pieces (an empty text is one empty pair). The
// key is the text before a piece's first key/value separator and the value the text up to the
// next one; a piece without a key/value separator (an empty one too) gives no pair, but still
// counts among the pieces and keeps its index.
//
// Separators are single UTF-16 code units; text is UTF-8.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class SimpleDataSerializer {
  public:
    static constexpr const char* LOG_TAG = "[SimpleDataSerializer] ";
    static constexpr char16_t DEFAULT_RECORD_SEPARATOR = u'#';
    static constexpr char16_t DEFAULT_PAIR_SEPARATOR = u';';
    static constexpr char16_t DEFAULT_KEY_VALUE_SEPARATOR = u'=';
    static constexpr char16_t INVALID_SEPARATOR = u'\0';

    // Text that may be none.
    using Text = std::optional<std::string>;
    using GetPairText = std::function<Text(int index)>;
    using GetRecordPairCount = std::function<int(int record)>;
    using GetRecordPairText = std::function<Text(int record, int index)>;
    using SetCount = std::function<void(int count)>;
    using SetRecordPairCount = std::function<void(int record, int count)>;
    using SetPair = std::function<void(int index, const std::string& key, const Text& value)>;
    using SetRecordPair =
        std::function<void(int record, int index, const std::string& key, const Text& value)>;
    using SetKeyValue = std::function<void(const std::string& key, const Text& value)>;

    SimpleDataSerializer();
    explicit SimpleDataSerializer(Text nullValue);
    // No record separator (INVALID_SEPARATOR).
    SimpleDataSerializer(char16_t pairSeparator, char16_t keyValueSeparator, Text nullValue);
    SimpleDataSerializer(char16_t recordSeparator, char16_t pairSeparator, char16_t keyValueSeparator,
                         Text nullValue);

    // The instance forms use this serializer's separators and null text, and build their text in
    // one reused buffer (so one instance serves one serialisation at a time).
    std::string SerializePairs(int pairCount, const GetPairText& getKey, const GetPairText& getValue);
    std::string SerializeRecords(int recordCount, const GetRecordPairCount& getPairCount,
                                 const GetRecordPairText& getKey, const GetRecordPairText& getValue);
    void DeserializePairs(std::string_view data, const SetCount& setPairCount, const SetPair& setPair) const;
    void DeserializeRecords(std::string_view data, const SetCount& setRecordCount,
                            const SetRecordPairCount& setPairCount, const SetRecordPair& setPair) const;

    // Appends the pairs to `sb`.
    static void SerializePairs(int pairCount, const GetPairText& getKey, const GetPairText& getValue,
                               char16_t pairSeparator, char16_t keyValueSeparator, const Text& nullValue,
                               std::string& sb);
    // Clears `sb`, then writes the records into it.
    static void SerializeRecords(int recordCount, const GetRecordPairCount& getPairCount,
                                 const GetRecordPairText& getKey, const GetRecordPairText& getValue,
                                 char16_t recordSeparator, char16_t pairSeparator, char16_t keyValueSeparator,
                                 const Text& nullValue, std::string& sb);
    static void DeserializePairs(std::string_view data, const SetCount& setPairCount, const SetPair& setPair,
                                 char16_t pairSeparator, char16_t keyValueSeparator, const Text& nullValue);
    static void DeserializeRecords(std::string_view data, const SetCount& setRecordCount,
                                   const SetRecordPairCount& setPairCount, const SetRecordPair& setPair,
                                   char16_t recordSeparator, char16_t pairSeparator,
                                   char16_t keyValueSeparator, const Text& nullValue);
    // Appends key, separator and value (or the null text for none).
    static void SerializeKeyValue(const std::string& key, const Text& value, char16_t keyValueSeparator,
                                  const Text& nullValue, std::string& sb);
    // False, without calling `setPair`, when `data` holds no key/value separator.
    static bool DeserializeKeyValue(std::string_view data, const SetKeyValue& setPair,
                                    char16_t keyValueSeparator, const Text& nullValue);

  private:
    char16_t _recordSeparator;
    char16_t _pairSeparator;
    char16_t _keyValueSeparator;
    Text _nullValue;
    std::string _sb;
};
