#pragma once
// What the engine reports about the assets loaded in memory, kind by kind, with each one's
// run-time memory size in bytes. LoadedAssets (platform/scene) takes the census.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct TextureRecord {
    std::string name;
    std::string type;    // the texture's run-time type ("Texture2D", "RenderTexture"...)
    std::string format;  // its texture format's name; "" for a type that has none
    int width = 0;
    int height = 0;
    std::int64_t memSize = 0;
};

struct ShaderRecord {
    std::string name;
    std::int64_t memSize = 0;
};

struct AudioClipRecord {
    std::string name;
    float length = 0.0f;  // seconds
    int channels = 0;
    std::string loadType;  // how the sound is held: "DecompressOnLoad", "CompressedInMemory", "Streaming"
    std::int64_t memSize = 0;
};

struct MeshRecord {
    std::string name;
    int vertexCount = 0;
    int subMeshCount = 0;
    std::int64_t memSize = 0;
};

struct MaterialRecord {
    std::string name;
    std::string shader;  // the shader's name
    int passCount = 0;
    std::int64_t memSize = 0;
};

struct AssetCensus {
    std::vector<TextureRecord> textures;
    std::vector<ShaderRecord> shaders;
    std::vector<AudioClipRecord> audioClips;
    std::vector<MeshRecord> meshes;
    std::vector<MaterialRecord> materials;
    int totalSceneObjects = 0;  // loaded, active or not, templates included
    int totalObjects = 0;       // every engine object
};

}  // namespace platform
