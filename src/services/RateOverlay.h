#pragma once

#include "services/RatePrompt.h"
#include "services/ServiceTable.h"

#include <cstdint>

namespace skyhop {

class PreferenceStore;
class Log;

// The rate prompt as our own overlay (RatePromptScreen draws it). Its conditions: it shows on the
// third time the game asks (a run ended or the finish was reached), and again three asks after
// each "Later"; once rated or declined it never shows again. Its counts live in its own table.
class RateOverlay : public RatePrompt {
public:
    enum class Answer { Rate, Later, Never };

    static constexpr int firstAsk = 3;
    static constexpr int asksAfterLater = 3;

    RateOverlay(PreferenceStore& store, Log& log);

    void requestShow() override;
    bool isShown() const { return shown_; }
    void answer(Answer answer);

private:
    ServiceTable table_;
    std::int64_t asks_;
    std::int64_t showAt_;
    bool answered_;
    bool shown_ = false;
};

}  // namespace skyhop
