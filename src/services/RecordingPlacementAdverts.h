#pragma once

#include "services/PlacementAdverts.h"

namespace skyhop {

// Stands in for the placement advertising service until its house adverts exist: it counts the calls.
class RecordingPlacementAdverts : public PlacementAdverts {
public:
    void hideBanner() override { ++bannerHides_; }
    int bannerHides() const { return bannerHides_; }

private:
    int bannerHides_ = 0;
};

}  // namespace skyhop
