/*
 * Turns the argument list into one checked CommandLine, or throws UsageError with a message for
 * the user. The first word may pick the action; after that, an argument is offered to the launch
 * options, then to the options of the chosen action, and what is left is a file or an error. One
 * ArgumentReader carries the position through all of this, so an option takes its value from the
 * same stream. Rules that join several options are checked at the end, because options may come in
 * any order.
 */
#include "app/CommandLine.h"

#include "platform/core/PrintableText.h"

#include <charconv>
#include <map>

namespace skyhop {

// The whole message passes through printable here, so the throw sites can join arguments in just
// as they came.
UsageError::UsageError(const std::string& message) : std::runtime_error(printable(message)) {}

// The level range in this text repeats the one checkReplay and checkComplete enforce, so the three
// have to change together.
std::string usage() {
    return "usage: skyhop [OPTIONS]                         play in a window\n"
           "       skyhop scenario [--data-dir DIR] FILE...  play scenario files headless\n"
           "       skyhop screenshot --scene N | --scenario FILE [--frames K] [--size WxH] OUT.png\n"
           "       skyhop screenshot --icon SIZE OUT.png      the game's icon, SIZE pixels square\n"
           "       skyhop autoplay --level N [--ball K] [--runs R] [--seed S] [--human]\n"
           "                                                 let the bot play level N (1 to 11) headless\n"
           "       skyhop reminders [--data-dir DIR]          list the reminders planned and when they are due\n"
           "       skyhop validate [COURSE...]               check every shipped course, or the ones named\n"
           "       skyhop validate --human [--seeds N] [COURSE...]\n"
           "                                                 how often a bot with a person's limits wins each one\n"
           "       skyhop replay --level N [--check] | FILE  watch level N's best run, or a recorded session;\n"
           "                                                 --check: replay it headless to its recorded end\n"
           "       skyhop --course FILE                      play a course file of your own, on a store of its own\n"
           "       skyhop --help | --version\n"
           "\n"
           "options:\n"
           "  --data-dir DIR    keep progress in DIR (default $SKYHOP_DATA_DIR, $XDG_DATA_HOME/skyhop\n"
           "                    or ~/.local/share/skyhop)\n"
           "  --fullscreen      play full screen (F11 or Alt+Enter switches while playing)\n"
           "  --windowed        play in a window\n"
           "  --geometry WxH    window size in pixels (default: as the window was last, first 540x960)\n"
           "  --mute            no sound\n"
           "  --show-fps        show the frame rate\n"
           "  --verbose         print the game's log as it plays (what the rules did), not only warnings\n"
           "  --record FILE     write the session's input as a scenario file\n";
}

namespace {

// from_chars accepts no leading space or plus sign and reports overflow as an error, and the end
// test refuses trailing characters: "12" gives 12, while "12x", "+5", "-1" and an empty text
// throw. Zero passes, so a caller that needs at least 1 tests for it itself.
int parseCount(const std::string& text, const std::string& option) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        throw UsageError(option + " needs a whole number, got '" + text + "'");
    return value;
}

// WxH, both above 0.
void parseSize(const std::string& text, const std::string& option, int& width, int& height) {
    // Splits at the first x: 540x960 gives 540 and 960. A second x stays in the height's text,
    // where parseCount refuses it.
    const size_t x = text.find('x');
    if (x == std::string::npos) throw UsageError(option + " needs WxH, got '" + text + "'");
    width = parseCount(text.substr(0, x), option);
    height = parseCount(text.substr(x + 1), option);
    if (width == 0 || height == 0) throw UsageError(option + " needs a positive size");
}

// Fills a local first, so the options get a geometry only once both numbers have passed.
void parseGeometry(const std::string& text, LaunchOptions& options) {
    LaunchOptions::Geometry geometry;
    parseSize(text, "--geometry", geometry.width, geometry.height);
    options.geometry = geometry;
}

// Walks the argument list once, front to back. It holds a reference, so the list must outlive the
// reader; the strings it hands out are references into that list too.
class ArgumentReader {
public:
    explicit ArgumentReader(const std::vector<std::string>& arguments) : arguments_(arguments) {}

