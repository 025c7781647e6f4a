#pragma once

#include "services/RatePrompt.h"

namespace skyhop {

// Stands in for the rate prompt until its overlay exists: it counts the requests.
class RecordingRatePrompt : public RatePrompt {
public:
    void requestShow() override { ++requests_; }
    int requests() const { return requests_; }

private:
    int requests_ = 0;
};

}  // namespace skyhop
