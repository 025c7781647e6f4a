/*
 * Compares ghost runs, finds the frame to show at a time, and packs a track into bytes and back.
 * Encoding writes the magic, the frame count, then five columns a frame, each as its difference
 * from the frame before, zigzagged and written as a varint. Decoding undoes these steps through
 * TrackReader and gives up at the first mismatch. Both sides start from all-zero columns and must
 * keep the same column order.
 */
#include "state/GhostRun.h"

#include <algorithm>
#include <array>
#include <bit>

namespace skyhop {

namespace {

constexpr std::string_view trackMagic = "ghost1";

// Seven bits a byte, lowest first, with the high bit set while more follow: 300 becomes 0xac 0x02.
void putVarint(std::string& out, std::uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<char>((value & 0x7f) | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

// Folds the sign into the lowest bit so that small differences stay short either way: 0, -1, 1, -2
// become 0, 1, 2, 3.
std::uint64_t zigzag(std::int64_t value) {
    return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}

std::int64_t unzigzag(std::uint64_t value) {
    return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
}

class TrackReader {
public:
    explicit TrackReader(std::string_view bytes) : bytes_(bytes) {}

    bool done() const { return next_ == bytes_.size(); }

    std::optional<std::uint64_t> varint() {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64 && next_ < bytes_.size(); shift += 7) {
            const auto byte = static_cast<unsigned char>(bytes_[next_++]);
            value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
            if ((byte & 0x80) == 0) return value;
        }
        // Either the bytes ran out mid-number or ten in a row had the high bit set.
        return std::nullopt;
    }

    // The next value of a column coded as differences from the one before.
    std::optional<std::uint32_t> next(std::uint32_t& previous) {
        const auto delta = varint();
        if (!delta) return std::nullopt;
        // previous is updated in place, so the caller's column is ready for the next frame.
        previous = static_cast<std::uint32_t>(static_cast<std::int64_t>(previous) + unzigzag(*delta));
        return previous;
    }

private:
    std::string_view bytes_;
    std::size_t next_ = 0;
};

// The columns of a frame, each coded against the same column of the frame before.
std::array<std::uint32_t, 5> columnsOf(const GhostFrame& frame) {
    return {std::bit_cast<std::uint32_t>(frame.time), std::bit_cast<std::uint32_t>(frame.position.x),
            std::bit_cast<std::uint32_t>(frame.position.y), std::bit_cast<std::uint32_t>(frame.position.z),
            static_cast<std::uint32_t>(frame.steps)};
}

GhostFrame frameOf(const std::array<std::uint32_t, 5>& columns) {
    return {std::bit_cast<float>(columns[0]),
            {std::bit_cast<float>(columns[1]), std::bit_cast<float>(columns[2]), std::bit_cast<float>(columns[3])},
            static_cast<int>(columns[4])};
}

}  // namespace

bool GhostRun::beats(const GhostRun& other) const {
    return steps > other.steps || (steps == other.steps && gems > other.gems);
}

std::optional<std::size_t> GhostRun::frameAt(float time, std::size_t from) const {
    if (track.empty() || time < track.front().time || time > track.back().time) return std::nullopt;
    // from only saves walking: a hint past the wanted time restarts at the first frame. Times must
    // not decrease along the track. With times 0, 0.5, 0.5, 1, asking for 0.5 gives frame 2, the
    // last of the equal ones.
    std::size_t frame = std::min(from, track.size() - 1);
    if (track[frame].time > time) frame = 0;
    while (frame + 1 < track.size() && track[frame + 1].time <= time) ++frame;
    return frame;
}

std::string encodeGhostTrack(const std::vector<GhostFrame>& track) {
    std::string out(trackMagic);
    putVarint(out, track.size());
    std::array<std::uint32_t, 5> previous{};
    for (const GhostFrame& frame : track) {
        const auto columns = columnsOf(frame);
        for (std::size_t column = 0; column < columns.size(); ++column)
            putVarint(out, zigzag(static_cast<std::int64_t>(columns[column]) - previous[column]));
        previous = columns;
    }
    return out;
}

std::optional<std::vector<GhostFrame>> decodeGhostTrack(std::string_view bytes) {
    if (!bytes.starts_with(trackMagic)) return std::nullopt;
    TrackReader reader(bytes.substr(trackMagic.size()));
    const auto count = reader.varint();
    // Every frame takes at least a byte a column, which bounds a count read from damaged bytes.
    if (!count || *count > bytes.size()) return std::nullopt;
    std::vector<GhostFrame> track;
    track.reserve(static_cast<std::size_t>(*count));
    std::array<std::uint32_t, 5> columns{};
    for (std::uint64_t frame = 0; frame < *count; ++frame) {
        for (std::uint32_t& column : columns)
            if (!reader.next(column)) return std::nullopt;
        track.push_back(frameOf(columns));
    }
    // Bytes left over after the counted frames mean this is not a whole track.
    if (!reader.done()) return std::nullopt;
    return track;
}

}  // namespace skyhop
