/*
 * Holds the last known session state next to the calls that renew it. The getters only read these
 * members and send nothing, so their values are as old as the last refresh or status event. The
 * refresh, login and logout calls return before the page has answered, so callers should read the
 * state in the callback or check the validity getters first.
 */
#pragma once
// The Facebook session of a web build, which lives in the hosting page. Requests call the page's
// functions by name with a request id; answers come back as page messages (ActionCallback,
// DataCallback, AuthStatusChangedCallback) addressed to this object's full name, and are handed
// to the handler registered under their id. Without a page, requests are answered from fake
// data after a delay when `_isUseFakeData` is set, and otherwise never.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/JsonData.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/web/PageBridge.h"

class VelmFacebook : public platform::Component, public platform::IPageMessageReceiver {
    VELM_OBJECT(VelmFacebook, platform::Component)

  public:
    using DJsonCallback = std::function<void(const platform::JsonNode&)>;
    using DCallback = std::function<void()>;

    // Matched by `_dataID` against the name of a request, whether it is an action or a data
    // request.
    struct FakeData {
        std::string _dataID;
        std::string _data;  // name of a text resource holding JSON
        static void ReflectStruct(platform::StructBuilder<FakeData>& s) {
            s.Field("_dataID", &FakeData::_dataID).Field("_data", &FakeData::_data);
        }
    };
    // An answer that is already built and waits for its turn in `_fakeRequests`.
    struct FakeRequest {
        int _requestID = 0;
        std::string _actionDataID;
        bool _isAction = false;
        // Time left. It runs only while this entry is at the front of the queue.
        float _timer = 0;
        platform::JsonNode _responseData;
    };

    // Null while no enabled component holds the slot, so callers must check it.
    static VelmFacebook* _pInstance() { return _instance.get(); }

    // Becomes true at the end of the chain started by Initialize, and is not set back by a logout.
    bool _isInitialized = false;
    std::int32_t _nextRequestID = 0;
    // Handlers by request id. An entry stays until its answer arrives, it is removed by id, or
    // OnAwake clears the table; there is no timeout.
    std::map<int, DJsonCallback> _requestCallbacks;
    // The raw status, null until one arrives. The two flags, the token and the user id below are
    // copied out of it by _newAuthStatus and should change only together with it.
    platform::JsonNode _authStatus;
    bool _isLoggedIn = false;
    bool _isAuthorized = false;
    std::string _accessToken;
    std::string _userId;
    // Null until received, during a refresh and after a successful logout.
    platform::JsonNode _userInfo;
    // Friend ids without duplicates, in the order the page listed them; none until received.
    std::optional<std::vector<std::string>> _friendsList;
    std::vector<FakeData> _fakeData;
    bool _isUseFakeData = false;
    // The delay is drawn between this time minus and plus the variation below: 1 and 0.5 give 0.5
    // to 1.5, and the default variation of 0 gives exactly 1.
    float _fakeRequestTime = 1;
    float _fakeRequestTimeVar = 0;
    std::deque<FakeRequest> _fakeRequests;
    std::string _thisFullName;

    void Initialize(const platform::JsonNode& initArgs, const DJsonCallback& onReturnInitArgs);
    void Login(const std::vector<std::string>& extPerms, const DCallback& callback);
    void Logout(const DCallback& callback);
    void RefreshAuthStatus(const DCallback& callback);
    void RefreshConnectionStatus(const DCallback& onFinished) { RefreshAuthStatus(onFinished); }
    void RefreshUserInfo(const DCallback& callback);
    void RefreshFriendsList(const DCallback& callback);
    void RefreshUserData(const DCallback& callback);
    void Invite(const DJsonCallback& callback);
    void Share(const std::string& title, const std::string& summary, const std::string& url,
               const std::string& image, const DJsonCallback& callback);
    void ShareVictory(const std::string& title, const std::string& summary, const std::string& url,
                      const std::string& image, const DJsonCallback& callback);
    void Like(const DJsonCallback& callback);
    void CheckLikes(const DJsonCallback& callback);
    // Returns whether the query was accepted; the callback runs only if it was.
    bool DoGraphQuery(const std::string& query, const DJsonCallback& callback);

    // `actionArgs` / `dataArgs`: compact JSON text, or none.
    void RequestAction(const std::string& actionID, const std::optional<std::string>& actionArgs,
                       const DJsonCallback& callback);
    void RequestData(const std::string& dataID, const std::optional<std::string>& dataArgs,
                     const DJsonCallback& callback);
    void AddRequestCallback(int requestID, const DJsonCallback& callback);
    // Drops the handler but does not cancel the request, whose answer is then ignored.
    void RemoveRequestCallback(int requestID);
    void DoRequestCallback(int requestID, const platform::JsonNode& data);

    // Page messages.
    void ActionCallback(const std::string& response);
    void DataCallback(const std::string& response);
    void AuthStatusChangedCallback(const std::string& response);
    bool ReceivePageMessage(const std::string& operation, const std::string& message) override;

    // Hands out 0, 1, 2 and so on, so 0 is a valid id and cannot serve as "no request".
    int _newRequestID() { return _nextRequestID++; }
    void _newAuthStatus(const platform::JsonNode& status);

    bool _pIsInitialized() const { return _isInitialized; }
    // Tells that a status has arrived, not that the user is logged in.
    bool _pIsAuthStatusValid() const { return _authStatus != nullptr; }
    bool _pIsLoggedIn() const { return _isLoggedIn; }
    bool _pIsAuthorized() const { return _isAuthorized; }
    const std::string& _pAccessToken() const { return _accessToken; }
    const std::string& _pUserId() const { return _userId; }
    bool _pIsUserInfoValid() const { return _userInfo != nullptr; }
    std::string _pUserName() const { return GetUserInfo("name", "no user"); }
    bool _pIsFriendsListValid() const { return _friendsList.has_value(); }
    // Gives 0 both for an empty list and for one not yet received; _pIsFriendsListValid tells them
    // apart.
    int _pFriendsCount() const { return _friendsList ? static_cast<int>(_friendsList->size()) : 0; }
    const std::optional<std::vector<std::string>>& _pFriendsList() const { return _friendsList; }
    std::string GetUserInfo(const std::string& infoKey, const std::string& defaultValue) const;
    std::optional<std::string> FriendsListString() const;
    std::string UserAndFriendsListString() const;

    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

  private:
    void Request(bool isAction, const std::string& name, const std::optional<std::string>& args,
                 const DJsonCallback& callback);
    void QueueFakeAnswer(bool isAction, int requestID, const std::string& name);
    // `kind` is only a prefix for the log; actions and data are delivered alike.
    void Deliver(const char* kind, const std::string& response);

    // Shared by all components of this type; OnEnable claims it and OnDisable releases it.
    static inline platform::Ref<VelmFacebook> _instance;
    static const bool _resetRegistered;
};
