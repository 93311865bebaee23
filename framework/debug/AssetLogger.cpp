/*
 * Turns a census of loaded assets into a snapshot, keeps snapshots in numbered slots, and renders
 * a snapshot or the difference between two as text. SnapshotOf groups the records of each kind
 * through the info classes, whose Init copies a record's fields and whose DoesAssetBelong decides
 * whether another record is the same asset. GetDiffWithSavedSnapshot compares a stored snapshot
 * with a fresh one and returns the result as a Snapshot too, so the same ToString code prints
 * both, with asDiff choosing signed, coloured numbers. The slot list is shared static state,
 * emptied by the platform's static reset.
 */
#include "framework/debug/AssetLogger.h"

#include <string>

#include "framework/util/MemSizeText.h"
#include "framework/util/TextExtensions.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Color.h"
#include "platform/scene/LoadedAssets.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Utf16.h"

namespace VelmEngine {

namespace {

constexpr const char* kTextureType = "Texture";
constexpr const char* kShaderType = "Shader";
constexpr const char* kAudioClipType = "AudioClip";
constexpr const char* kMeshType = "Mesh";
constexpr const char* kMaterialType = "Material";

std::string Pad(int number, std::size_t width, bool left) {
    const std::string text = std::to_string(number);
    return left ? platform::PadLeft(text, width) : platform::PadRight(text, width);
}

// Counts in a difference can be negative, so there the total is a net change: groups of +3 and -1
// give 2.
template <class Info>
int TotalCount(const std::vector<Info>& infos) {
    int total = 0;
    for (const Info& info : infos)
        total += info._count;
    return total;
}

// `_memSize` is the size of one asset, so each group is weighted by its count: 3 × 1000 bytes and
// -1 × 500 bytes total 2500. The product is 64-bit because `_memSize` is.
template <class Info>
std::int64_t TotalMemory(const std::vector<Info>& infos) {
    std::int64_t total = 0;
    for (const Info& info : infos)
        total += info._memSize * info._count;
    return total;
}

std::string SummaryLabel(const std::string& typeName) {
    return platform::PadRight(typeName + ":", 12);
}

std::string CountNumber(std::int64_t number, bool asDiff) {
    // A difference gets one more column for its sign, which leaves the same five for digits.
    const std::size_t width = asDiff ? 6 : 5;
    return AssetLogger::GetNumberString(
        number, &AssetLogger::DontFormatNumber,
        [width](const std::string& text) { return platform::PadLeft(text, width); }, asDiff);
}

template <class Info>
void AppendSummary(std::string& out, const char* typeName, const std::vector<Info>& infos, bool asDiff) {
    out += SummaryLabel(typeName) + " " + CountNumber(TotalCount(infos), asDiff) + " (" +
           AssetLogger::GetNumberString(
               TotalMemory(infos), &AssetLogger::MemSizeString,
               [](const std::string& text) { return platform::PadLeft(text, 9); }, asDiff) +
           ")\n";
}

// The heading is written even when there are no groups, so each kind keeps its place in the
// report.
template <class Info>
void AppendSection(std::string& out, const char* typeName, const std::vector<Info>& infos, bool asDiff) {
    out += std::string("---------------------------- ") + typeName + " ----------------------------\n\n";
    for (const Info& info : infos)
        out += info.ToString(asDiff) + "\n";
    out += "\n\n";
}

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own struct, unlike localtime, whose shared buffer another
    // call could overwrite.
    localtime_r(&now, &local);
    return local;
}

}  // namespace

// Textures

AssetLogger::AssetInfo_Texture& AssetLogger::AssetInfo_Texture::Init(const platform::TextureRecord& asset) {
    // The base stores name and size; the count is left alone and starts at 1 from its field
    // initialiser, standing for the asset passed in.
    AssetInfo::Init(asset);
    _type = asset.type;
    _width = asset.width;
    _height = asset.height;
    // Stored through the same helper that DoesAssetBelong uses, so types without a format compare
    // as "" on both sides.
    _format = GetTextureFormat(&asset);
    return *this;
}

// Memory size is not compared, so textures alike in these five fields form one group even if their
// sizes in bytes differ.
bool AssetLogger::AssetInfo_Texture::DoesAssetBelong(const platform::TextureRecord& asset) const {
    return asset.width == _width && asset.height == _height && asset.type == _type &&
           GetTextureFormat(&asset) == _format && asset.name == _name;
}

