/*
 * Drives VelmFacebook against a FakePage that records outgoing calls and holds its answers until
 * DeliverPending. A test sends a request, compares the recorded function name and arguments, then
 * lets an answer in through the page, through PageBridge::SendMessage or by calling the callback
 * directly, and checks handlers, session state and the captured log. Request ids start at 0 in
 * each test, and the literal answers in the tests depend on that. One test takes the page away and
 * lets frame time produce the answers; the redaction test at the end needs no fixture.
 */
#include "framework/social/VelmFacebook.h"

#include <gtest/gtest.h>

#include "framework/social/VelmFacebookLogger.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/web/FakePage.h"
#include "tests/support/TempAssetsFixture.h"

using platform::FakePage;
using platform::JsonNode;
using platform::PageArgument;

namespace {

class VelmFacebookTest : public velm::test::TempAssetsFixture {
  protected:
    void SetUp() override {
        TempAssetsFixture::SetUp();
        // The page is in place before the component is added, so whatever the component sends from
        // then on is recorded.
        platform::PageBridge::Set(page_);
        auto& root = platform::SceneObject::Create("Root");
        auto& child = platform::SceneObject::Create("Social");
        // Parenting comes before AddComponent, so the path already reads Root/Social when the
        // component starts. Answers are addressed to that path.
        child.transform().SetParent(&root.transform(), false);
        vfb_ = &child.AddComponent<VelmFacebook>();
    }

    // Arguments of the last page call.
    const std::vector<PageArgument>& LastArguments() const { return page_->calls.back().arguments; }

    std::shared_ptr<FakePage> page_ = std::make_shared<FakePage>();
    // Not owned: it points at the component held by the scene object.
    VelmFacebook* vfb_ = nullptr;
};

std::string Text(const PageArgument& argument) {
    if (const auto* text = std::get_if<std::string>(&argument)) return *text;
    if (const auto* number = std::get_if<int>(&argument)) return std::to_string(*number);
    return "<none>";
}

}  // namespace

// The first component holds the instance slot and a second one does not displace it. Disabling the
// holder empties the slot instead of handing it on; an enabled component claims it only at the
// moment it is enabled.
TEST_F(VelmFacebookTest, AddressesThePageByItsFullNameAndBecomesTheInstance) {
    EXPECT_EQ(vfb_->_thisFullName, "Root/Social");
    EXPECT_EQ(VelmFacebook::_pInstance(), vfb_);
    auto& second = platform::SceneObject::Create("Other").AddComponent<VelmFacebook>();
    EXPECT_EQ(VelmFacebook::_pInstance(), vfb_);
    vfb_->enabled(false);
    EXPECT_EQ(VelmFacebook::_pInstance(), nullptr);
    // The second component is already enabled, so it has to go off and on again to run its
    // enabling step.
    second.enabled(false);
    second.enabled(true);
    EXPECT_EQ(VelmFacebook::_pInstance(), &second);
}

// Actions and data requests draw on one counter, so the action gets id 0 and the data request id
// 1. Handlers are found by that id, whatever order the answers come in.
TEST_F(VelmFacebookTest, RequestsCarryConsecutiveIdsAndAnswersFindTheirOwnHandler) {
    std::vector<std::string> answered;
    vfb_->RequestAction("invite", std::nullopt, [&](const JsonNode&) { answered.push_back("first"); });
    vfb_->RequestData("likes", R"({"a":1})", [&](const JsonNode&) { answered.push_back("second"); });
    ASSERT_EQ(page_->calls.size(), 2u);
    // Argument order of a request: id, request name, optional data, receiver path, callback
    // method. The last two tell the page where to send its answer.
    const std::vector<std::string> expectedAction{"0", "invite", "<none>", "Root/Social", "ActionCallback"};
    const std::vector<std::string> expectedData{"1", "likes", R"({"a":1})", "Root/Social", "DataCallback"};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(Text(page_->calls[0].arguments[i]), expectedAction[i]);
        EXPECT_EQ(Text(page_->calls[1].arguments[i]), expectedData[i]);
    }
    EXPECT_EQ(page_->calls[0].functionName, "VfbRequestAction");
    EXPECT_EQ(page_->calls[1].functionName, "VfbRequestData");
    // The second answer first: only its handler runs, and only once.
    platform::PageBridge::SendMessage("Root/Social", "DataCallback", R"({"requestID":1})");
    // The first answer used up the handler for id 1, so the repeat finds nothing to call.
    platform::PageBridge::SendMessage("Root/Social", "DataCallback", R"({"requestID":1})");
    EXPECT_EQ(answered, std::vector<std::string>{"second"});
    // Delivering what the page has queued reaches the handler of id 0. Id 1 has no handler left,
    // so "second" is not added again.
    page_->DeliverPending();
    EXPECT_EQ(answered, (std::vector<std::string>{"second", "first"}));
}

