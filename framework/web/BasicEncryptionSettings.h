#pragma once
// The key and addend that every party exchanging scrambled form data shares: the data asset
// "BasicEncryptionSettings" in the resources. Neither value is ever logged.

#include <string>

#include "platform/scene/Asset.h"

class BasicEncryptionSettings : public platform::Asset {
    VELM_OBJECT(BasicEncryptionSettings, platform::Asset)

  public:
    static constexpr const char* RESOURCE_NAME = "BasicEncryptionSettings";

    // 16 distinct lowercase letters; letter i stands for hexadecimal digit i.
    std::string _key;
    // Added to every character code when scrambling; 0 ... 65535.
    int _addend = 0;
};