// Pairs groups instead of records and must test the same fields as DoesAssetBelong. Count and
// memory size stay out, so a group still matches its older self after its count has changed.
bool AssetLogger::AssetInfo_Texture::Matches(const AssetInfo_Texture& other) const {
    return other._width == _width && other._height == _height && other._type == _type &&
           other._format == _format && other._name == _name;
}

std::string AssetLogger::AssetInfo_Texture::ToString(bool asDiff) const {
    return GetCountString(asDiff) + " " + GetMemSizeString() + " " + platform::PadRight(_type, 14) + " " +
           Pad(_width, 4, true) + "*" + Pad(_height, 4, false) +
           " format: " + platform::PadRight(_format, 14) + " " + NameString();
}

// Shaders

bool AssetLogger::AssetInfo_Shader::DoesAssetBelong(const platform::ShaderRecord& asset) const {
    // The name alone identifies a shader; two shaders with the same name are counted as one group.
    return asset.name == _name;
}

bool AssetLogger::AssetInfo_Shader::Matches(const AssetInfo_Shader& other) const {
    return other._name == _name;
}

std::string AssetLogger::AssetInfo_Shader::ToString(bool asDiff) const {
    return GetCountString(asDiff) + " " + GetMemSizeString() + " " + NameString();
}

// Audio clips

AssetLogger::AssetInfo_AudioClip& AssetLogger::AssetInfo_AudioClip::Init(
    const platform::AudioClipRecord& asset) {
    AssetInfo::Init(asset);
    _length = asset.length;
    _channels = asset.channels;
    _loadType = asset.loadType;
    return *this;
}

bool AssetLogger::AssetInfo_AudioClip::DoesAssetBelong(const platform::AudioClipRecord& asset) const {
    // The load type is left out here and in Matches, so clips differing only in that share a
    // group, and the report shows the load type that Init stored.
    return asset.length == _length && asset.channels == _channels && asset.name == _name;
}

bool AssetLogger::AssetInfo_AudioClip::Matches(const AssetInfo_AudioClip& other) const {
    return other._length == _length && other._channels == _channels && other._name == _name;
}

std::string AssetLogger::AssetInfo_AudioClip::ToString(bool asDiff) const {
    return GetCountString(asDiff) + " " + GetMemSizeString() +
           " length: " + platform::PadRight(platform::FormatNumber(_length, "0.##"), 6) +
           " channels: " + std::to_string(_channels) + " loadType: " + platform::PadRight(_loadType, 18) +
           " " + NameString();
}

// Meshes

AssetLogger::AssetInfo_Mesh& AssetLogger::AssetInfo_Mesh::Init(const platform::MeshRecord& asset) {
    AssetInfo::Init(asset);
    _vertexCount = asset.vertexCount;
    _subMeshCount = asset.subMeshCount;
    return *this;
}

bool AssetLogger::AssetInfo_Mesh::DoesAssetBelong(const platform::MeshRecord& asset) const {
    return asset.name == _name && asset.vertexCount == _vertexCount && asset.subMeshCount == _subMeshCount;
}

bool AssetLogger::AssetInfo_Mesh::Matches(const AssetInfo_Mesh& other) const {
    return other._name == _name && other._vertexCount == _vertexCount && other._subMeshCount == _subMeshCount;
}

std::string AssetLogger::AssetInfo_Mesh::ToString(bool asDiff) const {
    return GetCountString(asDiff) + " " + GetMemSizeString() +
           " vertexCount: " + Pad(_vertexCount, 5, false) + " subMeshCount: " + Pad(_subMeshCount, 4, false) +
           " " + NameString();
}

// Materials

AssetLogger::AssetInfo_Material& AssetLogger::AssetInfo_Material::Init(
    const platform::MaterialRecord& asset) {
    AssetInfo::Init(asset);
    _shader = asset.shader;
    _passCount = asset.passCount;
    return *this;
}

bool AssetLogger::AssetInfo_Material::DoesAssetBelong(const platform::MaterialRecord& asset) const {
    // The shader is part of a material's identity: materials with the same name but different
    // shaders are listed separately.
    return asset.name == _name && asset.passCount == _passCount && asset.shader == _shader;
}

