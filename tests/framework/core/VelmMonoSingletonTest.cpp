/*
 * Tests of a singleton base for scene components. Small component types count or record what the
 * base does to them, and the tests wake instances in a chosen order, then check which one is
 * registered, how often it was initialised and which scene it sits in. The accessor is shown
 * adopting an instance already in the world, loading a template, or creating a new object when
 * neither is there. The registration is static per type, so the tests expect to start with none
 * left over from an earlier one.
 */
#include "framework/core/VelmMonoSingleton.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/data/SceneFile.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "tests/support/TempAssetsFixture.h"

namespace velm::test {

// Counts its initialisations; conflicts are left to the base (the newcomer is destroyed).
class CountingSingleton : public VelmMonoSingleton<CountingSingleton> {
    VELM_OBJECT(CountingSingleton, VelmMonoSingleton<CountingSingleton>)

  public:
    // The default 0 differs from the 42 in the template test, so the value shows whether the
    // template's fields were applied.
    int _value = 0;
    int initialisations = 0;

  protected:
    // A count, unlike a flag, reveals a second initialisation: 1 is expected however often the
    // instance is resolved.
    void OnInitialise() override { ++initialisations; }
};
void CountingSingleton::Reflect(platform::TypeBuilder<CountingSingleton>& type) {
    // Registers the field under the name used in a template's "fields" entry, which is how the
    // JSON can set it.
    type.Field("_value", &CountingSingleton::_value);
}
VELM_DEFINE_TYPE(CountingSingleton, "Tests.CountingSingleton")

// Keeps newcomers alive and records them.
class TolerantSingleton : public VelmMonoSingleton<TolerantSingleton> {
    VELM_OBJECT(TolerantSingleton, VelmMonoSingleton<TolerantSingleton>)

  public:
    std::vector<std::string> newcomers;
    int initialisations = 0;

  protected:
    void OnInitialise() override { ++initialisations; }
    // Called on the instance already registered, with the newcomer as argument; returning true
    // keeps the newcomer alive. The name is copied, so the record holds even if the newcomer is
    // destroyed later.
    bool OnResolveSingletonConflict(TolerantSingleton& newInstance) override {
        newcomers.push_back(newInstance.sceneObject().name());
        return true;
    }
};
void TolerantSingleton::Reflect(platform::TypeBuilder<TolerantSingleton>&) {}
VELM_DEFINE_TYPE(TolerantSingleton, "Tests.TolerantSingleton")

// Must be initialised by its user.
class ManualSingleton : public VelmMonoSingleton<ManualSingleton> {
    VELM_OBJECT(ManualSingleton, VelmMonoSingleton<ManualSingleton>)

  public:
    // Set in the constructor so that it also holds for an instance the accessor creates itself,
    // which a test gets no chance to configure before it wakes.
    ManualSingleton() { _isAutoInitialise = false; }
};
void ManualSingleton::Reflect(platform::TypeBuilder<ManualSingleton>&) {}
VELM_DEFINE_TYPE(ManualSingleton, "Tests.ManualSingleton")

// Resolves the counting singleton when it wakes.
class SingletonCaller : public platform::Component {
    VELM_OBJECT(SingletonCaller, platform::Component)

