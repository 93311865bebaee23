/*
 * Answers the social backend's calls from memory, with no network involved. InitBackend must run
 * first: it loads the resource and fills the user and friendship lists, which Login and the
 * queries then only read. Login picks the current user by name, and that shared pointer is the
 * whole session state. The info and friends queries depend on it and call back before they return,
 * with "error" when nobody is logged in.
 */
#include "framework/social/Fakebook.h"

#include <algorithm>
#include <cctype>

#include "framework/social/SocialSettings.h"
#include "platform/core/Log.h"
#include "platform/data/Resources.h"

using platform::JsonData;
using platform::JsonNode;

namespace {

// The size test has to come first, because std::equal reads as many characters from `b` as `a`
// has. Thus "Ann" equals "ANN" but not "Anna".
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values, which a plain char can hold for
               // bytes above 127, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A null node, a node that is no object, a missing key and a value of another type all give
// nullopt, so callers need just one test.
std::optional<std::string> StringMember(const JsonNode& node, const char* key) {
    JsonNode member = node && node->IsObject() ? node->Get(key) : nullptr;
    if (!member || !member->IsString()) return std::nullopt;
    return member->GetString();
}

JsonNode ErrorAnswer(const char* error) {
    JsonNode answer = JsonData::NewObject();
    answer->Set("error", JsonData::Of(error));
    return answer;
}

}  // namespace

void Fakebook::Reflect(platform::TypeBuilder<Fakebook>& type) {
    type.Field("_initDataSrc", &Fakebook::_initDataSrc).Field("_username", &Fakebook::_username);
}

void Fakebook::InitBackend() {
    // Cleared before loading, so an absent or malformed resource leaves no users, no friendships
    // and nobody logged in, rather than the previous data.
    _users.clear();
    _friendships.clear();
    _currUser.reset();
    if (_initDataSrc.empty()) return;
    std::optional<std::string> text = platform::Resources::LoadText(_initDataSrc);
    JsonNode data = text ? JsonData::Parse(*text) : nullptr;
    if (data && data->IsObject()) ReadData(data);
}

void Fakebook::ReadData(const JsonNode& data) {
    // Users are read before friendships because each friendship is resolved through FindById. An
    // entry lacking any of its three strings is skipped.
    if (JsonNode users = data->Get("users"); users && users->IsArray()) {
        for (const JsonNode& entry : users->Elements()) {
            auto id = StringMember(entry, "id");
            auto name = StringMember(entry, "name");
            auto pic = StringMember(entry, "pic");
            if (id && name && pic) _users.push_back(std::make_shared<User>(User{*id, *name, *pic}));
        }
    }
    if (JsonNode friends = data->Get("friends"); friends && friends->IsArray()) {
        for (const JsonNode& entry : friends->Elements()) {
            // A missing id is looked up as an empty string. The pair is kept only if both lookups
            // succeed, and it shares the User objects of `_users`, which lets GetFriends compare
            // pointers.
            auto a = FindById(StringMember(entry, "userA").value_or(""));
            auto b = FindById(StringMember(entry, "userB").value_or(""));
            if (a && b) _friendships.push_back({a, b});
        }
    }
}

std::shared_ptr<Fakebook::User> Fakebook::FindById(const std::string& id) const {
    // A linear scan in reading order: if two users have the same id, the first one wins.
    for (const auto& user : _users)
        if (user->_id == id) return user;
    return nullptr;
}

std::shared_ptr<Fakebook::User> Fakebook::FindByName(const std::string& name) const {
    for (const auto& user : _users)
        if (EqualsIgnoringCase(user->_name, name)) return user;
    return nullptr;
}

void Fakebook::Login(const std::vector<std::string>&, const DCallback& callback) {
    // An unknown name leaves nobody logged in, while an empty `_username` leaves the current user
    // as it was. The callback gets no result, so callers learn the outcome from _pIsLoggedIn.
    if (!_username.empty()) _currUser = FindByName(_username);
    if (callback) callback();
}

void Fakebook::GetUserInfo(const DJsonCallback& callback) {
    if (!callback) return;
    if (!_currUser) return callback(ErrorAnswer("no user info"));
    JsonNode data = JsonData::NewObject();
    data->Set("id", JsonData::Of(_currUser->_id));
    data->Set("name", JsonData::Of(_currUser->_name));
    // The data has a single name per user, so the whole of it goes into "first_name" and
    // "last_name" stays empty.
    data->Set("first_name", JsonData::Of(_currUser->_name));
    data->Set("last_name", JsonData::Of(""));
    data->Set("email", JsonData::Of(_currUser->_name + "@" + SocialSettings::FakeEmailDomain()));
    JsonNode answer = JsonData::NewObject();
    answer->Set("data", data);
    callback(answer);
}

void Fakebook::GetFriends(const DJsonCallback& callback) {
    if (!callback) return;
    if (!_currUser) return callback(ErrorAnswer("no friends list"));
    JsonNode ids = JsonData::NewArray();
    for (const Friendship& friendship : _friendships) {
        // Friendship is mutual but stored once, so the current user may be on either side and the
        // other side's id is reported.
        if (friendship._userA == _currUser)
            ids->Add(JsonData::Of(friendship._userB->_id));
        else if (friendship._userB == _currUser)
            ids->Add(JsonData::Of(friendship._userA->_id));
    }
    JsonNode answer = JsonData::NewObject();
    answer->Set("data", ids);
    callback(answer);
}

std::optional<std::string> Fakebook::OverrideProfilePicUrl(const std::string& facebookId, const std::string&,
                                                           bool isRedirect) {
    // The flag only triggers a warning; the lookup below is the same either way.
    if (!isRedirect)
        platform::Log::Warning(
            "Fake Facebook implementation does not support 'no profile picture redirect'!");
    auto user = FindById(facebookId);
    // The optional is filled even for an unknown id, where it holds an empty URL instead of
    // nullopt.
    return user ? user->_picUrl : std::string();
}

VELM_DEFINE_TYPE(Fakebook, "Fakebook")
