/*
 * Invents scripts from a seed, and writes them as text that can be read back. A script is either a
 * session, mostly editing with an input now and then, or a series, where every input is set
 * between fixed steps. Actions are drawn by weight from the two tables, and their numbers and data
 * are settled at once. The text holds all of that, so replaying it needs no seed and survives
 * changes to the forgers.
 */
#include "tests/fuzz/script.h"

#include "qvrtc/engine_styles.h"
#include "tests/fuzz/actions.h"

#include <algorithm>
#include <numeric>
#include <sstream>
#include <stdexcept>

namespace qvrtc::test {
namespace {

constexpr int kStepsInASession = 500;
constexpr int kStepsOnTheScreen = 120;
constexpr int kInputsInASeries = 60;
constexpr int kInputsToAReload = 5;

// The reference points into one of the action tables, and steps keep its address.
const Action& ActionNamed(std::string_view name) {
    for (const std::span<const Action> actions : {EditingActions(), InputActions()})
        if (const auto found = std::ranges::find(actions, name, &Action::Name); found != actions.end())
            return *found;
    throw std::invalid_argument("no action is called " + std::string(name));
}

Step InventStep(Dice& dice, const Action& action) {
    // A range that ends at 0 means the number is not used and costs no draw.
    const auto number = [&](Range range) { return range.High ? dice.Mostly(range.Low, range.High) : 0; };
    return {&action, number(action.First), number(action.Second), action.Data ? action.Data(dice) : ""};
}

// Draws actions by their weights. Each script leaves some out, so that the others meet more often.
class Repertoire {
public:
    Repertoire(Dice& dice, std::span<const Action> actions) : dice_(dice), actions_(actions) {
        const int leftOut = dice.From({0, 4, 2});
        for (const Action& action : actions) sums_.push_back(dice.OneIn(leftOut) ? 0 : action.Weight);
        // Turns weights into running sums: 5, 0 and 20 become 5, 5 and 25.
        std::partial_sum(sums_.begin(), sums_.end(), sums_.begin());
    }

    Step Draw() const {
        // Takes the first sum above the draw. With sums 5, 5 and 25, a draw of 4 gives the first
        // action and 5 the third; one left out repeats the sum before it and is passed over.
        const auto drawn = std::ranges::upper_bound(sums_, dice_.Below(sums_.back()));
        // With every action left out no sum lies above the draw, and the remainder turns the end
        // into the first action.
        return InventStep(dice_, actions_[(drawn - sums_.begin()) % actions_.size()]);
    }

private:
    Dice& dice_;
    std::span<const Action> actions_;
    std::vector<int> sums_;
};

std::vector<Step> InventSession(Dice& dice) {
    const Repertoire editing(dice, EditingActions()), inputs(dice, InputActions());
    // Holds for the whole session, the editing steps and the closing reload included.
    dice.Oddness = dice.From({0, 0, 100, 12});
    std::vector<Step> steps;
    // The first step is an input, so that editing starts with something in the document.
    while (std::ssize(steps) < kStepsInASession)
        steps.push_back(steps.empty() || dice.OneIn(40) ? inputs.Draw() : editing.Draw());
    steps.push_back(InventStep(dice, ActionNamed("Reload")));
    return steps;
}

// Only the input itself is drawn with odd dice. The steps around it are drawn with oddness 0, so
// what goes wrong there points to the input before.
std::vector<Step> InventSeries(Dice& dice) {
    const Repertoire editing(dice, EditingActions()), inputs(dice, InputActions());
    std::vector<Step> steps;
    for (int input = 1; input <= kInputsInASeries; ++input) {
        dice.Oddness = 0;
        for (const char* name : {"Settle", "Select"}) steps.push_back(InventStep(dice, ActionNamed(name)));
        dice.Oddness = dice.From({8, 30, 100, 300});
        steps.push_back(inputs.Draw());
        dice.Oddness = 0;
        for (const char* name : {"Paint", "SBM_PAGINATE"})
            steps.push_back(InventStep(dice, ActionNamed(name)));
        if (dice.OneIn(2)) steps.push_back(editing.Draw());
        if (input % kInputsToAReload == 0) steps.push_back(InventStep(dice, ActionNamed("Reload")));
    }
    return steps;
}

// Line breaks become escapes such as \x0a, which keeps a step on one line. A quote inside the data
// is left as it is, and Unquoted allows for that.
std::string Quoted(std::string_view bytes) {
    std::string text = " \"";
    for (const unsigned char byte : bytes) {
        if (byte == '\\')
            text += "\\\\";
        else if (byte >= ' ' && byte <= '~')
            text += byte;
        else
            text += {'\\', 'x', "0123456789abcdef"[byte >> 4], "0123456789abcdef"[byte & 15]};
    }
    return text + '"';
}

std::string Unquoted(const std::string& line) {
    std::string bytes;
    // The last quote on the line closes the data, so any in between belong to it. Without quotes,
    // or with a single one, the loop does not run.
    const std::size_t open = line.find('"'), close = line.rfind('"');
    for (std::size_t at = open + 1; open != line.npos && at < close; ++at) {
        // The second test steps past the backslash before it looks. A doubled backslash thus adds
        // one, while \xe9 goes on to read two digits as a byte.
        if (line[at] != '\\' || line[++at] != 'x') {
            bytes += line[at];
        } else {
            bytes += static_cast<char>(std::stoi(line.substr(at + 1, 2), nullptr, 16));
            at += 2;
        }
    }
    return bytes;
}

} // namespace

// Every choice comes from one row of draws, so a new draw anywhere changes the scripts that all
// seeds give.
Script InventScript(std::uint32_t seed) {
    Dice dice(seed);
    Script script;
    if (dice.OneIn(6)) script.Style |= SBS_HEADFOOT;
    if (dice.OneIn(2)) script.Style |= WS_VSCROLL | WS_HSCROLL;
    for (const DWORD style : {SBS_UNDO, SBS_NOTIFYINPUT})
        if (!dice.OneIn(8)) script.Style |= style;
    // Three scripts in five are sessions.
    script.IsSession = dice.Below(5) < 3;
    script.Steps = script.IsSession ? InventSession(dice) : InventSeries(dice);
    // The screen takes most of the time. So most scripts do without, and paint only when a step says so.
    if (dice.OneIn(12))
        script.Steps.resize(kStepsOnTheScreen);
    else
        script.Steps.insert(script.Steps.begin(), {&ActionNamed("Hide")});
    return script;
}

std::string WriteScript(const Script& script) {
    std::string text = "Window " + std::to_string(script.Style) + '\n';
    for (const Step& step : script.Steps) {
        text.append(step.What->Name) += ' ' + std::to_string(step.First) + ' ' + std::to_string(step.Second);
        if (!step.Data.empty()) text += Quoted(step.Data);
        text += '\n';
    }
    return text;
}

// The line with the window style may stand anywhere, and the last one counts. Empty lines and
// those starting with # are skipped, but an unknown action throws, so a misspelled step is not
// silently lost.
Script ReadScript(const std::string& text) {
    Script script;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::string name;
        Step step{.Data = line.starts_with('#') ? "" : Unquoted(line)};
        std::istringstream(line) >> name >> step.First >> step.Second;
        if (name == "Window") {
            script.Style = step.First;
        } else if (!name.empty() && !line.starts_with('#')) {
            step.What = &ActionNamed(name);
            script.Steps.push_back(step);
        }
    }
    return script;
}

} // namespace qvrtc::test