TEST_F(VelmFacebookTest, BadAnswersAreDroppedWithTheirWarning) {
    int calls = 0;
    // Leaves id 0 pending, so an answer wrongly read as id 0 would raise the counter.
    vfb_->RequestData("likes", std::nullopt, [&](const JsonNode&) { ++calls; });
    struct Case {
        const char* answer;
        const char* warning;
    };
    // The rows cover unparsable text, no id, an id given as text, a fraction, a number too large,
    // and an array in place of an object. 4294967296 is 2^32: cut to 32 bits it would become 0 and
    // hit the pending request, just as 0.5 would if truncated.
    for (const Case& c : {Case{"not json", "[VFB-Bridge] Failed to parse response"},
                          Case{R"({"x":1})", "[VFB-Bridge] Missing request ID"},
                          Case{R"({"requestID":"0"})", "[VFB-Bridge] Missing request ID"},
                          Case{R"({"requestID":0.5})", "[VFB-Bridge] Missing request ID"},
                          Case{R"({"requestID":4294967296})", "[VFB-Bridge] Missing request ID"},
                          Case{R"([0])", "[VFB-Bridge] Missing request ID"}}) {
        // Cleared for each row because the lists below are compared whole, so an extra message
        // fails too.
        log_.Clear();
        vfb_->DataCallback(c.answer);
        EXPECT_EQ(log_.Warnings(), std::vector<std::string>{c.warning}) << c.answer;
        // The raw answer is logged as information even when it can't be parsed.
        EXPECT_EQ(log_.Infos(),
                  std::vector<std::string>{std::string("[VFB-Bridge] data response:") + c.answer});
    }
    EXPECT_EQ(calls, 0);
    // Only the three answer operations are taken.
    EXPECT_FALSE(vfb_->ReceivePageMessage("Destroy", "{}"));
    // The bridge passes the refusal on: SendMessage returns false for a method the component does
    // not take.
    EXPECT_FALSE(platform::PageBridge::SendMessage("Root/Social", "OnDestroyed", "{}"));
}

// The handler answers its own request while it is running. The nested answer must find id 0
// already removed; if the entry went only after the handler returned, the two would call each
// other without end.
TEST_F(VelmFacebookTest, AHandlerThatIsAnsweredAgainFromInsideRunsOnce) {
    int calls = 0;
    vfb_->RequestData("likes", std::nullopt, [&](const JsonNode&) {
        ++calls;
        vfb_->DataCallback(R"({"requestID":0})");
    });
    vfb_->DataCallback(R"({"requestID":0})");
    EXPECT_EQ(calls, 1);
}

// Permissions are joined with commas into one scope text. An empty list and a list holding one
// empty string both join to nothing, and then no argument is sent at all.
TEST_F(VelmFacebookTest, LoginSendsTheScopeOnlyWithPermissions) {
    struct Case {
        std::vector<std::string> permissions;
        std::string argument;
    };
    for (const Case& c : {Case{{}, "<none>"}, Case{{"A", "B"}, R"({"scope":"A,B"})"}, Case{{""}, "<none>"}}) {
        // Each row starts logged out and with no recorded calls, so neither a session nor a login
        // call from the row before can satisfy the search below.
        page_->isLoggedIn = page_->isAuthorized = false;
        page_->calls.clear();
        vfb_->Login(c.permissions, {});
        // Login can wait for the answer to an earlier request before it sends "login", so delivery
        // comes first and the call is looked up by name, not by position.
        page_->DeliverPending();
        auto login = std::find_if(page_->calls.begin(), page_->calls.end(), [](const FakePage::Call& call) {
            // The size check keeps the search from reading past the end of a call with fewer
            // arguments.
            return call.arguments.size() > 1 && Text(call.arguments[1]) == "login";
        });
        // ASSERT stops the test here, because the end iterator must not be dereferenced on the
        // next line.
        ASSERT_NE(login, page_->calls.end());
        EXPECT_EQ(Text(login->arguments[2]), c.argument);
    }
}