bool AssetLogger::AssetInfo_Material::Matches(const AssetInfo_Material& other) const {
    return other._name == _name && other._passCount == _passCount && other._shader == _shader;
}

std::string AssetLogger::AssetInfo_Material::ToString(bool asDiff) const {
    // The name is padded here, unlike in the other kinds, because the shader column follows it.
    return GetCountString(asDiff) + " " + GetMemSizeString() + " passCount: " + Pad(_passCount, 2, false) +
           " " + platform::PadRight(NameString(), 50) + " shader: " + _shader;
}

// Snapshots

std::string AssetLogger::Snapshot::ToString(bool asDiff) const {
    std::string out;
    AppendSummary(out, kTextureType, _textureInfos, asDiff);
    AppendSummary(out, kShaderType, _shaderInfos, asDiff);
    AppendSummary(out, kAudioClipType, _audioInfos, asDiff);
    AppendSummary(out, kMeshType, _meshInfos, asDiff);
    AppendSummary(out, kMaterialType, _materialInfos, asDiff);
    // Scene objects have only a count, so this row carries no memory figure and has no section
    // below.
    out += SummaryLabel(platform::SceneObject::StaticType().simpleName()) + " " +
           CountNumber(_totalGameObjects, asDiff) + "\n";
    // This figure is the census's own object total, not the sum of the rows above.
    out += SummaryLabel("All") + " " + CountNumber(_totalAssets, asDiff) + "\n";
    out += "\n";
    AppendSection(out, kTextureType, _textureInfos, asDiff);
    AppendSection(out, kShaderType, _shaderInfos, asDiff);
    AppendSection(out, kAudioClipType, _audioInfos, asDiff);
    AppendSection(out, kMeshType, _meshInfos, asDiff);
    AppendSection(out, kMaterialType, _materialInfos, asDiff);
    return out;
}

std::vector<std::shared_ptr<AssetLogger::Snapshot>>& AssetLogger::SavedSnapshots() {
    static std::vector<std::shared_ptr<Snapshot>> saved;
    // The callback reaches the list through this function, so it must not run until the
    // registration has returned: re-entering while a local static is being initialised is
    // undefined behaviour.
    static const bool registered = platform::StaticReset::Register([] { SavedSnapshots().clear(); });
    (void)registered;
    return saved;
}

std::shared_ptr<AssetLogger::Snapshot> AssetLogger::SnapshotOf(const platform::AssetCensus& census) {
    auto snapshot = std::make_shared<Snapshot>();
    snapshot->_timeStamp = LocalNow();
    snapshot->_textureInfos = GetAssetInfos<AssetInfo_Texture>(census.textures);
    snapshot->_shaderInfos = GetAssetInfos<AssetInfo_Shader>(census.shaders);
    snapshot->_audioInfos = GetAssetInfos<AssetInfo_AudioClip>(census.audioClips);
    snapshot->_meshInfos = GetAssetInfos<AssetInfo_Mesh>(census.meshes);
    snapshot->_materialInfos = GetAssetInfos<AssetInfo_Material>(census.materials);
    snapshot->_pTotalGameObjects(census.totalSceneObjects);
    snapshot->_pTotalAssets(census.totalObjects);
    return snapshot;
}

std::shared_ptr<AssetLogger::Snapshot> AssetLogger::CreateSnapshot() {
    return SnapshotOf(platform::LoadedAssets::Take());
}

void AssetLogger::SaveSnapshot(int index) {
    if (index < 0) {
        platform::Log::Error(LOG_TAG, "No snapshot slot " + std::to_string(index));
        return;
    }
    auto& saved = SavedSnapshots();
    // Growing the list fills skipped slots with null pointers: saving to slot 3 of an empty list
    // makes slots 0 to 3 and leaves 0 to 2 null. The cast comes before the + 1 so that the largest
    // int index cannot overflow.
    if (saved.size() < static_cast<std::size_t>(index) + 1) saved.resize(static_cast<std::size_t>(index) + 1);
    // Replaces what the slot held; a caller still holding the earlier shared_ptr keeps that
    // snapshot alive.
    saved[static_cast<std::size_t>(index)] = CreateSnapshot();
}

