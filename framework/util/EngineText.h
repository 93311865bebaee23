#pragma once
// The engine's text form of a math value (vectors, quaternions), as its own stream output writes it.

#include <locale>
#include <sstream>
#include <string>

namespace VelmEngine {

template <class T>
std::string EngineText(const T& value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

}  // namespace VelmEngine