// Runs a whole session: initialise, log in, fetch the data, log out. The later checks build on the
// state left by the earlier ones.
TEST_F(VelmFacebookTest, InitializeThenLoginFetchesUserAndFriendsAndLogsNoSecret) {
    // 2002 appears twice to show that friends are kept without duplicates: the count is 2, and the
    // combined list is the user's own 1001 followed by 2002 and 3003.
    page_->friendIds = {"2002", "3003", "2002"};
    JsonNode returnedArgs;
    JsonNode initArgs = platform::JsonData::Parse(R"({"appId":"app"})");
    vfb_->Initialize(initArgs, [&](const JsonNode& data) { returnedArgs = data; });
    // The subscription to status changes goes out before the initialize request, so it is call 0
    // and the request is call 1.
    EXPECT_EQ(page_->calls[0].functionName, "VfbFollowEvent");
    EXPECT_EQ(Text(page_->calls[0].arguments[0]), "authStatusChanged");
    EXPECT_EQ(Text(page_->calls[0].arguments[2]), "AuthStatusChangedCallback");
    page_->DeliverPending();
    EXPECT_TRUE(vfb_->_pIsInitialized());
    ASSERT_TRUE(returnedArgs);
    // The callback gets the initialisation arguments back, not the page's answer.
    EXPECT_EQ(returnedArgs->ToJson(), R"({"appId":"app"})");
    EXPECT_FALSE(vfb_->_pIsLoggedIn());

    bool done = false;
    vfb_->Login({"email"}, [&] { done = true; });
    // Answers trigger further requests, and this one delivery serves those as well: login leads on
    // to userInfo and friends before it returns.
    page_->DeliverPending();
    EXPECT_TRUE(done);
    EXPECT_TRUE(vfb_->_pIsLoggedIn());
    EXPECT_TRUE(vfb_->_pIsAuthorized());
    EXPECT_EQ(vfb_->_pAccessToken(), "fake-page-token");
    EXPECT_EQ(vfb_->_pUserName(), "Page User");
    EXPECT_EQ(vfb_->GetUserInfo("email", ""), "page.user@example.invalid");
    EXPECT_EQ(vfb_->_pFriendsCount(), 2);  // duplicates collapse
    EXPECT_EQ(vfb_->UserAndFriendsListString(), "1001,2002,3003");
    // RequestNames leaves out the event subscription, although that was call 0.
    EXPECT_EQ(page_->RequestNames(), (std::vector<std::string>{"initialize", "authStatus", "authStatus",
                                                               "login", "userInfo", "friends"}));
    // The checks above proved that the token and the mail address did arrive, so their absence
    // from the log shows that they were masked and not merely missing.
    for (const auto& message : log_.messages()) {
        EXPECT_EQ(message.text.find("fake-page-token"), std::string::npos) << message.text;
        EXPECT_EQ(message.text.find("page.user@"), std::string::npos) << message.text;
    }

    done = false;
    vfb_->Logout([&] { done = true; });
    page_->DeliverPending();
    EXPECT_TRUE(done);
    EXPECT_FALSE(vfb_->_pIsLoggedIn());
    // Logging out also invalidates the cached user and friends, and the friends list becomes
    // nullopt instead of an empty text.
    EXPECT_FALSE(vfb_->_pIsUserInfoValid());
    EXPECT_FALSE(vfb_->_pIsFriendsListValid());
    EXPECT_EQ(vfb_->FriendsListString(), std::nullopt);
}

TEST_F(VelmFacebookTest, AFailedInitializeLeavesItUninitialised) {
    page_->initializeSucceeds = false;
    vfb_->Initialize(nullptr, {});
    // Null arguments are sent as an empty object. The index is 1 because call 0 is the event
    // subscription.
    EXPECT_EQ(Text(page_->calls[1].arguments[2]), "{}");
    page_->DeliverPending();
    EXPECT_FALSE(vfb_->_pIsInitialized());
    EXPECT_TRUE(log_.Warnings().empty());
}

TEST_F(VelmFacebookTest, LoginRefusedByThePageWarnsAndCallsBack) {
    page_->loginSucceeds = false;
    bool done = false;
    vfb_->Login({}, [&] { done = true; });
    page_->DeliverPending();
    // The callback says only that the attempt is over; whether it succeeded has to be read from
    // the login state.
    EXPECT_TRUE(done);
    EXPECT_EQ(log_.Warnings(), std::vector<std::string>{"[VFB-Bridge] Not logged in"});
}

