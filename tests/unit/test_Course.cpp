/*
 * Checks how course text becomes rows, pickups, placed objects and a theme, and how a bad line is
 * reported. Most tests hand text straight to the parser; the later ones write real files and go
 * through Course::load or CourseCache. Errors are compared as whole strings, so the file name,
 * line, column and wording are all part of what callers can rely on. The cache test depends on its
 * order of steps: load, load again, rewrite, switch file, then break that file.
 */
#include "scenes/Course.h"
#include "scenes/CourseCache.h"

#include "TempFolder.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>

#include <string>

using namespace skyhop;

namespace {

// The name is used only to label errors here; no file called level.txt is opened, which is why the
// expected messages begin with it.
Course parse(const std::string& text) { return Course::parse("level.txt", text); }

// One row of the error table: a single course line without its line break, and the message it must
// produce.
struct BadLine {
    std::string line;
    std::string error;  // what the course error says, after "level.txt:2:"
};

// The fixture adds nothing of its own. It gives the parameterized test a suite name, and each
// BadLine in the table then runs as a separate test.
class CourseErrors : public ::testing::TestWithParam<BadLine> {};

// Each bad line stands second, after a good row, and nothing of the course loads.
TEST_P(CourseErrors, NameFileLineColumnAndTheFault) {
    const BadLine bad = GetParam();
    try {
        // The good row in front makes the bad line number 2, so a parser that counted lines from 0
        // or always reported the first line would be caught.
        parse("G G G G G\n" + bad.line + "\n");
        FAIL() << "loaded: " << bad.line;
    } catch (const CourseError& error) {
        // The whole message is compared, so rewording an error in the parser means changing the
        // table too.
        EXPECT_EQ(std::string(error.what()), "level.txt:2:" + bad.error);
    }
}

// Columns count from 1 and point at the part to blame. In "G G Q G G" the Q is the fifth
// character, so the column is 5; a row of four cells is 7 characters long and is reported at 8,
// just past its end. In the missile lines an unknown key is reported where the key starts, at 44,
// but a bad speed where its value starts, at 40. A missing key has no place of its own and gets
// column 1.
INSTANTIATE_TEST_SUITE_P(
    Course, CourseErrors,
    ::testing::Values(
        BadLine{"G G Q G G", "5: unknown tile 'Q' (G, Y, R, T, W, F or .)"},
        BadLine{"G G G G", "8: a row has 5 lanes, this one has 4"},
        BadLine{"G G G G G  G", "12: a row has 5 lanes, this one has 6"},
        BadLine{"G G:gem3 G G G", "5: unknown pickup 'gem3' (gem1, gem5, gem10 or heart)"},
        BadLine{"G G: G G G", "5: unknown pickup '' (gem1, gem5, gem10 or heart)"},
        BadLine{"GG:gem1 G G G G", "1: a cell is one letter, got 'GG'"},
        BadLine{"rocket row=3 lane=2",
                "1: unknown object 'rocket' (missile, ufo, sideufo, stopMove, scenery, tutorial or theme)"},
        BadLine{"missile row=3 lane=2 stepCount=1 speed=0.1 height=2",
                "44: missile has no key 'height' (row, z, lane, x, y, stepCount, speed)"},
        BadLine{"ufo row=3 lane=2 xDistance=1 speed=0.1",
                "18: ufo has no key 'xDistance' (row, z, lane, x, y, zDistance, speed)"},
        BadLine{"missile row=3 lane=2 stepCount=1 speed=0.1 fast", "44: missile has no flag 'fast' (trigger)"},
        BadLine{"stopMove row=3 lane=2 trigger", "23: stopMove has no flag 'trigger' (none)"},
        BadLine{"scenery model=cloud z=3 x=1 trigger", "29: scenery has no flag 'trigger' (drift, tumble)"},
        BadLine{"missile row=3 lane=2 stepCount=1 speed=fast", "40: speed: expected a number, got 'fast'"},
        BadLine{"missile row=3 lane=2 stepCount=1 speed=", "40: speed: expected a number, got ''"},
        BadLine{"missile row=3 lane=2 stepCount=1 speed=0", "40: speed: expected a number above 0, got '0'"},
        BadLine{"ufo row=3 lane=2 zDistance=1 speed=-0.1", "36: speed: expected a number above 0, got '-0.1'"},
        BadLine{"missile row=3 lane=2 stepCount=2.5 speed=0.1",
                "32: stepCount: expected a whole number of steps, got '2.5'"},
        BadLine{"missile row=3 lane=6 stepCount=2 speed=0.1", "20: lane: expected a lane from 1 to 5, got '6'"},
        BadLine{"missile row=3 lane=0 stepCount=2 speed=0.1", "20: lane: expected a lane from 1 to 5, got '0'"},
        BadLine{"missile row=0 lane=2 stepCount=2 speed=0.1", "13: row: expected a row from 1 to 200000, got '0'"},
        BadLine{"missile row=200001 lane=2 stepCount=2 speed=0.1", "13: row: expected a row from 1 to 200000, got '200001'"},
        BadLine{"missile row=1e308 lane=2 stepCount=2 speed=0.1",
                "13: row: expected a number from -1000000 to 1000000, got '1e308'"},
        BadLine{"scenery model=cloud z=3 x=-2e6", "27: x: expected a number from -1000000 to 1000000, got '-2e6'"},
        BadLine{"missile row=3 lane=2 stepCount=2 speed=1e38",
                "40: speed: expected a number from -1000000 to 1000000, got '1e38'"},
        BadLine{"missile row=3 lane=2 stepCount=2 speed=2", "40: speed: expected a number above 0, at most 1, got '2'"},
        BadLine{"sideufo row=2 lane=2 xDistance=0 speed=0.1", "32: xDistance: expected a distance other than 0, got '0'"},
        BadLine{"ufo row=2 lane=2 zDistance=-0 speed=0.1", "28: zDistance: expected a distance other than 0, got '-0'"},
        BadLine{"missile row=3 lane=2 stepCount=1 speed=0.1 trigger trigger", "52: trigger is given twice"},
        BadLine{"scenery model=cloud z=3 x=1 drift tumble drift", "42: drift is given twice"},
        BadLine{"G .:gem5 G G G", "5: a pickup needs a tile under it, lane 2 is a gap"},
        BadLine{"G G \x1b[31mG G G", "5: a cell is one letter, got '\\x1b[31mG'"},
        BadLine{"G G " + std::string(300, 'Q') + " G G", "5: a cell is one letter, got '" + std::string(196, 'Q') + "..."},
        BadLine{"missile row=3 lane=2 stepCount=2 speed=0.1 speed=0.2", "44: speed is given twice"},
        BadLine{"missile row=3 z=1 lane=2 stepCount=2 speed=0.1", "15: give row or z, not both"},
        BadLine{"missile row=3 lane=2 x=1 stepCount=2 speed=0.1", "22: give lane or x, not both"},
        BadLine{"missile row=3 lane=2 speed=0.1", "1: missile needs stepCount"},
        BadLine{"ufo lane=2 zDistance=1 speed=0.1", "1: ufo needs row or z"},
        BadLine{"sideufo row=2 lane=2 speed=0.1", "1: sideufo needs xDistance"},
        BadLine{"scenery z=3 x=1", "1: scenery needs model"},
        BadLine{"scenery model=tree z=3 x=1", "15: model: expected island, cloud, balloon, planet or asteroid, got 'tree'"},
        BadLine{"scenery model=cloud z=3 x=1 spin=w", "34: spin: expected axes from x, y and z, got 'w'"},
        BadLine{"scenery model=cloud z=3 x=1 spin=yy", "34: spin: expected axes from x, y and z, got 'yy'"},
        BadLine{"scenery model=cloud z=inf x=1", "23: z: expected a number, got 'inf'"},
        BadLine{"tutorial row=5 lane=3", "16: tutorial has no key 'lane' (row, z)"},
        BadLine{"tutorial", "1: tutorial needs row or z"},
        BadLine{"theme name=mars", "12: name: expected meadow, space, sunset, lagoon, night, autumn, ice, desert, storm or volcano, got 'mars'"},
        BadLine{"theme", "1: theme needs name"},
        BadLine{"theme name=ice drift", "16: theme has no flag 'drift' (none)"},
        BadLine{"theme name=ice row=2", "16: theme has no key 'row' (name)"}));

// The theme line may stand before or after the rows, with extra spaces and a trailing comment. It
// sets a property of the course and adds no entry to objects.
TEST(Course, ThemeLineSetsTheLookAndMeadowIsTheDefault) {
    EXPECT_EQ(parse("G G G G G\n").theme, Theme::Meadow);
    const Course space = parse("theme name=space\nG G G G G\n");
    EXPECT_EQ(space.theme, Theme::Space);
    EXPECT_TRUE(space.objects.empty());
    EXPECT_EQ(parse("G G G G G\ntheme   name=volcano  # the last level\n").theme, Theme::Volcano);
}

TEST(Course, ASecondThemeLineIsAnError) {
    try {
        parse("theme name=ice\nG G G G G\n  theme name=night\n");
        FAIL() << "two themes loaded";
    } catch (const CourseError& error) {
        EXPECT_EQ(std::string(error.what()), "level.txt:3:3: a course has one theme");
    }
}

TEST(Course, PickupsSitOnTheirCells) {
    // A pickup follows its tile letter after a colon, and everything from the # on is ignored. The
    // indexes below start at 0, so tiles[3] is the fourth cell, while error messages count lanes
    // from 1.
    const Course course = parse("G G:gem5 Y . F\nG G:heart G . F:gem1   # a comment\n. . G:gem10 . .\n");
    ASSERT_EQ(course.rows.size(), 3u);
    EXPECT_EQ(course.rows[0].tiles[1], TileKind::Good);
    EXPECT_EQ(course.rows[0].pickups[1], PickupKind::Gem5);
    EXPECT_EQ(course.rows[0].pickups[0], PickupKind::None);
    EXPECT_EQ(course.rows[1].pickups[1], PickupKind::Heart);
    EXPECT_EQ(course.rows[1].tiles[3], TileKind::None);
    // A fake tile counts as a tile under a pickup; only a gap refuses one.
    EXPECT_EQ(course.rows[1].tiles[4], TileKind::Fake);
    EXPECT_EQ(course.rows[1].pickups[4], PickupKind::Gem1);
    EXPECT_EQ(course.rows[2].pickups[2], PickupKind::Gem10);
}

// Row r lies at z = 0.5 (r - 1), lane l at x = 0.5 (l - 3).
TEST(Course, ObjectLinesPlaceTheirObjectsAndKeepTheirSettings) {
    // Objects keep the order of their lines, which the indexes below rely on. The lines cover both
    // ways of placing an object, by row and lane or by z and x, and the optional y and flags.
    const Course course = parse(
        "G G G G G\n"
        "missile row=30 lane=2 stepCount=20 speed=0.05\n"
        "ufo     row=18 lane=4 zDistance=3 speed=0.03 trigger\n"
        "sideufo row=12.5 lane=1 xDistance=-2 speed=0.02 y=0.4\n"
        "stopMove row=40 lane=5\n"
        "scenery model=island z=20 x=-3 y=-1.5 drift spin=zy tumble\n");
    ASSERT_EQ(course.objects.size(), 5u);
    const CourseObject& missile = course.objects[0];
    EXPECT_EQ(missile.kind, ObjectKind::Missile);
    // Row 30 gives 0.5 * 29 = 14.5 and lane 2 gives 0.5 * -1 = -0.5. These values are exact in
    // binary, so a plain comparison works.
    EXPECT_EQ(missile.position, glm::vec3(-0.5f, 0.0f, 14.5f));
    // With no y in the line the height is 0 and hasY is false, so a height left out can be told
    // apart from a height of 0 that was written down.
    EXPECT_FALSE(missile.hasY);
    EXPECT_EQ(missile.stepCount, 20);
    EXPECT_FLOAT_EQ(missile.speed, 0.05f);
    EXPECT_FALSE(missile.trigger);
    const CourseObject& ufo = course.objects[1];
    EXPECT_EQ(ufo.kind, ObjectKind::Ufo);
    EXPECT_EQ(ufo.position, glm::vec3(0.5f, 0.0f, 8.5f));
    EXPECT_FLOAT_EQ(ufo.distance, 3.0f);
    EXPECT_TRUE(ufo.trigger);
    const CourseObject& side = course.objects[2];
    EXPECT_EQ(side.kind, ObjectKind::SideUfo);
    // Rows may be fractional: 12.5 gives 0.5 * 11.5 = 5.75, a place between two rows of tiles.
    EXPECT_EQ(side.position, glm::vec3(-1.0f, 0.4f, 5.75f));
    EXPECT_TRUE(side.hasY);
    // The sign of a distance is kept; only zero is refused, as the table above shows.
    EXPECT_FLOAT_EQ(side.distance, -2.0f);
    EXPECT_EQ(course.objects[3].kind, ObjectKind::StopMove);
    EXPECT_EQ(course.objects[3].position, glm::vec3(1.0f, 0.0f, 19.5f));
    const CourseObject& scenery = course.objects[4];
    EXPECT_EQ(scenery.model, SceneryModel::Island);
    EXPECT_EQ(scenery.position, glm::vec3(-3.0f, -1.5f, 20.0f));
    EXPECT_TRUE(scenery.drift);
    EXPECT_TRUE(scenery.tumble);
    // The order of the letters does not matter: zy sets the y and z axes and leaves x off.
    EXPECT_EQ(scenery.spin, glm::bvec3(false, true, true));
}

TEST(Course, TutorialLinesHangTheMarkerBarsOverTheirRows) {
    // Row 5 comes out as z = 0.5 * 4 = 2, while z=13.5 is used as it stands. Tutorial lines take
    // no lane, so x stays 0.
    const Course course = parse("T T T T T\ntutorial row=5\ntutorial z=13.5\n");
    ASSERT_EQ(course.objects.size(), 2u);
    EXPECT_EQ(course.objects[0].kind, ObjectKind::Tutorial);
    EXPECT_EQ(course.objects[0].position, glm::vec3(0.0f, 0.0f, 2.0f));
    EXPECT_EQ(course.objects[1].kind, ObjectKind::Tutorial);
    EXPECT_EQ(course.objects[1].position, glm::vec3(0.0f, 0.0f, 13.5f));
}

TEST(Course, ACourseOfObjectsAloneHasNoRows) {
    // The object line is valid in itself; what makes the course fail is that no row of tiles
    // exists.
    EXPECT_THROW(parse("stopMove row=1 lane=3\n"), CourseError);
}

}  // namespace

