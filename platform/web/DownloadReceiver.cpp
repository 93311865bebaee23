/*
 * Complete runs these hooks once, turning the whole buffered body into its typed result.
 */
#include "platform/web/DownloadReceiver.h"

#include "platform/web/TextureFiles.h"

namespace platform {

void TextureReceiver::OnComplete() {
    texture_ = DecodeTexture(data());
}

void BundleReceiver::OnComplete() {
    bundle_ = AssetBundle::LoadFromMemory(data(), url_);
}

}  // namespace platform
