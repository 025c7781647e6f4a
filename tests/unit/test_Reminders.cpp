/*
 * Checks the command that lists pending reminders, by scheduling into a temporary folder and then
 * reading the text the command writes for that same folder.
 */
#include "TempFolder.h"
#include "app/Reminders.h"
#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PreferenceStore.h"
#include "services/LocalNotifications.h"
#include "services/ServiceClock.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace skyhop;
using namespace std::chrono_literals;

namespace {

std::string listed(const TempFolder& folder) {
    LaunchOptions options;
    options.dataDir = folder.path();
    std::ostringstream out;
    EXPECT_EQ(listReminders(options, out), 0);
    return out.str();
}

TEST(RemindersCommand, ListsWhatIsPendingSoonestFirstWithHowLongUntilThen) {
    const TempFolder folder;
    EXPECT_EQ(listed(folder), "no reminders pending\n");
    {
        Log log;
        log.setEcho(false);
        PreferenceStore store(DataFolder(folder.path()), log);
        const ServiceClock clock;
        LocalNotifications notifications(store, log, clock);
        // The later one is scheduled first, so a listing in insertion order would fail. The extra
        // 30 s absorb the time that passes before the listing: with exactly 48h, the remainder
        // could already have dropped to 1 d 23 h 59 min.
        notifications.schedule({"Second", "two days", 48h + 30s, "", "", ""});
        notifications.schedule({"First", "three hours", 3h + 30s, "", "", ""});
    }
    const std::string text = listed(folder);
    EXPECT_NE(text.find("2 reminders pending"), std::string::npos) << text;
    const size_t first = text.find("(in 3 h 0 min)  First \u2014 three hours");
    const size_t second = text.find("(in 2 d 0 h 0 min)  Second \u2014 two days");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(second, std::string::npos) << text;
    EXPECT_LT(first, second);
}

}  // namespace