TEST(Course, TheRowsStopAtTheLimit) {
    std::string rows;
    // One line per row, so the text reaches exactly the limit and must still load. This catches a
    // check that is off by one.
    for (size_t row = 0; row < Course::maxRows; ++row) rows += "G G G G G\n";
    EXPECT_EQ(parse(rows).rows.size(), Course::maxRows);
    try {
        parse(rows + "W W W W W\n");
        FAIL() << "a row past the limit loaded";
    } catch (const CourseError& error) {
        EXPECT_EQ(std::string(error.what()), "level.txt:200001:1: a course has at most 200000 rows");
    }
}

TEST(Course, LoadsAFileWithAByteOrderMarkAndRefusesAPipeAtOnce) {
    const TempFolder temp;
    // The hex escape for the last mark byte ends only because G is not a hexadecimal digit; a row
    // starting with F would be swallowed into it. The temporary stream is closed at the end of the
    // statement, so the file is complete before it is loaded.
    std::ofstream(temp.path() / "bom.txt") << "\xEF\xBB\xBFG G G G G\nW W W W W\n";
    EXPECT_EQ(Course::load(temp.path() / "bom.txt").rows.size(), 2u);
    const std::filesystem::path pipe = temp.path() / "pipe.txt";
    // Opening a pipe for reading normally waits for a writer, and this one has none. A load that
    // did not refuse it first would hang the test instead of failing it.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_THROW(Course::load(pipe), CourseError);
}

