/*
 * Drives a FacebookFacade from a bare component through login, refresh, sharing and logout, over
 * interchangeable backends: a scripted one defined here, the SDK backend on a fake SDK, the web
 * backend on a fake page, and the Fakebook component. The fixture creates the facade without a
 * backend, and each test installs one before expecting answers. A call goes from the facade to the
 * backend, which replies with JSON holding "data" or "error"; the facade stores or logs that and
 * then runs the caller's callback. The fake page holds its replies until DeliverPending(), so
 * those tests must deliver before they check. A shared log capture verifies the messages, and that
 * tokens stay out of them.
 */
#include "framework/social/FacebookFacade.h"

#include <gtest/gtest.h>

#include "framework/core/Facades.h"
#include "framework/social/FacebookBackend_FacebookSDK.h"
#include "framework/social/FacebookBackend_Velm_Web.h"
#include "framework/social/Fakebook.h"
#include "framework/social/SocialSettings.h"
#include "framework/social/VelmFacebook.h"
#include "platform/data/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/web/FakeFacebookSdk.h"
#include "platform/web/FakePage.h"
#include "tests/support/TempAssetsFixture.h"

using platform::JsonData;
using platform::JsonNode;

namespace {

// A backend that answers at once with scripted JSON and records the order of the calls.
class ScriptedBackend final : public IFacebookBackend {
  public:
    // Refers to the fixture's own list, which must outlive the backend. Tests add their "callback"
    // entries to the same list, so one comparison checks the order of backend calls and callbacks
    // together.
    std::vector<std::string>& journal;
    bool loginSucceeds = true;
    // The answers are parsed anew on each request, so a test can change them between two refreshes
    // without replacing the backend.
    std::string userInfoAnswer = R"({"data":{"id":"u1","name":"Ann"}})";
    std::string friendsAnswer = R"({"data":["f1"]})";
    // Keeps what the facade passed on, so a test can tell configured arguments from ones given by
    // the caller.
    JsonNode initArgs;
    bool loggedIn = false;

    explicit ScriptedBackend(std::vector<std::string>& journal_) : journal(journal_) {}
    void InitBackend() override { journal.push_back("InitBackend"); }
    void InitFacebook(const JsonNode& args) override { initArgs = args; }
    void Login(const std::vector<std::string>&, const DCallback& callback) override {
        journal.push_back("Login");
        // The state is set before the callback runs, so whatever the callback triggers already
        // sees whether the login worked.
        loggedIn = loginSucceeds;
        callback();
    }
    void Logout() override { loggedIn = false; }
    bool _pIsLoggedIn() const override { return loggedIn; }
    // The token exists only while logged in, which lets the tests see it disappear on logout.
    std::optional<std::string> _pAccessToken() const override {
        return loggedIn ? std::optional<std::string>("scripted-token") : std::nullopt;
    }
    void GetUserInfo(const DJsonCallback& callback) override {
        journal.push_back("GetUserInfo");
        callback(JsonData::Parse(userInfoAnswer));
    }
    void GetFriends(const DJsonCallback& callback) override {
        journal.push_back("GetFriends");
        callback(JsonData::Parse(friendsAnswer));
    }
    // The sharing calls here drop their callback, so a test that expects a sharing result needs
    // another backend.
    void Share(const std::string&, const std::string&, const std::string&, const std::string&,
               const std::string&, const DResultCallback&) override {}
    void ShareAction(const std::string&, const std::map<std::string, std::string>&,
                     const DResultCallback&) override {}
    void Invite(const std::string&, const std::string&, const DResultCallback&) override {}
    std::optional<std::string> OverrideProfilePicUrl(const std::string&, const std::string&, bool) override {
        return std::nullopt;
    }
    void OnUpdate(float) override {}
};

class FacebookFacadeTest : public velm::test::TempAssetsFixture {
  protected:
    void SetUp() override {
        TempAssetsFixture::SetUp();
        facade_ = &platform::SceneObject::Create("Facebook").AddComponent<FacebookFacade>();
    }
    // The facade receives the shared pointer, and once this returns it is what keeps the backend
    // alive; scripted_ and the returned reference only borrow it. Installing it writes
    // "InitBackend" to the journal, which is why journals that are not cleared start with that
    // entry.
    ScriptedBackend& UseScripted() {
        auto backend = std::make_shared<ScriptedBackend>(journal_);
        scripted_ = backend.get();
        facade_->InitFacade(backend);
        return *backend;
    }
    void ExpectNoSecretLogged(const std::string& secret) {
        // Searches for the secret as a substring, so one buried inside a logged JSON message is
        // found too.
        for (const auto& message : log_.messages())
            EXPECT_EQ(message.text.find(secret), std::string::npos) << message.text;
    }