std::shared_ptr<AssetLogger::Snapshot> AssetLogger::GetSavedSnapshot(int index) {
    const auto& saved = SavedSnapshots();
    // Null covers both an index outside the list and, through the line below, a slot that was
    // skipped when the list grew.
    if (index < 0 || static_cast<std::size_t>(index) >= saved.size()) return nullptr;
    return saved[static_cast<std::size_t>(index)];
}

std::shared_ptr<AssetLogger::Snapshot> AssetLogger::GetDiffWithSavedSnapshot(int savedSnapshotIndex) {
    std::shared_ptr<Snapshot> saved = GetSavedSnapshot(savedSnapshotIndex);
    // Checked before the fresh census, so an empty slot does not cost one.
    if (!saved) return nullptr;
    std::shared_ptr<Snapshot> fresh = CreateSnapshot();
    auto diff = std::make_shared<Snapshot>();
    diff->_timeStamp = fresh->_timeStamp;
    // The older list goes first. The totals below are fresh minus saved, so growth is positive:
    // 120 saved and 150 now gives 30.
    diff->_textureInfos = GetDifference(saved->_textureInfos, fresh->_textureInfos);
    diff->_shaderInfos = GetDifference(saved->_shaderInfos, fresh->_shaderInfos);
    diff->_audioInfos = GetDifference(saved->_audioInfos, fresh->_audioInfos);
    diff->_meshInfos = GetDifference(saved->_meshInfos, fresh->_meshInfos);
    diff->_materialInfos = GetDifference(saved->_materialInfos, fresh->_materialInfos);
    diff->_pTotalGameObjects(fresh->_pTotalGameObjects() - saved->_pTotalGameObjects());
    diff->_pTotalAssets(fresh->_pTotalAssets() - saved->_pTotalAssets());
    return diff;
}

std::string AssetLogger::GetTextureFormat(const platform::TextureRecord* texture) {
    if (texture == nullptr) return "";
    // Only texture types that have a format name one; the engine gives "" for the rest.
    static const char* const kFormatted[] = {"Texture2D",      "Texture3D",    "Cubemap",
                                             "Texture2DArray", "CubemapArray", "RenderTexture"};
    for (const char* type : kFormatted)
        if (texture->type == type) return texture->format;
    return "";
}

std::string AssetLogger::GetNumberString(std::int64_t number, const FormatNumber& formatNumber,
                                         const FormatString& formatString, bool asDiff) {
    // An empty std::function would throw when called, so the plain formatter stands in. The
    // conditional yields a temporary in either case, and binding it to the const reference keeps
    // it alive until the function returns.
    const FormatNumber& numberFormat = formatNumber ? formatNumber : FormatNumber(&DontFormatNumber);
    const FormatString& stringFormat = formatString ? formatString : FormatString(&DontFormatString);
    if (asDiff) return FormatNumberAsDiff(number, numberFormat, stringFormat);
    // The number becomes text first and the string formatter then works on the result, which is
    // how the padding is applied.
    return stringFormat(numberFormat(number));
}

std::string AssetLogger::FormatNumberAsDiff(std::int64_t number, const FormatNumber& formatNumber,
                                            const FormatString& formatString) {
    const FormatNumber& numberFormat = formatNumber ? formatNumber : FormatNumber(&DontFormatNumber);
    const FormatString& stringFormat = formatString ? formatString : FormatString(&DontFormatString);
    // A negative number gets no prefix because its own text is expected to bring the minus sign: 3
    // becomes "+3", -2 stays "-2" and 0 becomes "±0".
    const char* prefix = number > 0 ? "+" : (number < 0 ? "" : "\u00B1");
    const platform::Color& colour =
        number > 0 ? platform::Color::red : (number < 0 ? platform::Color::white : platform::Color::grey);
    // The string formatter runs inside the colour tag, so padding measures only the sign and
    // number and not the markup. Growth shows in red, shrinkage in white and no change in grey.
    return "<color=" + Extensions::ToRGBHash(colour) + ">" + stringFormat(prefix + numberFormat(number)) +
           "</color>";
}

// Fixes the format arguments so that the function takes only a byte count and can be passed as a
// FormatNumber.
std::string AssetLogger::MemSizeString(std::int64_t bytes) {
    return Utils::MemSizeToString(bytes, "0.0", 2);
}

}  // namespace VelmEngine
