/*
 * Feeds start-up objects to a job manager and tells waiters when they are done. OnInitialise must
 * come first, as it creates the manager and the object list; OnStart then lets jobs start and
 * queues the children, and OnUpdate gives the manager one pass per call. The list keeps the queued
 * objects so that number prefixes can be turned into dependencies, which addToQueue hands to the
 * manager along with the configured ones.
 */
#include "framework/core/InitialisationFacade.h"

#include <algorithm>

#include "framework/core/InitialisationObject.h"
#include "framework/core/NumberPrefixOrder.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/text/ValueText.h"

void InitialisationFacade::Reflect(platform::TypeBuilder<InitialisationFacade>& type) {
    type.Field("_orderByNumberPrefix", &InitialisationFacade::_orderByNumberPrefix);
}
VELM_DEFINE_TYPE(InitialisationFacade, "InitialisationFacade")

namespace {

using JobHandler = platform::Delegate<void(JobManager::IJob&)>;

}  // namespace

// Until this has run, addToQueue drops what it is given, because neither the list nor the manager
// exists.
void InitialisationFacade::OnInitialise() {
    _jobManager = std::make_unique<JobManager>(this);
    _jobManager->_pOnJobStarting().Add(JobHandler::Bind(this, &InitialisationFacade::LogJobStarting));
    _jobManager->_pOnJobStarted().Add(JobHandler::Bind(this, &InitialisationFacade::LogJobStarted));
    _jobManager->_pOnJobFinished().Add(JobHandler::Bind(this, &InitialisationFacade::LogJobFinished));
    _jobManager->_pOnAllJobsFinished().Add(platform::Bind(this, &InitialisationFacade::OnAllJobsFinished));
    _objects.emplace();
}

void InitialisationFacade::OnStart() {
    _queueStartTime = platform::Time::realtimeSinceStartup();
    _queueClockStarted = true;
    const auto& children = sceneObject().children();
    // A child that queued itself on waking comes through again. The list skips it, but its
    // dependencies are passed to the manager once more, including links that number ordering added
    // in the meantime.
    for (std::size_t i = 0; i < children.size(); ++i)
        if (auto* obj = children[i]->GetComponent<InitialisationObject>()) addToQueue(obj);
}

void InitialisationFacade::OnUpdate() {
    if (!_jobManager) return;
    // Both answers are read before the pass because Update can change them.
    const bool reportedFinished = _jobManager->_pHasAllJobsFinished();
    const bool hadUncounted = _jobManager->_pHasUncountedJobs();
    _jobManager->Update();
    // Jobs queued after a pass that counted none, all done within this pass: the job manager's
    // count went from none to none and it raised nothing, but a waiter was told "not finished".
    if (hadUncounted && reportedFinished && _jobManager->_pHasAllJobsFinished()) OnAllJobsFinished();
}

bool InitialisationFacade::_pHasFinished() const {
    return !_jobManager || (_jobManager->_pHasAllJobsFinished() && !_jobManager->_pHasUncountedJobs());
}

void InitialisationFacade::OnAllJobsFinished() {
    Log("All jobs finished. Time taken: [" +
            platform::ToText(platform::Time::realtimeSinceStartup() - _queueStartTime) + "] secs.",
        this);
    // Later batches can bring control here again, so each one notifies only those who subscribed
    // since the previous call. The logged time still counts from OnStart.
    if (!_onFinished.HasSubscribers()) return;
    _onFinished.Raise();
    _onFinished.Clear();
}

void InitialisationFacade::addToQueue(InitialisationObject* obj) {
    if (obj == nullptr) return;
    platform::Ref<InitialisationObject> ref(obj);
    if (_objects && std::find(_objects->begin(), _objects->end(), ref) == _objects->end()) {
        _objects->push_back(ref);
        // Ordering comes before registration so that a link it adds to `obj` is already in
        // `_initDepends` when the loop below reads it.
        if (_orderByNumberPrefix) OrderByNumberPrefix();
    }
    if (!_jobManager) return;
    Log("Added new init job [" + obj->_pName() + "]", obj);
    // Registered without being enabled, so the job cannot start before its dependencies are known;
    // EnableJob comes last for that reason. Dependencies that have died are skipped.
    _jobManager->RegisterJob(obj, false);
    for (const auto& dep : obj->_initDepends)
        if (InitialisationObject* d = dep.get()) _jobManager->AddDependency(obj, d);
    _jobManager->EnableJob(obj);
}

// Takes the object out of both the manager and the list. Other objects that name it in
// `_initDepends` keep their entry.
void InitialisationFacade::removeFromQueue(InitialisationObject* obj) {
    if (obj == nullptr) return;
    if (_jobManager) _jobManager->UnregisterJob(obj);
    if (_objects) {
        platform::Ref<InitialisationObject> ref(obj);
        _objects->erase(std::remove(_objects->begin(), _objects->end(), ref), _objects->end());
    }
}

// Sorts the list and makes each object wait for the one before it. With "1_A" and "3_C" queued,
// 3_C waits for 1_A; when "2_B" arrives, 2_B waits for 1_A and 3_C also waits for 2_B. Links from
// earlier runs are kept, so 3_C still names 1_A.
void InitialisationFacade::OrderByNumberPrefix() {
    auto nameOf = [](const platform::Ref<InitialisationObject>& o) -> std::string {
        return o ? o->sceneObject().name() : std::string();
    };
    // Stable: objects with equal numbers keep their queue order, so the chain below always
    // links them the same way round and never both ways.
    std::stable_sort(_objects->begin(), _objects->end(), [&](const auto& a, const auto& b) {
        return CompareNumberPrefixes(nameOf(a), nameOf(b)) < 0;
    });
    // Stays null until the first prefixed object, so whatever sorts ahead of it is left out of the
    // chain. From there on the prefix is no longer tested.
    InitialisationObject* previous = nullptr;
    for (const auto& ref : *_objects) {
        InitialisationObject* obj = ref.get();
        if (obj == nullptr) continue;
        if (previous != nullptr) {
            // A configured dependency the other way round would make the pair wait for each other.
            const platform::Ref<InitialisationObject> before(previous);
            const auto& back = previous->_initDepends;
            auto& deps = obj->_initDepends;
            if (std::find(back.begin(), back.end(), ref) == back.end() &&
                std::find(deps.begin(), deps.end(), before) == deps.end())
                deps.push_back(before);
            // Moves on even when no link was added, so the next object is compared with its direct
            // neighbour.
            previous = obj;
        } else if (IsNumberPrefixed(nameOf(ref))) {
            previous = obj;
        }
    }
}

void InitialisationFacade::Log(const std::string& message, const platform::Object* context) {
    if constexpr (DO_DEBUG) platform::Log::Info(message, context);
}

void InitialisationFacade::LogJobStarting(JobManager::IJob& job) {
    Log("Starting job '" + job._pName() + "'", this);
}
void InitialisationFacade::LogJobStarted(JobManager::IJob& job) {
    Log("Job '" + job._pName() + "' started", this);
}
void InitialisationFacade::LogJobFinished(JobManager::IJob& job) {
    Log("Job '" + job._pName() + "' finished", this);
}