TEST_F(VelmFacebookTest, GraphQueriesNeedASlashAndAnAuthorisedSession) {
    EXPECT_FALSE(vfb_->DoGraphQuery("/me", {}));
    // Set directly, so the two refusals that follow can come only from the path: one lacks the
    // leading slash, the other is empty.
    vfb_->_isAuthorized = true;
    EXPECT_FALSE(vfb_->DoGraphQuery("me", {}));
    EXPECT_FALSE(vfb_->DoGraphQuery("", {}));
    // A refused query must not reach the page.
    EXPECT_TRUE(page_->calls.empty());
    EXPECT_TRUE(vfb_->DoGraphQuery("/me/likes", {}));
    EXPECT_EQ(Text(LastArguments()[1]), "/me/likes");
}

TEST_F(VelmFacebookTest, SharingSendsItsArgumentsInOrder) {
    vfb_->Share("T", "S", "http://u.invalid", "img.png", {});
    EXPECT_EQ(Text(LastArguments()[1]), "share");
    EXPECT_EQ(Text(LastArguments()[2]),
              R"({"name":"T","caption":"S","link":"http://u.invalid","picture":"img.png"})");
    vfb_->Like({});
    EXPECT_EQ(Text(LastArguments()[2]), R"({"id":"","url":"","alreadyLiked":false})");
    EXPECT_EQ(log_.Warnings(), std::vector<std::string>{"[VFB-Bridge] Incorrectly implemented"});
}

TEST_F(VelmFacebookTest, WithoutAPageFakeAnswersArriveOneAfterAnotherInRequestOrder) {
    platform::PageBridge::Set(nullptr);
    Write("resources/FakeUser.txt", R"({"id":"7","name":"Fake"})");
    // With the page gone, this switch makes the component answer its own requests from the fake
    // files.
    vfb_->_isUseFakeData = true;
    vfb_->_fakeRequestTime = 1;
    // With no variation each wait is exactly 1 s, which makes the answering frames predictable.
    vfb_->_fakeRequestTimeVar = 0;
    // Maps a request name to a resource name, given without the folder or the extension of the
    // file written above.
    vfb_->_fakeData = {{"userInfo", "FakeUser"}};
    std::vector<std::pair<int, std::string>> answers;  // frame, answer
    int frame = 0;
    // Captures frame by reference, so each answer is stamped with the frame that is current when
    // it arrives.
    auto record = [&](const JsonNode& answer) { answers.emplace_back(frame, answer->ToJson()); };
    vfb_->RequestData("userInfo", std::nullopt, record);
    vfb_->RequestAction("invite", std::nullopt, record);
    vfb_->RequestData("friends", std::nullopt, record);
    const std::vector<std::string> missing{"[VFB-Bridge] No fake data found for request [invite]",
                                           "[VFB-Bridge] No fake data found for request [friends]"};
    // Both warnings come at request time, before a frame has run. The requests are still answered
    // later.
    EXPECT_EQ(log_.Warnings(), missing);
    // 0.25 s frames: 1 s is used up on frames 4, 8 and 12.
    for (frame = 1; frame <= 13; ++frame)
        Frames(1, 0.25);
    // Waits follow one another instead of overlapping: the second starts when the first ends, so
    // its answer comes on frame 4 + 4 = 8.
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(
        answers[0],
        std::make_pair(
            4, std::string(
                   R"({"requestID":0,"dataID":"userInfo","data":{"id":"7","name":"Fake"},"fake":true})")));
    EXPECT_EQ(
        answers[1],
        std::make_pair(8, std::string(R"({"requestID":1,"actionID":"invite","success":true,"fake":true})")));
    EXPECT_EQ(answers[2].first, 12);
}

TEST(VelmFacebookLogger, RedactsTokensAndEmailsInEveryForm) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The rows check that spacing after the colon survives, that an escaped quote does not end the
    // value early (stopping at it would leave the b visible), that JSON nested in a string keeps
    // its backslashes, that null is masked as well, and that other text passes unchanged.
    for (const Case& c : {
             Case{R"({"accessToken":"abc","x":1})", R"({"accessToken":"***","x":1})"},
             Case{R"({"email": "a@b.c", "name":"n"})", R"({"email": "***", "name":"n"})"},
             Case{R"({"accessToken":"a\"b"})", R"({"accessToken":"***"})"},
             Case{R"({\"accessToken\":\"abc\",\"userID\":\"1\"})",
                  R"({\"accessToken\":\"***\",\"userID\":\"1\"})"},
             Case{R"({"accessToken":null})", R"({"accessToken":"***"})"},
             Case{"no secrets", "no secrets"},
         }) {
        EXPECT_EQ(VelmFacebookLogger::Redact(c.in), c.out) << c.in;
    }
}