    bool done() const { return next_ >= arguments_.size(); }
    // Steps past the argument it returns without a bounds check, so done must be false before the
    // call.
    const std::string& take() { return arguments_[next_++]; }
    // The next argument is the value whatever it looks like: in "--record --mute" the session goes
    // to a file named --mute and the sound stays on.
    const std::string& valueOf(const std::string& option) {
        if (done()) throw UsageError(option + " needs a value");
        const std::string& value = take();
        if (value.empty()) throw UsageError(option + " needs a value, got an empty one");
        return value;
    }

private:
    const std::vector<std::string>& arguments_;
    size_t next_ = 0;
};

// Options every action takes; false when the argument is none of them.
bool parseLaunchOption(const std::string& argument, ArgumentReader& reader, LaunchOptions& options) {
    // An option with a value pulls it from the reader, so one call can consume two arguments. A
    // repeated option overwrites the earlier one, and since --fullscreen and --windowed set the
    // same field, the later of the two wins.
    if (argument == "--data-dir") options.dataDir = reader.valueOf(argument);
    else if (argument == "--fullscreen") options.fullscreen = true;
    else if (argument == "--windowed") options.fullscreen = false;
    else if (argument == "--geometry") parseGeometry(reader.valueOf(argument), options);
    else if (argument == "--mute") options.mute = true;
    else if (argument == "--show-fps") options.showFps = true;
    else if (argument == "--verbose") options.verbose = true;
    else if (argument == "--record") options.recordFile = reader.valueOf(argument);
    else if (argument == "--course") options.course = reader.valueOf(argument);
    else return false;
    return true;
}

// Options of autoplay; false when the argument is none of them.
bool parseAutoplayOption(const std::string& argument, ArgumentReader& reader, CommandLine& command) {
    // The action is tested before the name because names are shared: --level belongs to replay
    // too, and --human to validate.
    if (command.action != CommandLine::Action::Autoplay) return false;
    // Zero gets through here; checkComplete holds level and ball to their ranges later. The seed
    // passes through an int on its way to unsigned, so it can be no larger than int's maximum.
    if (argument == "--level") command.level = parseCount(reader.valueOf(argument), argument);
    else if (argument == "--ball") command.ball = parseCount(reader.valueOf(argument), argument);
    else if (argument == "--runs") command.runs = parseCount(reader.valueOf(argument), argument);
    else if (argument == "--seed") command.seed = static_cast<std::uint32_t>(parseCount(reader.valueOf(argument), argument));
    else if (argument == "--human") command.human = true;
    else return false;
    return true;
}

// Options of validate; false when the argument is none of them.
bool parseValidateOption(const std::string& argument, ArgumentReader& reader, CommandLine& command) {
    if (command.action != CommandLine::Action::Validate) return false;
    // The seed count matters only together with --human, as the plain check is not given it.
    if (argument == "--human") command.human = true;
    else if (argument == "--seeds") command.seeds = parseCount(reader.valueOf(argument), argument);
    else return false;
    return true;
}

// Options of replay; false when the argument is none of them.
bool parseReplayOption(const std::string& argument, ArgumentReader& reader, CommandLine& command) {
    if (command.action != CommandLine::Action::Replay) return false;
    // Sets the same field as autoplay's --level. Whether it may stand beside a file or --check is
    // left to checkReplay, since those may come later.
    if (argument == "--level") command.level = parseCount(reader.valueOf(argument), argument);
    else if (argument == "--check") command.check = true;
    else return false;
    return true;
}

// Play, autoplay and reminders take no files, so a stray word there is most likely a mistyped
// command: "skyhop replai" reports an unknown command 'replai'. The other actions collect the
// name, and how many they need is checked at the end.
void addFile(const std::string& argument, CommandLine& command) {
    if (command.action == CommandLine::Action::Play || command.action == CommandLine::Action::Autoplay ||
        command.action == CommandLine::Action::Reminders)
        throw UsageError("unknown command '" + argument + "'");
    command.files.emplace_back(argument);
}

// Handles what parseLaunchOption declined. The sceneGiven flag is needed because scene is 0 by
// default, so an explicit --scene 0 could not be told from none at all.
void parseActionArgument(const std::string& argument, ArgumentReader& reader, CommandLine& command, bool& sceneGiven) {
    const bool screenshot = command.action == CommandLine::Action::Screenshot;
    // The parsers do their work inside the condition; the empty branch only ends the chain once
    // one of them has taken the argument.
    if (parseAutoplayOption(argument, reader, command) || parseValidateOption(argument, reader, command) ||
        parseReplayOption(argument, reader, command)) {
    } else if (screenshot && argument == "--scene") {
        command.scene = parseCount(reader.valueOf(argument), argument);
        sceneGiven = true;
    } else if (screenshot && argument == "--scenario") {
        command.scenario = reader.valueOf(argument);
    } else if (screenshot && argument == "--frames") {
        command.frames = parseCount(reader.valueOf(argument), argument);
    } else if (screenshot && argument == "--size") {
        parseSize(reader.valueOf(argument), argument, command.shotWidth, command.shotHeight);
    } else if (screenshot && argument == "--icon") {
        command.iconSize = parseCount(reader.valueOf(argument), argument);
    } else if (argument.starts_with("-")) {
        // Options of another action end here as well, such as --seed with screenshot. So does a
        // lone dash; a file name that starts with one has to follow "--".
        throw UsageError("unknown option '" + argument + "'");
    } else {
        addFile(argument, command);
    }
}

void checkReplay(const CommandLine& command) {
    // 0 is the default, so --level 0 counts as no level given.
    const bool level = command.level != 0;
    // The two sides are equal when both a level and a file were given, or neither; exactly one of
    // them must be.
    if (level == !command.files.empty()) throw UsageError("replay needs --level N or one FILE");
    if (command.files.size() > 1) throw UsageError("replay plays one FILE");
    if (level && (command.level < 1 || command.level > 11)) throw UsageError("replay needs --level N, from 1 to 11");
    if (command.check && !level) throw UsageError("--check replays a level's best run: replay --level N --check");
}

// The tests are guarded by action because the fields are shared and hold defaults: level is 0 for
// play, which would fail autoplay's range.
void checkComplete(const CommandLine& command, bool sceneGiven) {
    if (command.action == CommandLine::Action::Scenario && command.files.empty())
        throw UsageError("scenario needs at least one FILE");
    if (command.action == CommandLine::Action::Autoplay) {
        // The default level of 0 fails this range, which is what makes --level required; the
        // default ball of 1 passes.
        if (command.level < 1 || command.level > 11) throw UsageError("autoplay needs --level N, from 1 to 11");
        if (command.ball < 1 || command.ball > 7) throw UsageError("--ball is 1 to 7");
    }
    if (command.action == CommandLine::Action::Replay) checkReplay(command);
    // The default is 20 and parseCount refuses negatives, so this catches an explicit --seeds 0.
    if (command.action == CommandLine::Action::Validate && command.seeds < 1) throw UsageError("--seeds needs 1 or more");
    // parseLaunchOption accepts --course with any action, so the limit to play is enforced here.
    if (command.options.course && command.action != CommandLine::Action::Play)
        throw UsageError("--course plays a course in the window; check one with 'skyhop validate FILE'");
    if (command.action == CommandLine::Action::Screenshot) {
        // Counts the sources given: --scene 0 with --icon 64 makes 2 and is refused, as is 0 when
        // none is named.
        const int sources = int{sceneGiven} + int{command.scenario.has_value()} + int{command.iconSize.has_value()};
        if (sources != 1) throw UsageError("screenshot needs one of --scene N, --scenario FILE or --icon SIZE");
        if (command.files.size() != 1) throw UsageError("screenshot needs one OUT.png");
    }
}

}  // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& arguments) {
    // Help and version are listed like commands, so as the first argument they pick the action
    // directly.
    static const std::map<std::string, Action> actions{{"scenario", Action::Scenario},
                                                       {"screenshot", Action::Screenshot},
                                                       {"autoplay", Action::Autoplay},
                                                       {"reminders", Action::Reminders},
                                                       {"validate", Action::Validate},
                                                       {"replay", Action::Replay},
                                                       {"--help", Action::Help},
                                                       {"-h", Action::Help},
                                                       {"--version", Action::Version}};
    CommandLine command;
    ArgumentReader reader(arguments);
    if (!reader.done())
        if (const auto found = actions.find(arguments.front()); found != actions.end()) {
            // Only a known word is consumed. Any other first argument stays for the loop below
            // under the default action, so "skyhop --mute" plays.
            command.action = found->second;
            reader.take();
        }
    if (command.action == Action::Help || command.action == Action::Version) {
        // Help and version take nothing more, and they return before checkComplete.
        if (!reader.done()) throw UsageError("unexpected argument '" + reader.take() + "'");
        return command;
    }
    bool sceneGiven = false;
    while (!reader.done()) {
        const std::string& argument = reader.take();
        if (argument == "--help" || argument == "-h") {
            // Asked for after other options, help is still what the user wants.
            if (!reader.done()) throw UsageError("unexpected argument '" + reader.take() + "'");
            // Replaces the action chosen before and skips checkComplete, so "skyhop autoplay
            // --help" works without a level.
            command.action = Action::Help;
            return command;
        }
        if (argument == "--") {
            // Whatever follows is a file, even when it starts with a dash.
            while (!reader.done()) addFile(reader.take(), command);
        } else if (!parseLaunchOption(argument, reader, command.options)) {
            // Reached only when no launch option matched, so launch options work after any command
            // that reads further arguments.
            parseActionArgument(argument, reader, command, sceneGiven);
        }
    }
    checkComplete(command, sceneGiven);
    return command;
}

}  // namespace skyhop
