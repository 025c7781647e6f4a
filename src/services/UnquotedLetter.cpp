#include "services/UnquotedLetter.h"

#include <algorithm>
#include <cstddef>

namespace skyhop {

namespace {

constexpr std::string_view outside = "outside a quoted string or a comment";
constexpr std::string_view afterBackslash = "after a backslash, where an escape is ASCII";
constexpr std::string_view amongSkippedBlanks = "where a backslash at the end of a line skips blanks";

// Walks a TOML text as its parser does as far as strings and comments go, and stops at the first
// character beyond ASCII that the parser would have to classify.
class LetterScan {
public:
    explicit LetterScan(std::string_view text) : text_(text) {}

    std::optional<UnquotedLetter> run() {
        while (!atEnd()) {
            if (!ascii()) return letter(outside);
            if (startsWith("\"\"\"") || startsWith("'''")) {
                if (std::optional<UnquotedLetter> found = multiLineString(here())) return found;
            } else if (here() == '"' || here() == '\'') {
                string(here());
            } else if (here() == '#') {
                skipComment();
            } else {
                step();
            }
        }
        return std::nullopt;
    }

private:
    bool atEnd() const { return at_ >= text_.size(); }
    char here() const { return text_[at_]; }
    bool ascii() const { return static_cast<unsigned char>(here()) < 0x80; }
    bool startsWith(std::string_view start) const { return text_.substr(at_).starts_with(start); }
    bool blank() const { return here() == ' ' || here() == '\t' || here() == '\n' || here() == '\r'; }

    // Bytes of the UTF-8 character here; a byte that starts none counts as one.
    std::size_t characterLength() const {
        const auto lead = static_cast<unsigned char>(here());
        const std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
        std::size_t whole = 1;
        while (whole < length && at_ + whole < text_.size() &&
               (static_cast<unsigned char>(text_[at_ + whole]) & 0xc0) == 0x80)
            ++whole;
        return whole;
    }

    // Moves past one character.
    void step() {
        if (here() == '\n') {
            ++line_;
            column_ = 1;
        } else {
            ++column_;
        }
        at_ += characterLength();
    }

    void step(std::size_t characters) {
        for (std::size_t n = 0; n < characters && !atEnd(); ++n) step();
    }

    UnquotedLetter letter(std::string_view place) const {
        return {line_, column_, std::string(text_.substr(at_, characterLength())), place};
    }

    void skipComment() {
        while (!atEnd() && here() != '\n') step();
    }

    // A string on one line: it ends at its closing quote, or (as an error of the parser's) at
    // the end of the line.
    void string(char quote) {
        step();
        while (!atEnd() && here() != '\n') {
            if (here() == quote) {
                step();
                return;
            }
            // The escaped character is passed over: a quote there does not close the string.
            if (quote == '"' && here() == '\\') {
                step();
                if (atEnd() || here() == '\n') break;
            }
            step();
        }
    }

    // A string of three quotes: one or two quotes inside it are text, and up to two more
    // quotes right before the closing three are its last characters.
    std::optional<UnquotedLetter> multiLineString(char quote) {
        const bool escapes = quote == '"';
        step(3);
        bool skippingBlanks = false;
        while (!atEnd()) {
            if (here() == quote) {
                const std::size_t run = std::min(text_.find_first_not_of(quote, at_), text_.size()) - at_;
                step(run >= 3 ? std::min<std::size_t>(run, 5) : run);
                if (run >= 3) return std::nullopt;
                skippingBlanks = false;
            } else if (escapes && here() == '\\') {
                step();
                if (atEnd()) break;
                if (!ascii()) return letter(afterBackslash);
                skippingBlanks = blank();
                if (!skippingBlanks) step();
            } else if (!ascii()) {
                if (skippingBlanks) return letter(amongSkippedBlanks);
                step();
            } else {
                skippingBlanks = skippingBlanks && blank();
                step();
            }
        }
        return std::nullopt;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    int line_ = 1;
    int column_ = 1;
};

}  // namespace

std::optional<UnquotedLetter> UnquotedLetter::find(std::string_view toml) { return LetterScan(toml).run(); }

}  // namespace skyhop
