#pragma once
// Reading the JSON text of a data file (scenes, templates, resources, animation, audio).
//
// Hostile files must not crash the loaders, which recurse over the document: nesting deeper
// than MAX_DEPTH is refused while scanning the text, before anything parses or recurses. Syntax
// errors name their line and column. Error texts quote at most a short prefix of the input.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/data/DataError.h"

namespace platform {

namespace JsonText {

// Deep enough for any data file of ours, shallow enough for every recursive reader.
inline constexpr int MAX_DEPTH = 256;
// The longest piece of input an error message quotes.
inline constexpr std::size_t MAX_QUOTE = 60;

// Parses `text`; on failure adds one error naming `file` and returns none.
std::optional<nlohmann::json> Parse(std::string_view text, const std::string& file, DataErrors& errors);

// Where nesting first goes deeper than `maxDepth`, as a byte offset; none if it never does.
std::optional<std::size_t> FindTooDeep(std::string_view text, int maxDepth = MAX_DEPTH);

// "line L, column C" of a byte offset (both from 1; columns count bytes).
std::string Position(std::string_view text, std::size_t offset);

// A value's JSON text for an error message, cut to MAX_QUOTE characters with "...".
std::string Quote(const nlohmann::json& value);

}  // namespace JsonText

}  // namespace platform