// A course played again is parsed once; a file rewritten between loads is read as it is now, a
// broken one fails as a first load would, and another file is never taken for the last one.
TEST(CourseCache, KeepsTheLastCourseOnlyWhileItsFileReadsTheSame) {
    const TempFolder temp;
    const std::filesystem::path file = temp.path() / "level.txt";
    const std::filesystem::path other = temp.path() / "other.txt";
    std::ofstream(file) << "G G G G G\nW W W W W\n";
    // Both files start with the same text, so only the path tells them apart at this point.
    std::ofstream(other) << "G G G G G\nW W W W W\n";
    CourseCache cache;

    const auto first = cache.load(file);
    EXPECT_EQ(first->rows.size(), 2u);
    EXPECT_EQ(cache.load(file), first) << "the same file, unchanged";

    // Opening the stream truncates the file. The new text is 30 bytes instead of 20, so the change
    // shows in the length as well as in the content.
    std::ofstream(file) << "G G G G G\nG G G G G\nW W W W W\n";
    const auto rewritten = cache.load(file);
    EXPECT_EQ(rewritten->rows.size(), 3u);
    EXPECT_EQ(first->rows.size(), 2u) << "a course handed out stays as it was";

    const auto fromOther = cache.load(other);
    EXPECT_NE(fromOther, rewritten);
    EXPECT_EQ(fromOther->rows.size(), 2u);

    // This rewrite keeps the length at 20 bytes and changes one letter, so comparing sizes alone
    // would wrongly return the course already held.
    std::ofstream(other) << "G G G G G\nQ W W W W\n";
    try {
        cache.load(other);
        ADD_FAILURE() << "a broken course loaded";
    } catch (const CourseError& error) {
        // Only the end of the name is searched for, because the message carries a path whose
        // temporary folder differs between runs.
        EXPECT_NE(std::string(error.what()).find("other.txt:2:1:"), std::string::npos) << error.what();
    }
}
