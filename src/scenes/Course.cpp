/*
 * Turns a course's text into rows of tiles and placed objects, stopping at the first mistake with
 * an error that carries its file, line and column. Course::parse walks the text once; cellsOf cuts
 * each line into words with their columns, and the first letter sends the line to rowOf or
 * objectOf. Object lines run on tables: kindRules says which words a kind takes and needs,
 * keyRules and flagRules how each word is stored. The words are views into the caller's text, so
 * it must outlive the parse, but the finished Course keeps none of them.
 */
#include "scenes/Course.h"

#include "platform/core/FloatText.h"
#include "platform/core/PrintableText.h"
#include "platform/core/TextFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

namespace skyhop {

// The message goes through printable as well as the path, because messages quote words straight
// from the file.
CourseError::CourseError(const std::filesystem::path& file, int line, int column, const std::string& message)
    : std::runtime_error(printable(file.string()) + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
                         printable(message)) {}

namespace {

struct Cell {
    // A view into the line being parsed, not a copy.
    std::string_view text;
    // Counted from 1 in bytes, so a tab is one column.
    int column;
};

// Where a line is, for its errors.
struct LineAt {
    const std::filesystem::path& file;
    int line;

    // Marked noreturn so that functions ending in a failure, such as pickupIn and kindOf, need no
    // return value after it.
    [[noreturn]] void fail(int column, const std::string& message) const { throw CourseError(file, line, column, message); }
};

// A '#' ends the line even inside a word, and '\r' counts as a blank so files with Windows line
// ends read alike. "G  Y:heart # x" gives G at column 1 and Y:heart at column 4.
std::vector<Cell> cellsOf(std::string_view line) {
    std::vector<Cell> cells;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == '#') break;
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        // The last word may have no separator after it; npos is then cut to the line's end. Here i
        // stands on a word's character, so end is past i and the loop moves on.
        const size_t end = std::min(line.find_first_of(" \t\r#", i), line.size());
        cells.push_back({line.substr(i, end - i), static_cast<int>(i) + 1});
        i = end;
    }
    return cells;
}

// ---- rows

TileKind tileOf(const LineAt& at, const Cell& cell) {
    // Also refuses an empty tile, as in ":gem1", so text[0] below exists.
    if (cell.text.size() != 1) at.fail(cell.column, "a cell is one letter, got '" + std::string(cell.text) + "'");
    switch (cell.text[0]) {
        case '.': return TileKind::None;
        case 'G': return TileKind::Good;
        case 'Y': return TileKind::Yellow;
        case 'R': return TileKind::Red;
        case 'T': return TileKind::Tutorial;
        case 'W': return TileKind::Win;
        case 'F': return TileKind::Fake;
        default: at.fail(cell.column, "unknown tile '" + std::string(cell.text) + "' (G, Y, R, T, W, F or .)");
    }
}

PickupKind pickupIn(const LineAt& at, const Cell& cell) {
    for (const Pickup& pickup : pickups)
        if (cell.text == pickup.word) return pickup.kind;
    at.fail(cell.column, "unknown pickup '" + std::string(cell.text) + "' (gem1, gem5, gem10 or heart)");
}

Course::Row rowOf(const LineAt& at, std::string_view text, const std::vector<Cell>& cells) {
    if (cells.size() != Course::lanes) {
        // With too many cells the error points at the first extra one, with too few just past the
        // end of the line: "G G G" fails at column 6.
        const int column = cells.size() > Course::lanes ? cells[Course::lanes].column : static_cast<int>(text.size()) + 1;
        at.fail(column, "a row has 5 lanes, this one has " + std::to_string(cells.size()));
    }
    Course::Row row;
    for (size_t lane = 0; lane < cells.size(); ++lane) {
        const Cell& cell = cells[lane];
        const size_t colon = cell.text.find(':');
        // Without a colon, substr up to npos takes the whole cell.
        row.tiles[lane] = tileOf(at, {cell.text.substr(0, colon), cell.column});
        if (colon == std::string_view::npos) continue;
        // The pickup gets its own column for its errors: in Y:heart at column 4 the colon is at
        // offset 1, so heart stands at 4 + 1 + 1 = 6.
        const Cell pickup{cell.text.substr(colon + 1), cell.column + static_cast<int>(colon) + 1};
        row.pickups[lane] = pickupIn(at, pickup);
        if (row.tiles[lane] == TileKind::None)
            at.fail(pickup.column, "a pickup needs a tile under it, lane " + std::to_string(lane + 1) + " is a gap");
    }
    return row;
}

