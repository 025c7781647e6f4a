#include "scenes/Course.h"

#include <fstream>
#include <sstream>

namespace skyhop {

CourseError::CourseError(const std::filesystem::path& file, int line, int column, const std::string& message)
    : std::runtime_error(file.string() + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message) {}

namespace {

struct Cell {
    std::string_view text;
    int column;
};

std::vector<Cell> cellsOf(std::string_view line) {
    std::vector<Cell> cells;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == '#') break;
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        const size_t end = std::min(line.find_first_of(" \t\r#", i), line.size());
        cells.push_back({line.substr(i, end - i), static_cast<int>(i) + 1});
        i = end;
    }
    return cells;
}

TileKind tileOf(const std::filesystem::path& file, int line, const Cell& cell) {
    if (cell.text.size() != 1) throw CourseError(file, line, cell.column, "a cell is one letter, got '" + std::string(cell.text) + "'");
    switch (cell.text[0]) {
        case '.': return TileKind::None;
        case 'G': return TileKind::Good;
        case 'Y': return TileKind::Yellow;
        case 'R': return TileKind::Red;
        case 'T': return TileKind::Tutorial;
        case 'W': return TileKind::Win;
        case 'F': return TileKind::Fake;
        default:
            throw CourseError(file, line, cell.column,
                              "unknown tile '" + std::string(cell.text) + "' (G, Y, R, T, W, F or .)");
    }
}

Course::Row rowOf(const std::filesystem::path& file, int line, std::string_view text, const std::vector<Cell>& cells) {
    if (cells.size() != Course::lanes) {
        const int column = cells.size() > Course::lanes ? cells[Course::lanes].column : static_cast<int>(text.size()) + 1;
        throw CourseError(file, line, column,
                          "a row has 5 lanes, this one has " + std::to_string(cells.size()));
    }
    Course::Row row;
    for (size_t lane = 0; lane < cells.size(); ++lane) row.tiles[lane] = tileOf(file, line, cells[lane]);
    return row;
}

}  // namespace

Course Course::parse(const std::filesystem::path& file, std::string_view text) {
    Course course;
    int line = 0;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view lineText = text.substr(start, end - start);
        ++line;
        start = end + 1;
        const std::vector<Cell> cells = cellsOf(lineText);
        if (!cells.empty()) course.rows.push_back(rowOf(file, line, lineText, cells));
    }
    if (course.rows.empty()) throw CourseError(file, std::max(line, 1), 1, "the course has no rows");
    return course;
}

Course Course::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw CourseError(file, 1, 1, "cannot read the course");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(file, text.str());
}

}  // namespace skyhop
