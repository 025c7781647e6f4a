#pragma once

namespace skyhop {

// The placement advertising service, an outside service: full-screen adverts by placement and
// one banner.
class PlacementAdverts {
public:
    virtual ~PlacementAdverts() = default;
    // Takes the banner off the screen without destroying it.
    virtual void hideBanner() = 0;
};

}  // namespace skyhop