    FacebookFacade* facade_ = nullptr;
    ScriptedBackend* scripted_ = nullptr;
    std::vector<std::string> journal_;
};

}  // namespace

TEST_F(FacebookFacadeTest, RegistersItselfAndSurvivesSceneLoads) {
    EXPECT_EQ(Facades<FacebookFacade>::Instance(), facade_);
    // The placeholder values that callers get before any answer has been stored.
    EXPECT_EQ(facade_->_pUserName(), "no user");
    EXPECT_EQ(facade_->_pFriendsCount(), 0);
    EXPECT_EQ(facade_->_pFriendsListCsv(), "");
}

TEST_F(FacebookFacadeTest, WithoutABackendEveryCallLogsAndStillCallsBack) {
    int callbacks = 0;
    std::vector<bool> results;
    // Both refreshes are requested, but with no backend the login callback still runs only once.
    // The total of 3 is one each for login, user info and friends.
    facade_->Login([&] { ++callbacks; }, true, true);
    facade_->RefreshUserInfo([&] { ++callbacks; });
    facade_->RefreshFriends([&] { ++callbacks; });
    facade_->Logout();
    facade_->InitFacebook(nullptr);
    EXPECT_EQ(callbacks, 3);
    // One error for each of the five calls above. Logout and InitFacebook have no callback, so the
    // log is the only sign that they did nothing.
    EXPECT_EQ(log_.Errors(), std::vector<std::string>(5, "[FacebookFacade] No backend"));
    // The sharing calls behave differently from those above: each logs a warning of its own
    // instead of the common error and reports false to its callback.
    facade_->Share("n", "c", "s", "u", "i", [&](bool ok) { results.push_back(ok); });
    facade_->ShareAction("a", {}, [&](bool ok) { results.push_back(ok); });
    facade_->Invite("t", "m", [&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(results, std::vector<bool>(3, false));
    EXPECT_EQ(log_.Warnings(), (std::vector<std::string>{"Initialise Facebook facade before sharing.",
                                                         "Initialise Facebook facade before sharing victory.",
                                                         "Initialise Facebook facade before inviting."}));
    EXPECT_FALSE(facade_->_pIsLoggedIn());
}

TEST_F(FacebookFacadeTest, TheFirstBackendStays) {
    // A null backend is refused with an error but does not use up the single slot, so the scripted
    // one can still be installed next.
    facade_->InitFacade(std::shared_ptr<IFacebookBackend>());
    EXPECT_EQ(log_.Errors(), std::vector<std::string>{"[FacebookFacade] Must specify backend"});
    UseScripted();
    facade_->InitFacade(std::make_shared<FacebookBackend_FacebookSDK>());
    // The overload that takes a component follows the same rule as the one taking a shared
    // pointer: once a backend is set, later ones are refused.
    facade_->InitFacade(&facade_->sceneObject().AddComponent<Fakebook>());
    EXPECT_EQ(log_.Errors(), (std::vector<std::string>{"[FacebookFacade] Must specify backend",
                                                       "[FacebookFacade] Already initialized",
                                                       "[FacebookFacade] Already initialized"}));
    EXPECT_EQ(facade_->_pBackend(), scripted_);
    EXPECT_EQ(journal_, std::vector<std::string>{"InitBackend"});
}

TEST_F(FacebookFacadeTest, LoginRefreshesUserInfoThenFriendsThenCallsBack) {
    UseScripted();
    // The two flags ask for user info and friends. The refreshes run one after the other, and the
    // caller's callback comes last, when both answers are already stored.
    facade_->Login([&] { journal_.push_back("callback"); }, true, true);
    EXPECT_EQ(journal_,
              (std::vector<std::string>{"InitBackend", "Login", "GetUserInfo", "GetFriends", "callback"}));
    EXPECT_EQ(facade_->_pAccessToken(), "scripted-token");
    EXPECT_EQ(facade_->_pUserId(), "u1");
    EXPECT_EQ(facade_->_pUserName(), "Ann");
    EXPECT_EQ(facade_->_pFriendsListCsv(), "f1");

    // The journal accumulates, so it is emptied to leave only the second login. With both flags
    // false, that login goes straight to the callback.
    journal_.clear();
    facade_->Login([&] { journal_.push_back("callback"); }, false, false);
    EXPECT_EQ(journal_, (std::vector<std::string>{"Login", "callback"}));

    facade_->Logout();
    EXPECT_EQ(facade_->_pAccessToken(), "");  // the token goes with the session
    EXPECT_EQ(facade_->_pUserId(), "u1");     // the rest waits for the next refresh
    ExpectNoSecretLogged("scripted-token");
}

TEST_F(FacebookFacadeTest, AFailedLoginRunsOnlyTheCallback) {
    // Changed before the login, through the reference that UseScripted() returns.
    UseScripted().loginSucceeds = false;
    facade_->Login([&] { journal_.push_back("callback"); }, true, true);
    // Both refreshes were requested but are skipped after a failed login. The callback still runs,
    // so it does not by itself mean success; the caller has to check the login state.
    EXPECT_EQ(journal_, (std::vector<std::string>{"InitBackend", "Login", "callback"}));
    EXPECT_EQ(log_.Warnings(), std::vector<std::string>{"[FacebookFacade] Login failed"});
}

TEST_F(FacebookFacadeTest, AnswersAreStoredOrReported) {
    ScriptedBackend& backend = UseScripted();
    struct Case {
        std::string friendsAnswer;
        // No value means that the list must be marked invalid, which is different from a valid
        // list without friends.
        std::optional<std::string> csv;
        std::vector<std::string> warnings;
        std::vector<std::string> errors;
    };
    // In the first case, entry 1 is a number, so it is skipped with a warning and "a" and "b"
    // remain. An empty array is still a valid list. The last three cases follow valid ones on the
    // same facade, so they also show that a bad answer invalidates a list stored earlier.
    for (const Case& c : {
             Case{R"({"data":["a",2,"b"]})", "a,b", {"[FacebookFacade] Not adding friend[1]"}, {}},
             Case{R"({"data":[]})", "", {}, {}},
             Case{R"({"error":"no friends list"})", std::nullopt, {}, {"no friends list"}},
             Case{R"({"data":{"a":1}})", std::nullopt, {"[FacebookFacade] Unexpected friends data"}, {}},
             Case{R"({"other":1})", std::nullopt, {"[FacebookFacade] Unexpected response data"}, {}},
         }) {
        backend.friendsAnswer = c.friendsAnswer;
        // Cleared on each pass so that the warnings and errors compared below belong to this case
        // alone.
        log_.Clear();
        bool called = false;
        facade_->RefreshFriends([&] { called = true; });
        // The callback runs whatever the answer was, so a caller is not left waiting after a
        // malformed one.
        EXPECT_TRUE(called);
        EXPECT_EQ(facade_->_pIsFriendsListValid(), c.csv.has_value()) << c.friendsAnswer;
        if (c.csv) {
            EXPECT_EQ(facade_->_pFriendsListCsv(), *c.csv);
        }
        EXPECT_EQ(log_.Warnings(), c.warnings) << c.friendsAnswer;
        EXPECT_EQ(log_.Errors(), c.errors) << c.friendsAnswer;
    }
    backend.userInfoAnswer = R"({"error":"no user info"})";
    log_.Clear();
    // Passing no callback is allowed; the answer is still processed and its error logged.
    facade_->RefreshUserInfo({});
    EXPECT_FALSE(facade_->_pIsUserInfoValid());
    EXPECT_EQ(log_.Errors(), std::vector<std::string>{"no user info"});
}

TEST_F(FacebookFacadeTest, ConfigurationByBuildIdFeedsTheInitArguments) {
    facade_->SetConfig("");
    // No build configs have been set yet, so the request is announced and then answered with a
    // warning.
    facade_->SetConfig("web");
    EXPECT_EQ(log_.Infos(), std::vector<std::string>{"Setting config for build 'web'"});
    EXPECT_EQ(log_.Warnings(), std::vector<std::string>{"No build configs"});

    // The arguments sit under a key with a platform suffix, here "initArgs_android", and only the
    // object below that key reaches the backend.
    Write("resources/WebConfig.txt", R"({"initArgs_android":{"appId":"configured"}})");
    facade_->_buildConfigs = {{"web", "WebConfig"}, {"empty", ""}};
    log_.Clear();
    // Build ids are matched with case: "Web" does not find the entry for "web".
    facade_->SetConfig("Web");
    facade_->SetConfig("empty");
    EXPECT_EQ(log_.Warnings(),
              (std::vector<std::string>{"No config for build 'Web'", "No config for build 'empty'"}));
    facade_->SetConfig("web");
    UseScripted();
    // Null means "use the configuration", so the backend receives the object loaded from
    // WebConfig.
    facade_->InitFacebook(nullptr);
    ASSERT_TRUE(scripted_->initArgs);
    EXPECT_EQ(scripted_->initArgs->ToJson(), R"({"appId":"configured"})");
    JsonNode given = JsonData::Parse(R"({"given":true})");
    // Arguments given by the caller take precedence over the configured ones, which are still
    // loaded at this point.
    facade_->InitFacebook(given);
    EXPECT_EQ(scripted_->initArgs, given);
}

TEST_F(FacebookFacadeTest, AppliesTheDefaultConfigAndInitialisesBeforeTheFirstFrame) {
    Write("resources/DefaultConfig.txt", R"({"initArgs_android":{}})");
    auto sdk = std::make_shared<platform::FakeFacebookSdk>();
    sdk->loggedIn = true;
    // Installed before the first frame, because the facade sets itself up during that frame and
    // needs the SDK by then.
    platform::FacebookSdk::Set(sdk);
    // Both fields are set after the component was created and still take effect, since the facade
    // does not act on them before the first frame.
    facade_->_defaultConfig = "DefaultConfig";
    facade_->_initOnStart = true;
    Frames(1);
    EXPECT_TRUE(facade_->_configData);
    // The test never calls InitFacade, so the facade chose and installed this backend by itself.
    EXPECT_NE(dynamic_cast<FacebookBackend_FacebookSDK*>(facade_->_pBackend()), nullptr);
    EXPECT_EQ(sdk->activations, 1);
    EXPECT_EQ(sdk->tokenRefreshes, 1);
}

TEST_F(FacebookFacadeTest, TheSdkBackendAsksForPublishPermissionsOnlyWhenOneIsPublish) {
    auto sdk = std::make_shared<platform::FakeFacebookSdk>();
    platform::FacebookSdk::Set(sdk);
    // Used directly, without the facade, so that the requests reaching the fake SDK can be checked
    // one by one.
    FacebookBackend_FacebookSDK backend;
    struct Case {
        std::vector<std::string> permissions;
        bool publish;
    };
    // A single publish permission is enough to make the whole request a publish login: "email"
    // with "publish_actions" gives true, "email" alone or an empty list gives false. The list is
    // passed on unchanged in each case.
    for (const Case& c :
         {Case{{"email", "publish_actions"}, true}, Case{{"email"}, false}, Case{{}, false}}) {
        // Emptied for each case so that logins[0] is the request just made.
        sdk->logins.clear();
        int called = 0;
        backend.Login(c.permissions, [&] { ++called; });
        ASSERT_EQ(sdk->logins.size(), 1u);
        EXPECT_EQ(sdk->logins[0].publish, c.publish);
        EXPECT_EQ(sdk->logins[0].permissions, c.permissions);
        EXPECT_EQ(called, 1);
    }
    // With the SDK not initialised, no login is sent, but the callback still runs once so that the
    // caller can go on.
    sdk->initialized = false;
    sdk->logins.clear();
    int called = 0;
    backend.Login({"email"}, [&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(sdk->logins.empty());
}

TEST_F(FacebookFacadeTest, TheSdkBackendShapesGraphAnswers) {
    auto sdk = std::make_shared<platform::FakeFacebookSdk>();
    // The fake looks answers up by the request text, so this key must match what the backend
    // sends, including the order of the fields. The "extra" member is there to show that only the
    // requested fields are passed on.
    sdk->graphAnswers["me?fields=id,name,first_name,last_name,email"] = {
        "", R"({"id":"9","name":"N M","first_name":"N","last_name":"M","extra":1})"};
    // The friend objects are reduced to a plain list of ids, and an entry without an id, such as
    // {"name":"x"}, is left out.
    sdk->graphAnswers["me/friends"] = {"", R"({"data":[{"id":"a"},{"id":""},{"name":"x"},{"id":"b"}]})"};
    platform::FacebookSdk::Set(sdk);
    FacebookBackend_FacebookSDK backend;
    std::vector<std::string> answers;
    auto record = [&](const JsonNode& answer) { answers.push_back(answer->ToJson()); };
    backend.GetUserInfo(record);
    backend.GetFriends(record);
    // A request that fails becomes an {"error": ...} object, the form that the facade logs as an
    // error.
    sdk->graphAnswers["me/friends"] = {"rate limited", ""};
    backend.GetFriends(record);
    EXPECT_EQ(answers, (std::vector<std::string>{
                           R"({"data":{"id":"9","name":"N M","first_name":"N","last_name":"M"}})",
                           R"({"data":["a","b"]})", R"({"error":"rate limited"})"}));
    // These calls throw instead of reporting false, so code using this backend must not count on a
    // callback from them.
    struct Case {
        std::function<void()> call;
        const char* message;
    };
    for (const Case& c : {Case{[&] { backend.Share("", "", "", "", "", {}); }, "Share not implemented"},
                          Case{[&] { backend.ShareAction("", {}, {}); }, "ShareAction not implemented"},
                          Case{[&] { backend.Invite("", "", {}); }, "Invite not implemented"}}) {
        try {
            c.call();
            // Without this line, a call that returned normally would pass the test unnoticed.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const std::logic_error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST_F(FacebookFacadeTest, WebBackendFlowThroughTheFakePageLogsNoToken) {
    auto page = std::make_shared<platform::FakePage>();
    page->accessToken = "secret-web-token";
    // The page is in place before the session and the backend, which both talk through it.
    platform::PageBridge::Set(page);
    // The session must exist before the web backend is installed; without one the backend logs an
    // error and answers at once, as the next test shows.
    auto& session = platform::SceneObject::Create("VelmFacebook").AddComponent<VelmFacebook>();
    facade_->_extendedPermissions = {"email"};
    facade_->InitFacade(std::make_shared<FacebookBackend_Velm_Web>());
    facade_->InitFacebook(JsonData::Parse(R"({"appId":"a"})"));
    // The page holds its replies until told to deliver them, so the session is not initialised
    // before this call.
    page->DeliverPending();
    EXPECT_TRUE(session._pIsInitialized());

    bool done = false;
    facade_->Login([&] { done = true; }, true, true);
    EXPECT_FALSE(done);  // nothing before the page answers
    // One delivery covers the whole chain of login, user info and friends, although each request
    // is made only after the previous reply. Requests made during a delivery are therefore
    // answered in it too.
    page->DeliverPending();
    EXPECT_TRUE(done);
    EXPECT_TRUE(facade_->_pIsLoggedIn());
    EXPECT_EQ(facade_->_pAccessToken(), "secret-web-token");
    EXPECT_EQ(facade_->_pUserId(), "1001");
    EXPECT_EQ(facade_->_pUserName(), "Page User");
    EXPECT_EQ(facade_->GetUserInfo("email", ""), "page.user@example.invalid");
    EXPECT_EQ(facade_->_pFriendsListCsv(), "2002,3003");

    std::vector<bool> results;
    facade_->Share("n", "c", "s", "u", "i", [&](bool ok) { results.push_back(ok); });
    facade_->Invite("t", "m", [&](bool ok) { results.push_back(ok); });
    // Changed after the first invite was sent but before anything is delivered. The results are
    // true, true, false, so the first invite keeps the earlier count and only the second sees 0,
    // which is reported as a failure.
    page->numInvites = 0;
    facade_->Invite("t", "m", [&](bool ok) { results.push_back(ok); });
    page->DeliverPending();
    EXPECT_EQ(results, (std::vector<bool>{true, true, false}));

    facade_->Logout();
    page->DeliverPending();
    EXPECT_FALSE(facade_->_pIsLoggedIn());
    EXPECT_EQ(facade_->_pAccessToken(), "");
    // Finding the masked field proves that the message with the token was logged at all. Without
    // this, the searches for the secret below would also pass if nothing had been written.
    EXPECT_TRUE(std::any_of(log_.messages().begin(), log_.messages().end(), [](const auto& m) {
        return m.text.find("\"accessToken\":\"***\"") != std::string::npos;
    }));
    ExpectNoSecretLogged("secret-web-token");
    // The user's email address has to stay out of the log as well as the token.
    ExpectNoSecretLogged("page.user@");
}

TEST_F(FacebookFacadeTest, WebBackendWithoutASessionAnswersAtOnce) {
    // No VelmFacebook object was created. The facade still accepts the backend, and the problem
    // appears as a logged error.
    facade_->InitFacade(std::make_shared<FacebookBackend_Velm_Web>());
    EXPECT_EQ(log_.Errors(), std::vector<std::string>{"No VelmFacebook instance"});
    bool done = false;
    facade_->Login([&] { done = true; }, true, true);
    // There is no page to wait for, so the callback runs inside Login() itself.
    EXPECT_TRUE(done);
    FacebookBackend_Velm_Web backend;
    std::vector<std::string> answers;
    // Asked directly, the backend replies with an error object, so a caller gets the usual form of
    // answer and not silence.
    backend.GetUserInfo([&](const JsonNode& answer) { answers.push_back(answer->ToJson()); });
    backend.GetFriends([&](const JsonNode& answer) { answers.push_back(answer->ToJson()); });
    EXPECT_EQ(answers,
              (std::vector<std::string>{R"({"error":"no instance"})", R"({"error":"no instance"})"}));
}

TEST_F(FacebookFacadeTest, FakebookFlowLogsInByNameIgnoringCaseWithMutualFriends) {
    Write("resources/SocialSettings.json",
          R"({"asset":"SocialSettings","fields":{"_fakeEmailDomain":"example.invalid"}})");
    // Of five user entries three are kept: D has no picture and "junk" is not an object. Of four
    // friendships three are kept, because the one between A and D refers to a user who was
    // dropped.
    Write("resources/FakeUsers.txt", R"({
      "users": [{"id":"A","name":"Alice","pic":"a.png"}, {"id":"B","name":"Bob","pic":"b.png"},
                {"id":"C","name":"Cleo","pic":"c.png"}, {"id":"D","name":"NoPic"}, "junk"],
      "friends": [{"userA":"A","userB":"B"}, {"userA":"C","userB":"A"}, {"userA":"A","userB":"D"},
                  {"userA":"B","userB":"C"}]})");
    auto& fake = facade_->sceneObject().AddComponent<Fakebook>();
    // The data source and the user name are set before InitFacade, which reads the users straight
    // away.
    fake._initDataSrc = "FakeUsers";
    fake._username = "aLiCe";
    facade_->InitFacade(&fake);
    EXPECT_EQ(fake._users.size(), 3u);
    EXPECT_EQ(fake._friendships.size(), 3u);

    bool done = false;
    facade_->Login([&] { done = true; }, true, true);
    EXPECT_TRUE(done);
    EXPECT_TRUE(facade_->_pIsLoggedIn());
    EXPECT_EQ(facade_->_pAccessToken(), "");
    EXPECT_EQ(facade_->_pUserId(), "A");
    // The address is built from the user's name and the domain in SocialSettings, so that file has
    // to be written before the login.
    EXPECT_EQ(facade_->GetUserInfo("email", ""), "Alice@example.invalid");
    EXPECT_EQ(facade_->GetUserInfo("last_name", "x"), "");
    // A friendship counts from either side: Alice is userA in the pair with B and userB in the
    // pair with C, and both appear. The pair B and C does not involve her.
    EXPECT_EQ(facade_->_pFriendsListCsv(), "B,C");
    EXPECT_EQ(fake.OverrideProfilePicUrl("B", "square", true), "b.png");
    EXPECT_EQ(fake.OverrideProfilePicUrl("b", "square", false), "");
    EXPECT_EQ(log_.Warnings(),
              std::vector<std::string>{
                  "Fake Facebook implementation does not support 'no profile picture redirect'!"});

    facade_->Logout();
    EXPECT_FALSE(facade_->_pIsLoggedIn());
    // After logout there is no current user, so the refresh reports an error. It is the only one
    // in the list, so the steps before it logged none.
    facade_->RefreshUserInfo({});
    EXPECT_EQ(log_.Errors(), std::vector<std::string>{"no user info"});
}

TEST(SocialSettingsAsset, TheShippedFakeDomainIsReserved) {
    // This test does not use the fixture, so it needs a log capture of its own, and it loads the
    // shipped asset instead of one written to a temporary folder.
    velm::test::LogCapture log;
    auto* settings = platform::Resources::Load<SocialSettings>(SocialSettings::RESOURCE_NAME);
    ASSERT_NE(settings, nullptr);
    // The "invalid" top-level domain is reserved and never assigned, so a made-up address cannot
    // reach a real mailbox.
    EXPECT_EQ(settings->_fakeEmailDomain, "example.invalid");
    // Drops the loaded asset so that it is not left behind for tests that write their own
    // SocialSettings.
    platform::Resources::Clear();
}
