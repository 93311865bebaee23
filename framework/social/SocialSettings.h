#pragma once
// Settings of the social subsystem, the data asset "SocialSettings" in the resources.

#include <string>

#include "platform/scene/Asset.h"

class SocialSettings : public platform::Asset {
    VELM_OBJECT(SocialSettings, platform::Asset)

  public:
    static constexpr const char* RESOURCE_NAME = "SocialSettings";
    // The domain of the e-mail addresses the offline Facebook substitute gives its users.
    std::string _fakeEmailDomain;

    // The loaded resource's domain; empty, with an error, when the resource is missing.
    static std::string FakeEmailDomain();
};
