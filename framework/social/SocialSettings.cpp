/*
 * Looks the settings asset up by its resource name on each call and copies out the domain, testing
 * for null first because the asset may be absent.
 */
#include "framework/social/SocialSettings.h"

#include "platform/core/Log.h"
#include "platform/data/Resources.h"

void SocialSettings::Reflect(platform::TypeBuilder<SocialSettings>& type) {
    type.Field("_fakeEmailDomain", &SocialSettings::_fakeEmailDomain);
}

std::string SocialSettings::FakeEmailDomain() {
    auto* settings = platform::Resources::Load<SocialSettings>(RESOURCE_NAME);
    if (settings == nullptr) {
        platform::Log::Error(std::string("No ") + RESOURCE_NAME + " resource");
        return "";
    }
    return settings->_fakeEmailDomain;
}

VELM_DEFINE_TYPE(SocialSettings, "SocialSettings")
