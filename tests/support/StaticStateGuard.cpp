/*
 * The constructor copies process-wide values into members and the destructor assigns them back, so
 * a test may change them in between. The clock and the platform services are not saved: they are
 * reset at the end, whatever they held before the guard was made. Nested guards must therefore end
 * in reverse order of their making.
 */
#include "support/StaticStateGuard.h"

#include "backend/core/Cirrant.h"
#include "platform/services/AmazonPurchasing.h"
#include "platform/services/ExpansionFiles.h"
#include "platform/services/GoogleBilling.h"
#include "platform/services/LocalNotifications.h"
#include "services/store/Config.h"
#include "services/sync/KXSettings.h"
#include "session/Session.h"

namespace town::test {

// Only reads, so making a guard changes no setting. The strings and lists are held as copies,
// which later assignments by the test do not reach.
StaticStateGuard::StaticStateGuard()
    : assertDataValidity_(KXSettings::AssertDataValidity),
      settings_(KXSettings::SaveState()),
      dumpLogOnAssert_(KXSettings::DumpLogOnAssert),
      consoleLoggingEnabled_(KXSettings::ConsoleLoggingEnabled),
      cirrantInitialized_(Cirrant::IsInitialized()),
      logState_(MVUtils::SaveLogState()),
      applicationDataPath_(MVUtils::ApplicationDataPath),
      applicationPersistentDataPath_(MVUtils::ApplicationPersistentDataPath),
      deviceId_(MVUtils::DeviceId),
      deviceName_(MVUtils::DeviceName),
      debugTimeOffset_(MVUtils::DebugTimeOffset),
      fastForwardOffset_(MVUtils::FastForwardOffset),
      addTimeOffset_(MVUtils::AddTimeOffset),
      isFastForwarding_(MVUtils::isFastForwarding),
      lastRandomQuestId_(QuestDefinition::LastRandomQuestId),
      lastAutoQuestId_(QuestDefinition::LastAutoQuestId),
      startInputPrompts_(QuestDefinition::StartInputPrompts),
      completeInputPrompts_(QuestDefinition::CompleteInputPrompts),
      questsPath_(Config::QUESTS_PATH),
      inFriendsGame_(Session::InFriendsGame()) {}

StaticStateGuard::~StaticStateGuard() {
    KXSettings::AssertDataValidity = assertDataValidity_;
    // Puts back the settings as a whole, which also undoes UseActionFile without a separate step.
    KXSettings::RestoreState(settings_);
    KXSettings::DumpLogOnAssert = dumpLogOnAssert_;
    KXSettings::ConsoleLoggingEnabled = consoleLoggingEnabled_;
    Cirrant::SetInitialized(cirrantInitialized_);
    MVUtils::RestoreLogState(logState_);
    MVUtils::ApplicationDataPath = applicationDataPath_;
    MVUtils::ApplicationPersistentDataPath = applicationPersistentDataPath_;
    MVUtils::DeviceId = deviceId_;
    MVUtils::DeviceName = deviceName_;
    // An offset that was 0 when the guard was made and 3600 during the test is 0 again here.
    MVUtils::DebugTimeOffset = debugTimeOffset_;
    MVUtils::FastForwardOffset = fastForwardOffset_;
    MVUtils::AddTimeOffset = addTimeOffset_;
    MVUtils::isFastForwarding = isFastForwarding_;
    // The clock goes to EPOCH, not to a saved value, so a time set before the guard is lost.
    MVUtils::SetUtcNow(MVUtils::EPOCH);
    QuestDefinition::LastRandomQuestId = lastRandomQuestId_;
    QuestDefinition::LastAutoQuestId = lastAutoQuestId_;
    QuestDefinition::StartInputPrompts = startInputPrompts_;
    QuestDefinition::CompleteInputPrompts = completeInputPrompts_;
    // An empty optional is put back as empty, so a list set by the test does not linger.
    Config::QUESTS_PATH = questsPath_;
    // The same name reads the flag without an argument and sets it with one.
    Session::InFriendsGame(inFriendsGame_);
    // The billing stand-ins: what a test bought or owned, and whether billing started.
    platform::GoogleBilling::Reset();
    platform::AmazonPurchasing::Reset();
    platform::ExpansionFiles::Reset();
    // What a test's town scheduled on the device.
    platform::LocalNotifications::Reset();
}

}  // namespace town::test