  public:
    CountingSingleton* resolved = nullptr;
    // Resolves while other objects of the same scene may still be asleep, and keeps the result so
    // that a test can compare it afterwards.
    void OnAwake() override { resolved = CountingSingleton::_pInstance(); }
};
void SingletonCaller::Reflect(platform::TypeBuilder<SingletonCaller>&) {}
VELM_DEFINE_TYPE(SingletonCaller, "Tests.SingletonCaller")

namespace {

class VelmMonoSingletonTest : public TempAssetsFixture {
  protected:
    // Builds a component whose singleton flags are in place before it wakes. The object is
    // inactive while the component is added, so waking, and with it registration or conflict,
    // waits for the final SetActive(true). The reference returned may therefore belong to a
    // newcomer that has already lost and will be gone after the next frame.
    template <class T>
    T& Make(const std::string& name, bool allowBeingDestroyed = false, bool dontDestroyOnLoad = true) {
        platform::SceneObject& object = platform::SceneObject::Create(name);
        object.SetActive(false);
        T& component = object.AddComponent<T>();
        component._allowBeingDestroyed = allowBeingDestroyed;
        component._dontDestroyOnLoad = dontDestroyOnLoad;
        object.SetActive(true);
        return component;
    }
};

TEST_F(VelmMonoSingletonTest, FirstToWakeIsRegisteredAndInitialisedOnce) {
    auto& first = Make<CountingSingleton>("First");
    EXPECT_TRUE(CountingSingleton::_pIsInitialised());
    EXPECT_EQ(CountingSingleton::_pInstance(), &first);
    // Repeated access must return the same object without initialising it again.
    EXPECT_EQ(CountingSingleton::_pInstance(), &first);
    EXPECT_EQ(first.initialisations, 1);
    // With the default arguments of Make the object leaves the active scene for the persistent one
    // on waking.
    EXPECT_EQ(first.sceneObject().scene(), &world().persistentScene());
}

TEST_F(VelmMonoSingletonTest, SecondInstanceSurvivesSceneLoadsThenIsDestroyed) {
    auto& first = Make<CountingSingleton>("First");
    auto& second = Make<CountingSingleton>("Second");
    // The Ref turns false once its object is destroyed. The plain reference would dangle after the
    // frame, so the later check goes through the Ref.
    platform::Ref<platform::SceneObject> secondObject(&second.sceneObject());
    // The loser is still alive right after the conflict and has been moved like any other
    // instance; its destruction takes effect with the next frame.
    EXPECT_EQ(second.sceneObject().scene(), &world().persistentScene());
    Frames(1);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(CountingSingleton::_pInstance(), &first);
    EXPECT_EQ(first.initialisations, 1);
}

TEST_F(VelmMonoSingletonTest, ConflictHandledByTheRegisteredInstanceKeepsTheNewcomer) {
    auto& first = Make<TolerantSingleton>("First");
    auto& second = Make<TolerantSingleton>("Second");
    platform::Ref<TolerantSingleton> secondRef(&second);
    // The frame gives a pending destruction time to happen; without it the next check would pass
    // even for a doomed newcomer.
    Frames(1);
    EXPECT_TRUE(secondRef);
    EXPECT_EQ(first.newcomers, std::vector<std::string>{"Second"});
    EXPECT_EQ(TolerantSingleton::_pInstance(), &first);
}

TEST_F(VelmMonoSingletonTest, FinalDestroyEndsTheSingletonForTheRun) {
    auto& first = Make<CountingSingleton>("First");
    // The instance was made with _allowBeingDestroyed false, so losing it is final: the accessor
    // returns null from then on instead of making a replacement.
    platform::DestroyImmediate(first.sceneObject());
    EXPECT_FALSE(CountingSingleton::_pExists());
    EXPECT_EQ(CountingSingleton::_pInstance(), nullptr);
    // Confirms that the failed access did not leave a new object in the world.
    EXPECT_EQ(world().Find("Tests.CountingSingleton"), nullptr);
    // A latecomer is not registered.
    auto& late = Make<CountingSingleton>("Late");
    EXPECT_EQ(CountingSingleton::_pInstance(), nullptr);
    // Waking alone does not initialise a component that could not become the instance.
    EXPECT_EQ(late.initialisations, 0);
}

TEST_F(VelmMonoSingletonTest, DestroyableSingletonIsMadeAndInitialisedAgain) {
    // The argument true sets _allowBeingDestroyed, so the destruction below ends this instance but
    // not the singleton.
    auto& first = Make<CountingSingleton>("First", true);
    platform::DestroyImmediate(first.sceneObject());
    EXPECT_FALSE(CountingSingleton::_pIsInitialised());
    CountingSingleton* again = CountingSingleton::_pInstance();
    ASSERT_NE(again, nullptr);
    // Named after the type and not "First", which shows that a new object was created.
    EXPECT_EQ(again->sceneObject().name(), "Tests.CountingSingleton");
    EXPECT_EQ(again->initialisations, 1);
    EXPECT_TRUE(CountingSingleton::_pIsInitialised());
}

TEST_F(VelmMonoSingletonTest, ResolutionFindsAnUnregisteredSceneInstance) {
    auto& first = Make<TolerantSingleton>("First", true);
    // Loses the conflict but is tolerated, leaving a live component in the world that is not the
    // registered instance.
    auto& second = Make<TolerantSingleton>("Second");
    platform::DestroyImmediate(first.sceneObject());
    // First was destroyable, so the accessor may search again, and it adopts the survivor before
    // thinking of creating an object.
    EXPECT_EQ(TolerantSingleton::_pInstance(), &second);
    EXPECT_EQ(second.initialisations, 1);
}

TEST_F(VelmMonoSingletonTest, ResolutionCreatesAnObjectNamedAfterTheType) {
    // The world holds no such component and no template was written, so creating an object is all
    // that remains.
    CountingSingleton* made = CountingSingleton::_pInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->sceneObject().name(), "Tests.CountingSingleton");
    EXPECT_EQ(made->initialisations, 1);
    EXPECT_EQ(made->sceneObject().scene(), &world().persistentScene());
}

TEST_F(VelmMonoSingletonTest, ResolutionLoadsATemplateNamedAfterTheSimpleName) {
    // File name and component entry both use the simple name, without the "Tests." prefix of the
    // registered type name.
    Write("templates/CountingSingleton.json", R"({ "name": "Configured",
        "components": [ { "type": "CountingSingleton", "fields": { "_value": 42 } } ] })");
    CountingSingleton* loaded = CountingSingleton::_pInstance();
    ASSERT_NE(loaded, nullptr);
    // The "(Clone)" suffix marks an instance made from the template's "Configured" object.
    EXPECT_EQ(loaded->sceneObject().name(), "Configured(Clone)");
    EXPECT_EQ(loaded->_value, 42);
    EXPECT_EQ(loaded->initialisations, 1);
}

