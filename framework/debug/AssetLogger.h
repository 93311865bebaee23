#pragma once
// A census of the assets loaded in memory (textures, shaders, audio clips, meshes, materials),
// identical assets grouped with their memory sizes and counts, kept in numbered slots and compared
// with a fresh census; both render as a fixed-width text report.

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AssetCensus.h"

namespace VelmEngine {

class AssetLogger {
  public:
    static constexpr const char* LOG_TAG = "[AssetLogger] ";

    // One group of identical assets of a kind. In a difference, `_count` is the change in count.
    template <class Record, class Self>
    class AssetInfo {
      public:
        virtual ~AssetInfo() = default;

        std::string ToString() const { return ToString(false); }
        virtual Self& Init(const Record& asset) {
            _name = asset.name;
            _memSize = asset.memSize;
            return static_cast<Self&>(*this);
        }
        virtual bool DoesAssetBelong(const Record& asset) const = 0;
        virtual bool Matches(const Self& other) const = 0;
        // Negative when this group's total (size for comparison × count) is the larger: largest
        // first. Exact for byte counts (no rounding through doubles).
        int CompareTo(const Self& other) const {
            const long double mine = SizeForComparison() * static_cast<long double>(_count);
            const long double theirs = other.SizeForComparison() * static_cast<long double>(other._count);
            return theirs > mine ? 1 : (theirs < mine ? -1 : 0);
        }
        Self GetClone() const {
            Self clone = static_cast<const Self&>(*this);
            ProcessGetClone(clone);
            return clone;
        }
        virtual std::string ToString(bool asDiff) const = 0;
        virtual long double SizeForComparison() const { return static_cast<long double>(_memSize); }

        std::string NameString() const {
            return "name: " + (_name.empty() ? std::string("[no name]") : _name);
        }
        void ProcessGetClone(Self& clone) const {
            clone._count = _count;
            clone._name = _name;
            clone._memSize = _memSize;
        }
        std::string GetCountString(bool asDiff) const;
        std::string GetMemSizeString() const;

        std::string _name;
        std::int64_t _memSize = 0;
        int _count = 1;
    };

    class AssetInfo_Texture final : public AssetInfo<platform::TextureRecord, AssetInfo_Texture> {
      public:
        AssetInfo_Texture& Init(const platform::TextureRecord& asset) override;
        bool DoesAssetBelong(const platform::TextureRecord& asset) const override;
        bool Matches(const AssetInfo_Texture& other) const override;
        std::string ToString(bool asDiff) const override;

        std::string _type;
        int _width = 0;
        int _height = 0;
        std::string _format;
    };

    class AssetInfo_Shader final : public AssetInfo<platform::ShaderRecord, AssetInfo_Shader> {
      public:
        bool DoesAssetBelong(const platform::ShaderRecord& asset) const override;
        bool Matches(const AssetInfo_Shader& other) const override;
        std::string ToString(bool asDiff) const override;
    };

    class AssetInfo_AudioClip final : public AssetInfo<platform::AudioClipRecord, AssetInfo_AudioClip> {
      public:
        AssetInfo_AudioClip& Init(const platform::AudioClipRecord& asset) override;
        bool DoesAssetBelong(const platform::AudioClipRecord& asset) const override;
        bool Matches(const AssetInfo_AudioClip& other) const override;
        std::string ToString(bool asDiff) const override;
        // Clips are ordered by their length in seconds.
        long double SizeForComparison() const override { return static_cast<long double>(_length); }

        float _length = 0.0f;
        int _channels = 0;
        std::string _loadType;
    };

    class AssetInfo_Mesh final : public AssetInfo<platform::MeshRecord, AssetInfo_Mesh> {
      public:
        AssetInfo_Mesh& Init(const platform::MeshRecord& asset) override;
        bool DoesAssetBelong(const platform::MeshRecord& asset) const override;
        bool Matches(const AssetInfo_Mesh& other) const override;
        std::string ToString(bool asDiff) const override;

        int _vertexCount = 0;
        int _subMeshCount = 0;
    };

    class AssetInfo_Material final : public AssetInfo<platform::MaterialRecord, AssetInfo_Material> {
      public:
        AssetInfo_Material& Init(const platform::MaterialRecord& asset) override;
        bool DoesAssetBelong(const platform::MaterialRecord& asset) const override;
        bool Matches(const AssetInfo_Material& other) const override;
        std::string ToString(bool asDiff) const override;

        std::string _shader;
        int _passCount = 0;
    };

    class Snapshot {
      public:
        std::string ToString() const { return ToString(false); }
        std::string ToString(bool asDiff) const;

        int _pTotalGameObjects() const { return _totalGameObjects; }
        void _pTotalGameObjects(int value) { _totalGameObjects = value; }
        int _pTotalAssets() const { return _totalAssets; }
        void _pTotalAssets(int value) { _totalAssets = value; }

        std::tm _timeStamp{};  // local time of creation
        std::vector<AssetInfo_Texture> _textureInfos;
        std::vector<AssetInfo_Shader> _shaderInfos;
        std::vector<AssetInfo_AudioClip> _audioInfos;
        std::vector<AssetInfo_Mesh> _meshInfos;
        std::vector<AssetInfo_Material> _materialInfos;

      private:
        int _totalGameObjects = 0;
        int _totalAssets = 0;
    };

    using FormatNumber = std::function<std::string(std::int64_t)>;
    using FormatString = std::function<std::string(const std::string&)>;

    static std::shared_ptr<Snapshot> CreateSnapshot();
    // A negative index is refused with an error (no slot can be made for it).
    static void SaveSnapshot(int index);
    static std::shared_ptr<Snapshot> GetSavedSnapshot(int index);
    // None when the slot is empty.
    static std::shared_ptr<Snapshot> GetDiffWithSavedSnapshot(int savedSnapshotIndex);
    static std::string GetTextureFormat(const platform::TextureRecord* texture);

    static std::string GetNumberString(std::int64_t number, const FormatNumber& formatNumber,
                                       const FormatString& formatString, bool asDiff);
    static std::string FormatNumberAsDiff(std::int64_t number, const FormatNumber& formatNumber,
                                          const FormatString& formatString);
    static std::string DontFormatNumber(std::int64_t number) { return std::to_string(number); }
    static std::string DontFormatString(const std::string& text) { return text; }

    // The census of one kind from the engine's records: grouped, then largest total first.
    template <class Info, class Record>
    static std::vector<Info> GetAssetInfos(const std::vector<Record>& assets);
    template <class Info>
    static std::vector<Info> GetDifference(const std::vector<Info>& oldInfos,
                                           const std::vector<Info>& newInfos);

    // Builds a snapshot from a census already taken (CreateSnapshot takes the engine's).
    static std::shared_ptr<Snapshot> SnapshotOf(const platform::AssetCensus& census);
    static std::string MemSizeString(std::int64_t bytes);

  private:
    static std::vector<std::shared_ptr<Snapshot>>& SavedSnapshots();
};

}  // namespace VelmEngine

#include "framework/debug/AssetLogger.inl"
