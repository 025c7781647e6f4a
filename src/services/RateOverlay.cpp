/*
 * Counts the game's requests in a stored table and opens the prompt when the count reaches a
 * stored threshold, which a Later answer moves on.
 */
#include "services/RateOverlay.h"

#include "platform/store/PreferenceStore.h"

namespace skyhop {

RateOverlay::RateOverlay(PreferenceStore& store, Log& log)
    : table_(store, log, "rate_prompt"),
      asks_(table_.get("asks", 0)),
      showAt_(table_.get("showAt", firstAsk)),
      answered_(table_.get("answered", 0) != 0) {}

void RateOverlay::requestShow() {
    if (answered_ || shown_) return;
    table_.set("asks", ++asks_);
    if (asks_ >= showAt_) shown_ = true;
}

void RateOverlay::answer(Answer answer) {
    if (!shown_) return;
    shown_ = false;
    if (answer == Answer::Later) {
        // A Later at ask 3 sets 6, so asks 4 and 5 show nothing.
        showAt_ = asks_ + asksAfterLater;
        table_.set("showAt", showAt_);
        return;
    }
    answered_ = true;
    table_.set("answered", 1);
}

}  // namespace skyhop
