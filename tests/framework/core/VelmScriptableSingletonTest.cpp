/*
 * Tests of a singleton that is a data asset instead of a scene component. The accessor tries the
 * resource named after the type, then the assets listed by a reference component in the scene, and
 * at last makes an empty asset with a warning. Each test prepares one of these sources before the
 * first access, since the instance found is kept, and checks its value and initialisation count.
 */
#include "framework/core/VelmScriptableSingleton.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/VelmScriptableObjectReference.h"
#include "platform/scene/Asset.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "tests/support/TempAssetsFixture.h"

namespace velm::test {

class ProbeData : public VelmScriptableSingleton<ProbeData> {
    VELM_OBJECT(ProbeData, VelmScriptableSingleton<ProbeData>)

  public:
    // The default 1 differs from the 7 and 5 the tests set, so the value tells which source
    // supplied the instance.
    int _value = 1;
    int initialisations = 0;
    void Initialise() override { ++initialisations; }
};
void ProbeData::Reflect(platform::TypeBuilder<ProbeData>& type) {
    type.Field("_value", &ProbeData::_value);
}
VELM_DEFINE_TYPE(ProbeData, "Tests.ProbeData")

class OtherData : public platform::Asset {
    VELM_OBJECT(OtherData, platform::Asset)
};
void OtherData::Reflect(platform::TypeBuilder<OtherData>&) {}
VELM_DEFINE_TYPE(OtherData, "Tests.OtherData")

namespace {

const char* kNotFound =
    "VelmScriptableSingleton instance of type [Tests.ProbeData] couldn't be found. Does it exist? Is it in a "
    "Resources folder, or has it been added to the VelmScriptableObjectReference?";

class VelmScriptableSingletonTest : public TempAssetsFixture {
  protected:
    // Fills the list while the object is inactive, because waking hands the entries over; assets
    // added to the component after that would come too late.
    VelmScriptableObjectReference& MakeReferenceList(std::vector<platform::Asset*> assets) {
        platform::SceneObject& object = platform::SceneObject::Create("References");
        object.SetActive(false);
        auto& list = object.AddComponent<VelmScriptableObjectReference>();
        for (platform::Asset* a : assets)
            list._scriptableObjects.emplace_back(a);
        object.SetActive(true);
        return list;
    }
};

TEST_F(VelmScriptableSingletonTest, LoadsTheResourceNamedAfterTheTypeAndInitialisesOnce) {
    Write("resources/ProbeData.json", R"({ "asset": "ProbeData", "fields": { "_value": 7 } })");
    ProbeData* data = ProbeData::_pInstance();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->_value, 7);
    EXPECT_EQ(ProbeData::_pInstance(), data);
    EXPECT_EQ(data->initialisations, 1);
    EXPECT_TRUE(log_.Warnings().empty());
}

TEST_F(VelmScriptableSingletonTest, FallsBackToTheReferenceListWhichIsHandedOverOnce) {
    // An entry of another type, placed first, so the lookup has to match by type and not take the
    // front of the list.
    auto& other = platform::Asset::CreateInstance<OtherData>();
    auto& listed = platform::Asset::CreateInstance<ProbeData>();
    listed._value = 5;
    VelmScriptableObjectReference& list = MakeReferenceList({&other, &listed});
    EXPECT_EQ(ProbeData::_pInstance(), &listed);
    EXPECT_EQ(listed.initialisations, 1);
    // The handover empties the component's own list, yet the next lookup still finds the other
    // asset, so entries are served from the cache.
    EXPECT_TRUE(list._scriptableObjects.empty());
    EXPECT_EQ(VelmScriptableObjectReference::GetScriptableObject<OtherData>(), &other);
}

TEST_F(VelmScriptableSingletonTest, NotFoundAnywhereWarnsAndMakesAnEmptyAsset) {
    ProbeData* data = ProbeData::_pInstance();
    ASSERT_NE(data, nullptr);
    // The value keeps its default of 1, as no source supplied any fields.
    EXPECT_EQ(data->_value, 1);
    EXPECT_EQ(data->initialisations, 1);
    EXPECT_EQ(log_.Warnings(), std::vector<std::string>{kNotFound});
    // The lookup made the reference singleton on the way.
    EXPECT_NE(world().Find("VelmScriptableObjectReference"), nullptr);
}

TEST_F(VelmScriptableSingletonTest, LostInstanceIsResolvedAndInitialisedAnew) {
    ProbeData* first = ProbeData::_pInstance();
    // Destroying the asset is not final here: the next access resolves again and initialises the
    // new instance once.
    platform::Asset::DestroyAsset(*first);
    EXPECT_FALSE(ProbeData::_pExists());
    ProbeData* second = ProbeData::_pInstance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->initialisations, 1);
    EXPECT_TRUE(ProbeData::_pExists());
}

TEST_F(VelmScriptableSingletonTest, EmptyCacheFindsNothingUntilTheReferenceSingletonGoes) {
    VelmScriptableObjectReference& list = MakeReferenceList({});
    // Needed so that destroying this component is not final and the second one can register below.
    list._allowBeingDestroyed = true;
    // This lookup finds an empty cache and gives null instead of a fallback asset.
    EXPECT_EQ(VelmScriptableObjectReference::GetScriptableObject<ProbeData>(), nullptr);
    // The cache goes with the reference singleton; only then can the new list be taken over.
    platform::DestroyImmediate(list.sceneObject());
    auto& listed = platform::Asset::CreateInstance<ProbeData>();
    MakeReferenceList({&listed});
    EXPECT_EQ(VelmScriptableObjectReference::GetScriptableObject<ProbeData>(), &listed);
}

}  // namespace
}  // namespace velm::test
