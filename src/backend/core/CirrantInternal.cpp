/*
 * Holds the library's shared state in one core object: modules, player, delegates, encryption,
 * host and request queue. Calls arrive as dictionaries in PushCall, which checks them and hands
 * them to the queue; the queue and the host that carries it are made on first need by WebQueue and
 * Host. Player data goes through UpdatePlayerData, which keeps the token in step and saves. Server
 * settings go through SetCirrantInternalData, which switches encryption per module.
 */
#include "backend/core/CirrantInternal.h"

#include <utility>

#include "backend/accounts/CirrantPlatform.h"
#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantEncryption.h"
#include "backend/core/CirrantHost.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "backend/data/CirrantValue.h"
#include "backend/services/CirrantCommunityEventManager.h"
#include "backend/services/CirrantEvents.h"
#include "backend/transport/CirrantDelegateArray.h"
#include "backend/transport/CirrantModule.h"
#include "backend/transport/ZCWebQueue.h"
#include "platform/engine/SceneGraph.h"
#include "platform/engine/SceneObject.h"

namespace town {

namespace {

// Null stands for three cases alike: no dictionary, no such entry, or an entry of another type.
template <typename T>
std::shared_ptr<T> EntryAs(const std::shared_ptr<CirrantDictionary>& data, std::string_view key) {
    return data ? std::dynamic_pointer_cast<T>(data->objectWithKey(key)) : nullptr;
}

// The text of a call-data entry; the empty text when absent.
std::string TextEntry(const std::shared_ptr<CirrantDictionary>& data, std::string_view key) {
    std::shared_ptr<CirrantObjectBase> value = data->objectWithKey(key);
    return value ? value->ToString() : std::string();
}

}  // namespace

// The static is built once, on the first call, even when threads race for it. Nothing the
// constructor runs may call instance(), because re-entering a static's own initialisation is
// undefined.
const std::shared_ptr<CirrantInternal>& CirrantInternal::instance() {
    static const std::shared_ptr<CirrantInternal> gInstance = std::make_shared<CirrantInternal>();
    return gInstance;
}

CirrantInternal::CirrantInternal()
    : CirrantObjectBase(IsType::Management),
      mCirrantModules(std::make_shared<CirrantDictionary>()),
      mCirrantData(std::make_shared<CirrantDictionary>()),
      // Made with the core, not on first use: a save timer's worker thread may be first.
      mCirrantDelegate(std::make_shared<CirrantDelegateArray>()),
      mPlayerData(std::make_shared<CirrantPlayer>()),
      mCommunityEventManager(std::make_shared<CirrantCommunityEventManager>()) {
    // This entry is a live view: it looks the token up in the player at each read, so it needs no
    // update when the player data changes.
    mCirrantData->addValue(std::make_shared<CirrantPlayerValue>(*this, "authToken"), "authToken");
    // The entry does not own the core: the core owns the dictionary.
    mCirrantData->addValue(std::shared_ptr<CirrantObjectBase>(std::shared_ptr<void>(), this),
                           "ZCInternal");
}

std::string CirrantInternal::Version::ToString() const {
    return std::to_string(Major) + "." + std::to_string(Minor) + "." + std::to_string(Build);
}

// Keeps a plain pointer to the core, so the value must not be used after the core is gone.
CirrantInternal::CirrantPlayerValue::CirrantPlayerValue(const CirrantInternal& owner,
                                                        std::string key)
    : CirrantValue(IsType::String), mOwner(&owner), mKey(std::move(key)) {}

// Without a player, or without text under the key, the result is empty rather than absent;
// StringText therefore always holds a value.
std::string CirrantInternal::CirrantPlayerValue::Current() const {
    const std::shared_ptr<CirrantPlayer>& player = mOwner->Player();
    if (!player) return std::string();
    return CirrantValue::ToText(player->GetUserInfo(mKey)).value_or(std::string());
}

std::optional<std::string> CirrantInternal::CirrantPlayerValue::StringText() const {
    return Current();
}

std::string CirrantInternal::CirrantPlayerValue::ToString() const { return Current(); }

// Written through AppendString so that the live text, not a stored one, goes out as a JSON string.
void CirrantInternal::CirrantPlayerValue::AppendJson(std::string& out) const {
    CirrantJSON::AppendString(out, Current());
}

// Judged by the player's own token, not by the copy in mAuthorizationToken.
bool CirrantInternal::IsAuthorized() const {
    return mPlayerData && !mPlayerData->AuthToken().empty();
}

CirrantInternal::~CirrantInternal() = default;

bool CirrantInternal::IsProductionMode() { return CIRRANT_MODE == CirrantMode::Production; }

CirrantPlatformType CirrantInternal::PlatformType() { return CirrantPlatform::Platform(); }

const std::shared_ptr<CirrantDelegateArray>& CirrantInternal::Delegate() {
    return instance()->mCirrantDelegate;
}

const std::shared_ptr<CirrantEncryption>& CirrantInternal::Encryption() {
    return instance()->mCirrantEncryption;
}

// Replaces the encryption in use for the whole library; null leaves none.
void CirrantInternal::Encryption(std::shared_ptr<CirrantEncryption> encryption) {
    instance()->mCirrantEncryption = std::move(encryption);
}

void CirrantInternal::RegisterDelegate(const std::shared_ptr<CirrantDelegate>& deleg) {
    if (!deleg) return;
    Delegate()->RegisterDelegate(deleg);
}

void CirrantInternal::UnregisterDelegate(const std::shared_ptr<CirrantDelegate>& deleg) {
    const auto& fanOut = Delegate();
    if (deleg) fanOut->UnregisterDelegate(deleg);
}

void CirrantInternal::UnregisterDelegate(const std::type_info& type) {
    Delegate()->UnregisterDelegate(type);
}

void CirrantInternal::RegisterModule(const std::shared_ptr<CirrantModule>& module) {
    RegisterModule(module, true);
}

// Modules are keyed by their own ModuleName(), so a null module or one without a name is ignored
// silently.
void CirrantInternal::RegisterModule(const std::shared_ptr<CirrantModule>& module, bool safe) {
    if (!module) return;
    const std::string name = module->ModuleName();
    if (name.empty()) return;
    if (safe)
        mCirrantModules->addValue(module, name);
    else
        mCirrantModules->addValue_unsafe(module, name);
}

// Copies the registry into a new dictionary, so later registrations do not change the saved state.
// The module objects are shared, though: a flag such as encryptedCall changed afterwards shows in
// both. Keys and objects are paired by index.
CirrantInternal::ModuleState CirrantInternal::SaveModuleState() const {
    ModuleState state;
    state.modules = std::make_shared<CirrantDictionary>();
    for (int32_t i = 0; i < mCirrantModules->count(); ++i)
        state.modules->addValue_unsafe(mCirrantModules->objectAtIndex(i),
                                       mCirrantModules->allKeys()[i]);
    return state;
}

// Replaces the whole registry, dropping modules registered since the save. A state without modules
// gives an empty registry, so mCirrantModules is not left null.
void CirrantInternal::RestoreModuleState(ModuleState state) {
    mCirrantModules =
        state.modules ? std::move(state.modules) : std::make_shared<CirrantDictionary>();
}

// Checks run from the connection to the data to the callback, and each refusal is logged and
// returns false before the queue is touched. Once they pass, the queue's own answer is returned.
bool CirrantInternal::PushCall(const std::shared_ptr<CirrantDictionary>& callData) {
    // Offline, only the calls marked "trIOff" are refused; every other one is queued.
    if (!IsOnline() && callData && callData->containsKey("trIOff")) {
        CirrantDebug::Log("PushCall: Game is offline", CirrantDebug::LogType::Error);
        return false;
    }
    if (!callData) {
        CirrantDebug::Log("PushCall: Invalid Call Data", CirrantDebug::LogType::Error);
        return false;
    }
    auto callback = EntryAs<ZCWebQueue::ZCWebCallbackObject>(callData, "tcallback");
    // The wrapper object alone is not enough; the function inside it must be set too.
    if (!callback || !callback->callback) {
        CirrantDebug::Log("PushCall: Invalid Callback", CirrantDebug::LogType::Error);
        return false;
    }
    // The second callback is optional and stays empty when the entry is absent.
    ZCWebQueue::ZCWebQueueCallback verify;
    if (auto verifyObject = EntryAs<ZCWebQueue::ZCWebCallbackObject>(callData, "tvcallback"))
        verify = verifyObject->callback;

    // A call without a URL of its own goes to the library's service URL.
    std::string url = TextEntry(callData, "turl");
    if (url.empty()) url = WEB_SDK.value_or(std::string());

    // Only an integer value picks a channel: 2 gives channel 2, while the text "2", a missing
    // entry and -3 all give channel 0.
    int32_t channel = 0;
    if (auto value = EntryAs<CirrantValue>(callData, "tchannel")) {
        if (value->Type() == IsType::Int) channel = CirrantValue::ToInt(value);
    }
    if (channel < 0) channel = 0;

    // An entry with empty text counts as no save path at all.
    std::optional<std::string> save;
    if (callData->containsKey("tsave")) {
        std::string path = TextEntry(callData, "tsave");
        if (!path.empty()) save = std::move(path);
    }
    auto posts = EntryAs<CirrantDictionary>(callData, "tposts");
    auto gets = EntryAs<CirrantDictionary>(callData, "tgets");
    std::shared_ptr<CirrantObjectBase> userData = callData->objectWithKey("tobject");

    return WebQueue()->StartConnection(channel, std::move(userData), url, std::move(save),
                                       std::move(posts), std::move(gets), callback->callback,
                                       std::move(verify));
}

void CirrantInternal::PushContextEvent(const std::shared_ptr<CirrantContext>& context) {
    if (!context) return;
    WebQueue()->RegisterEventMessage(context);
}

void CirrantInternal::UpdatePlayerData(const std::shared_ptr<CirrantDictionary>& data) {
    UpdatePlayerData(data, false);
}

void CirrantInternal::UpdatePlayerData(const std::shared_ptr<CirrantDictionary>& data,
                                       bool clearData) {
    // The player pointer can be null here, so one is made before the data is stored.
    if (!mPlayerData) mPlayerData = std::make_shared<CirrantPlayer>();
    mPlayerData->SetUserData(data, clearData);
    // Must follow SetUserData, or the copy would hold the token from before the update.
    mAuthorizationToken = mPlayerData->AuthToken();
    mPlayerData->Save();
}

void CirrantInternal::SetCirrantInternalData(const std::shared_ptr<CirrantDictionary>& data) {
    // Without a "settings" dictionary nothing changes, so the earlier encryption map stays in
    // force.
    auto settings = EntryAs<CirrantDictionary>(data, "settings");
    if (!settings) return;
    if (auto encrypted = EntryAs<CirrantDictionary>(settings, "encrypted")) {
        // The map is kept as a member because the check below reads it from there.
        mEncryptedModules = encrypted->makeCopy();
        CheckModulesForSecureConnection();
    }
    if (mCirrantEvents) {
        if (auto events = EntryAs<CirrantArray<CirrantObjectBase>>(settings, "events"))
            mCirrantEvents->LoadEvents(events);
    }
}

// Applies the kept map to the modules registered at this moment. A module the map does not mention
// keeps its present setting.
void CirrantInternal::CheckModulesForSecureConnection() {
    if (!mEncryptedModules || mCirrantModules->count() == 0) return;
    const int32_t count = mCirrantModules->count();
    for (int32_t i = 0; i < count; ++i) {
        auto module = std::dynamic_pointer_cast<CirrantModule>(mCirrantModules->objectAtIndex(i));
        if (!module) continue;
        auto value = EntryAs<CirrantValue>(mEncryptedModules, mCirrantModules->allKeys()[i]);
        // Only the Boolean true switches encryption on; any other value, 1 included, is off.
        if (value) module->encryptedCall = CirrantValue::ToBool(value);
    }
}

// Returns a host that can be used, making one if needed. With a scene graph, a host that is on no
// scene object or is destroyed gives way to a component on a new object; without one, a standalone
// host serves. A standalone host made early is thus replaced by the first call after a scene graph
// appears, and the queue moves over with its requests.
const std::shared_ptr<CirrantHost>& CirrantInternal::Host() {
    const bool onLiveObject =
        mCirrantObject && mCirrantObject->sceneObject() && !mCirrantObject->IsDestroyed();
    if (!onLiveObject && platform::SceneGraph::Current()) {
        // The frame loop drives the host from now on; a standalone one hands its queue over.
        // It gets an object of its own, so that no camera the game replaces takes it along.
        platform::SceneObjectPtr object = platform::SceneObject::Create(CirrantHost::kName);
        // If the component cannot be added, the previous host stays and the check below decides
        // whether it will still do.
        if (auto host = object->AddComponent<CirrantHost>()) {
            if (mWebQueue) host->AttachWebQueue(mWebQueue);
            mCirrantObject = std::move(host);
        }
    }
    // Reached with no usable host, either because there is no scene graph or because the component
    // could not be added.
    if (!mCirrantObject || mCirrantObject->IsDestroyed()) {
        auto host = std::make_shared<CirrantHost>();
        if (mWebQueue) host->AttachWebQueue(mWebQueue);
        mCirrantObject = std::move(host);
    }
    return mCirrantObject;
}

// The core keeps its own pointer to the queue, so the queue outlives a destroyed host and Host can
// attach it to the next one. Once it is set, this method no longer goes through Host.
const std::shared_ptr<ZCWebQueue>& CirrantInternal::WebQueue() {
    if (!mWebQueue) {
        const std::shared_ptr<CirrantHost>& host = Host();
        mWebQueue = host->WebQueue();
        // Only a queue made here is initialised; one the host already carries is taken as it is.
        if (!mWebQueue) {
            mWebQueue = host->AddWebQueue();
            mWebQueue->Initialize(kSdkVersion);
        }
    }
    return mWebQueue;
}

}  // namespace town