// ---- object lines: KIND key=value... flag...

// One key=value word: the value and where it stands.
struct Value {
    const LineAt& at;
    std::string_view key;
    std::string_view text;
    int column;

    // Reads like "speed: expected a number above 0, got '-1'", placed at the value rather than at
    // the key.
    [[noreturn]] void fail(const std::string& expected) const {
        at.fail(column, std::string(key) + ": expected " + expected + ", got '" + std::string(text) + "'");
    }
    float number() const {
        const std::optional<ReadDouble> read = parseDouble(text);
        // Not-a-number has to be refused here, since it would slip through the size comparison
        // below, which is false for it.
        if (!read || !std::isfinite(read->value)) fail("a number");
        if (read->outOfRange || std::abs(read->value) > static_cast<double>(Course::largestNumber))
            fail("a number from " + std::to_string(-Course::largestNumber) + " to " + std::to_string(Course::largestNumber));
        // The range was checked in double, so the narrowing to float can round but not overflow.
        return static_cast<float>(read->value);
    }
    float positive() const {
        // Tested after the narrowing to float, so a value too small for a float has become 0 and
        // is refused too.
        const float value = number();
        if (value <= 0.0f) fail("a number above 0");
        return value;
    }
    // The sign is kept: xDistance=-2 is a valid value.
    float nonZero() const {
        const float value = number();
        if (value == 0.0f) fail("a distance other than 0");
        return value;
    }
    int whole(int lowest, int highest, const std::string& expected) const {
        // The range check comes before the cast to int, so the cast cannot overflow.
        const float value = number();
        if (value != std::floor(value) || value < static_cast<float>(lowest) || value > static_cast<float>(highest))
            fail(expected);
        return static_cast<int>(value);
    }
};

// The value among the names of a table, or a failure that lists them.
template <class T, size_t N>
T oneOf(const Value& value, const std::array<std::pair<std::string_view, T>, N>& names) {
    // Built up while searching, so a failure lists the table itself: "island, cloud, balloon,
    // planet or asteroid". A new entry shows up in the message without further work.
    std::string expected;
    for (size_t i = 0; i < N; ++i) {
        if (value.text == names[i].first) return names[i].second;
        expected += std::string(i == 0 ? "" : i + 1 == N ? " or " : ", ") + std::string(names[i].first);
    }
    value.fail(expected);
}

void readModel(const Value& value, CourseObject& object) {
    constexpr std::array<std::pair<std::string_view, SceneryModel>, 5> models{
        {{"island", SceneryModel::Island}, {"cloud", SceneryModel::Cloud}, {"balloon", SceneryModel::Balloon},
         {"planet", SceneryModel::Planet}, {"asteroid", SceneryModel::Asteroid}}};
    object.model = oneOf(value, models);
}

void readTheme(const Value& value, CourseObject& object) {
    constexpr std::array<std::pair<std::string_view, Theme>, 10> themes{
        {{"meadow", Theme::Meadow}, {"space", Theme::Space}, {"sunset", Theme::Sunset}, {"lagoon", Theme::Lagoon},
         {"night", Theme::Night}, {"autumn", Theme::Autumn}, {"ice", Theme::Ice}, {"desert", Theme::Desert},
         {"storm", Theme::Storm}, {"volcano", Theme::Volcano}}};
    object.theme = oneOf(value, themes);
}