TEST_F(VelmMonoSingletonTest, InstanceFoundInALoadingSceneIsInitialisedOnceWhenItWakesLater) {
    // A scene builds every object before waking them: the first component to wake resolves
    // the singleton, which is found in the scene but has not woken yet.
    Write("scenes/Level.json", R"({ "objects": [
        { "name": "Caller", "components": [ { "type": "SingletonCaller" } ] },
        { "name": "Service", "components": [ { "type": "CountingSingleton" } ] } ] })");
    ASSERT_TRUE(platform::SceneFile::Load("Level").ok());
    auto* caller = world().Find("Caller")->GetComponent<SingletonCaller>();
    CountingSingleton* instance = CountingSingleton::_pInstance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(caller->resolved, instance);
    EXPECT_EQ(instance->sceneObject().name(), "Service");
    // Caller's wake resolves Service and initialises it, making the count 1. Service then wakes
    // itself and must notice this, or the count would be 2.
    EXPECT_EQ(instance->initialisations, 1);
}

TEST_F(VelmMonoSingletonTest, SingletonThatDoesNotInitialiseItselfIsReportedWhenResolved) {
    // The instance is still handed out although it is not initialised; the error in the log is the
    // only sign.
    ManualSingleton* instance = ManualSingleton::_pInstance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(log_.Errors(),
              std::vector<std::string>{
                  "Tests.ManualSingleton was not initialised before it's instance was accessed!"});
    EXPECT_FALSE(ManualSingleton::_pIsInitialised());
    instance->Initialise();
    EXPECT_TRUE(ManualSingleton::_pIsInitialised());
    // Emptied so that the last check sees only what the access after Initialise() reports.
    log_.Clear();
    ManualSingleton::_pInstance();
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(VelmMonoSingletonTest, EachTypeKeepsItsOwnStatics) {
    Make<CountingSingleton>("Counting");
    EXPECT_TRUE(CountingSingleton::_pExists());
    // Also shows that _pExists only asks: unlike the accessor, it does not create an instance.
    EXPECT_FALSE(TolerantSingleton::_pExists());
    EXPECT_FALSE(ManualSingleton::_pExists());
}

TEST_F(VelmMonoSingletonTest, SingletonMayStayInItsScene) {
    // The last argument turns _dontDestroyOnLoad off, so waking leaves the object in the active
    // scene.
    auto& local = Make<CountingSingleton>("Local", false, false);
    EXPECT_EQ(local.sceneObject().scene(), &world().activeScene());
}

}  // namespace
}  // namespace velm::test
