#pragma once
// One boolean state (for example "paused") decided by several requesters: each holds a request
// with a priority and a wanted value; the highest priority wins, a tie that disagrees is settled
// by ResolveConflict, and with no request the default applies. The setter is called only when the
// decided state differs from what the getter reads.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Delegate.h"

class BooleanStateRequests {
  public:
    static constexpr const char* LOG_TAG = "[BooleanStateRequests] ";
    static constexpr int DEFAULT_PRIORITY = 0;

    using DSetState = platform::Delegate<void(bool)>;
    using DGetState = platform::Delegate<bool()>;
    // Sources are compared by identity.
    using Source = const void*;

    enum class ERequestField : std::uint32_t { NULL_ = 0, SOURCE = 1, PRIORITY = 2, STATE = 4 };
    static constexpr ERequestField DEFAULT_ID_FIELDS = ERequestField::SOURCE;

    struct Request {
        Source _source = nullptr;
        int _priority = DEFAULT_PRIORITY;
        bool _state = false;
    };

    // A ready-made named request source.
    class Context {
      public:
        Context() = default;
        explicit Context(std::string name) : _name(std::move(name)) {}
        const std::string& ToString() const { return _name; }
        std::string _name = "Anon";
    };

    // Leaves everything empty: not usable until the fields are set.
    BooleanStateRequests() = default;
    BooleanStateRequests(DSetState setState, DGetState getState, bool defaultState,
                         ERequestField requestIdFields = DEFAULT_ID_FIELDS);
    virtual ~BooleanStateRequests() = default;
    BooleanStateRequests(const BooleanStateRequests&) = delete;
    BooleanStateRequests& operator=(const BooleanStateRequests&) = delete;

    // Adds (`wantRequest`) or removes the request identified by the id fields.
    void RequestState(bool wantRequest, Source source, int priority, bool wantState);

    void SetDefaultState(bool defaultState);
    void Clear() { ResetState(); }
    // Drops every request and applies the default if the state differs.
    void ResetState();
    void RefreshState();

    void ForEachStateRequest(const platform::Delegate<void(Source, int, bool)>& action) const;

    // The state the requests decide now.
    bool _pDesiredState() const;

    DSetState _setState;
    DGetState _getState;
    bool _defaultState = false;
    ERequestField _requestIdFields = DEFAULT_ID_FIELDS;

  protected:
    // Settles requests of the top priority that want different values.
    virtual bool ResolveConflict(int priority) const;

  private:
    bool Matches(const Request& request, Source source, int priority, bool state) const;

    std::vector<Request> _requests;
};

constexpr BooleanStateRequests::ERequestField operator|(BooleanStateRequests::ERequestField a,
                                                        BooleanStateRequests::ERequestField b) {
    return static_cast<BooleanStateRequests::ERequestField>(static_cast<std::uint32_t>(a) |
                                                            static_cast<std::uint32_t>(b));
}
constexpr bool HasField(BooleanStateRequests::ERequestField set, BooleanStateRequests::ERequestField field) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(field)) != 0;
}