void readSpin(const Value& value, CourseObject& object) {
    // The loop below would accept an empty value without setting an axis.
    if (value.text.empty()) value.fail("axes from x, y and z");
    for (const char axis : value.text) {
        const size_t index = std::string_view("xyz").find(axis);
        // An axis already set means a repeated letter, so "xx" fails while "xy" and "yx" mean the
        // same. This relies on spin starting all false and the key being read once per line, which
        // objectOf sees to.
        if (index == std::string_view::npos || object.spin[static_cast<int>(index)]) value.fail("axes from x, y and z");
        object.spin[static_cast<int>(index)] = true;
    }
}

// How one key's value is checked and stored. The reader gets the whole Value, so it can fail at
// the value's own column.
struct KeyRule {
    std::string_view name;
    void (*read)(const Value&, CourseObject&);
};

// Row r lies at z = 0.5 (r - 1), lane l at x = 0.5 (l - 3).
constexpr std::array<KeyRule, 12> keyRules{{
    {"row", [](const Value& v, CourseObject& o) {
         // Not limited to whole rows: row=2.5 gives z = 0.75. Nor is it compared with the rows of
         // this course, as object lines may come before them.
         const float row = v.number();
         if (row < 1.0f || row > static_cast<float>(Course::maxRows))
             v.fail("a row from 1 to " + std::to_string(Course::maxRows));
         o.position.z = (row - 1.0f) * Course::rowSpacing;
     }},
    {"z", [](const Value& v, CourseObject& o) { o.position.z = v.number(); }},
    {"lane", [](const Value& v, CourseObject& o) {
         // The file counts lanes from 1, laneX from 0: lane=4 becomes laneX(3), which is x = 0.5.
         o.position.x = Course::laneX(v.whole(1, Course::lanes, "a lane from 1 to 5") - 1);
     }},
    {"x", [](const Value& v, CourseObject& o) { o.position.x = v.number(); }},
    {"y", [](const Value& v, CourseObject& o) {
         o.position.y = v.number();
         // Tells y=0 from no y at all; position.y alone is 0 in both cases.
         o.hasY = true;
     }},
    {"speed", [](const Value& v, CourseObject& o) {
         o.speed = v.positive();
         if (o.speed > static_cast<float>(Course::fastestSpeed))
             v.fail("a number above 0, at most " + std::to_string(Course::fastestSpeed));
     }},
    {"stepCount", [](const Value& v, CourseObject& o) { o.stepCount = v.whole(0, 100000, "a whole number of steps"); }},
    {"zDistance", [](const Value& v, CourseObject& o) { o.distance = v.nonZero(); }},
    {"xDistance", [](const Value& v, CourseObject& o) { o.distance = v.nonZero(); }},
    {"model", readModel},
    {"spin", readSpin},
    {"name", readTheme},
}};

// A flag's word and the bool it sets, held as a pointer to member so one loop serves all flags.
struct FlagRule {
    std::string_view name;
    bool CourseObject::*field;
};

constexpr std::array<FlagRule, 3> flagRules{
    {{"trigger", &CourseObject::trigger}, {"drift", &CourseObject::drift}, {"tumble", &CourseObject::tumble}}};

// What each kind of object line takes. A required "a|b" wants exactly one of the two.
struct KindRule {
    std::string_view name;
    ObjectKind kind;
    // The lists are words parted by single spaces, as wordsOf expects.
    std::string_view keys;
    std::string_view required;
    std::string_view flags;
};

// A word in keys needs an entry in keyRules, and one in flags an entry in flagRules; without it
// the word would be accepted but store nothing. A required key must also stand in keys, or no line
// of that kind could ever pass.
constexpr std::array<KindRule, 7> kindRules{{
    {"missile", ObjectKind::Missile, "row z lane x y stepCount speed", "row|z lane|x stepCount speed", "trigger"},
    {"ufo", ObjectKind::Ufo, "row z lane x y zDistance speed", "row|z lane|x zDistance speed", "trigger"},
    {"sideufo", ObjectKind::SideUfo, "row z lane x y xDistance speed", "row|z lane|x xDistance speed", "trigger"},
    {"stopMove", ObjectKind::StopMove, "row z lane x y", "row|z lane|x", ""},
    {"scenery", ObjectKind::Scenery, "model row z lane x y spin", "model row|z lane|x", "drift tumble"},
    {"tutorial", ObjectKind::Tutorial, "row z", "row|z", ""},
    {"theme", ObjectKind::Theme, "name", "name", ""},
}};

// An empty list gives no words, but a doubled space would give an empty one. The views point into
// the list passed in.
std::vector<std::string_view> wordsOf(std::string_view list) {
    std::vector<std::string_view> words;
    for (size_t start = 0; start < list.size();) {
        const size_t end = std::min(list.find(' ', start), list.size());
        words.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// Compares whole words; a plain text search would find "Distance" inside "zDistance". An empty
// key, as in "=5", is not listed either.
bool listed(std::string_view list, std::string_view word) {
    const auto words = wordsOf(list);
    return std::find(words.begin(), words.end(), word) != words.end();
}

std::string commaList(std::string_view list) {
    std::string text;
    for (std::string_view word : wordsOf(list)) text += (text.empty() ? "" : ", ") + std::string(word);
    return text.empty() ? "none" : text;
}

// Returns a reference into the static table, so it stays valid while the line is read. A row that
// starts with a lower-case tile, such as "g G G G G", ends up here as an unknown object.
const KindRule& kindOf(const LineAt& at, const Cell& word) {
    for (const KindRule& rule : kindRules)
        if (rule.name == word.text) return rule;
    at.fail(word.column,
            "unknown object '" + std::string(word.text) + "' (missile, ufo, sideufo, stopMove, scenery, tutorial or theme)");
}

// equals is the offset of the first '=' in the word. For speed=0.05 at column 12 it is 5, so the
// value starts at 12 + 5 + 1 = 18; any later '=' belongs to the value.
void readKey(const LineAt& at, const KindRule& kind, const Cell& word, size_t equals, CourseObject& object) {
    const std::string_view key = word.text.substr(0, equals);
    if (!listed(kind.keys, key))
        at.fail(word.column, std::string(kind.name) + " has no key '" + std::string(key) + "' (" + commaList(kind.keys) + ")");
    for (const KeyRule& rule : keyRules)
        if (rule.name == key) rule.read({at, key, word.text.substr(equals + 1), word.column + static_cast<int>(equals) + 1}, object);
}

// Takes words without '=', so a bare "speed" is reported as an unknown flag, not as a key without
// a value.
void readFlag(const LineAt& at, const KindRule& kind, const Cell& word, CourseObject& object) {
    if (!listed(kind.flags, word.text))
        at.fail(word.column,
                std::string(kind.name) + " has no flag '" + std::string(word.text) + "' (" + commaList(kind.flags) + ")");
    for (const FlagRule& rule : flagRules)
        if (rule.name == word.text) object.*rule.field = true;
}

// Each required key, or exactly one of each required pair, is there.
void checkRequired(const LineAt& at, const KindRule& kind, const Cell& first, const std::vector<Cell>& keys) {
    auto given = [&](std::string_view key) {
        return std::find_if(keys.begin(), keys.end(), [&](const Cell& cell) { return cell.text == key; });
    };
    for (std::string_view required : wordsOf(kind.required)) {
        // "row|z" splits into row and z; a lone "speed" leaves other empty, and otherAt then stays
        // at end().
        const size_t bar = required.find('|');
        const std::string_view one = required.substr(0, bar);
        const std::string_view other = bar == std::string_view::npos ? std::string_view() : required.substr(bar + 1);
        const auto oneAt = given(one);
        const auto otherAt = other.empty() ? keys.end() : given(other);
        // Both keys of a pair write the same coordinate, so the later one would silently win. The
        // error points at whichever comes second on the line.
        if (oneAt != keys.end() && otherAt != keys.end())
            at.fail(std::max(oneAt->column, otherAt->column),
                    "give " + std::string(one) + " or " + std::string(other) + ", not both");
        // A missing key has no column of its own, so the error points at the kind's name.
        if (oneAt == keys.end() && otherAt == keys.end())
            at.fail(first.column, std::string(kind.name) + " needs " + std::string(one) +
                                      (other.empty() ? "" : " or " + std::string(other)));
    }
}

CourseObject objectOf(const LineAt& at, const std::vector<Cell>& words) {
    const KindRule& kind = kindOf(at, words.front());
    CourseObject object;
    object.kind = kind.kind;
    // Only the part before '=' is kept, so row=3 and row=4 count as the same key.
    std::vector<Cell> given;  // the keys and flags so far
    for (size_t i = 1; i < words.size(); ++i) {
        const Cell& word = words[i];
        const size_t equals = word.text.find('=');
        const std::string_view key = word.text.substr(0, equals);
        // Checked before the word is read, so a repeat never overwrites the first value.
        if (std::any_of(given.begin(), given.end(), [&](const Cell& cell) { return cell.text == key; }))
            at.fail(word.column, std::string(key) + " is given twice");
        if (equals == std::string_view::npos)
            readFlag(at, kind, word, object);
        else
            readKey(at, kind, word, equals, object);
        given.push_back({key, word.column});
    }
    // Has to wait for the whole line, since keys may come in any order.
    checkRequired(at, kind, words.front(), given);
    return object;
}

// Rows begin with a tile letter or a gap; object lines with their kind's lower-case name.
bool isObjectLine(const std::vector<Cell>& cells) {
    // Both front() calls need a word: parse skips lines without cells, and cellsOf never makes an
    // empty cell.
    const char first = cells.front().text.front();
    return first >= 'a' && first <= 'z';
}

}  // namespace

std::uint64_t Course::checksumOf(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : text) {
        // Through unsigned char, because a signed char above 127 would be sign-extended and flip
        // the upper bits, making the checksum depend on the platform.
        hash ^= static_cast<unsigned char>(c);
        // Unsigned overflow wraps, as this hash requires.
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// The path serves only the error messages; nothing is read from disk here.
Course Course::parse(const std::filesystem::path& file, std::string_view text) {
    Course course;
    // Kept apart from course.theme, since a given meadow looks just like the default. exchange
    // returns the old value: false for the first theme line, which is stored, and true for a
    // second, which fails.
    bool themeGiven = false;
    int line = 0;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view lineText = text.substr(start, end - start);
        // Counted before blank and comment lines are skipped, so error lines match the file.
        ++line;
        start = end + 1;
        const std::vector<Cell> cells = cellsOf(lineText);
        if (cells.empty()) continue;
        const LineAt at{file, line};
        // Tested before the row is read, so rows never grow past the limit.
        if (!isObjectLine(cells) && course.rows.size() == Course::maxRows)
            at.fail(cells.front().column, "a course has at most " + std::to_string(Course::maxRows) + " rows");
        if (!isObjectLine(cells))
            course.rows.push_back(rowOf(at, lineText, cells));
        else if (CourseObject object = objectOf(at, cells); object.kind != ObjectKind::Theme)
            course.objects.push_back(object);
        else if (std::exchange(themeGiven, true))
            at.fail(cells.front().column, "a course has one theme");
        else
            course.theme = object.theme;
    }
    // An empty file leaves line at 0, hence the max; otherwise the error names the last line.
    if (course.rows.empty()) throw CourseError(file, std::max(line, 1), 1, "the course has no rows");
    // Taken over the raw text, so an edited comment or space changes it too.
    course.checksum = checksumOf(text);
    return course;
}

Course Course::load(const std::filesystem::path& file) { return parse(file, readText(file)); }

std::string Course::readText(const std::filesystem::path& file) {
    try {
        return TextFile::read(file, "course");
    } catch (const TextFile::Error& error) {
        // Rethrown as a CourseError, so callers of load have one type to catch for reading and
        // parsing, with the position kept.
        throw CourseError(file, error.line(), error.column(), error.what());
    }
}

}  // namespace skyhop
