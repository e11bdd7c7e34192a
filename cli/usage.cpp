// SPDX-License-Identifier: MIT
#include "cli/usage.h"

#include "cli/options.h"

#include <string_view>

namespace cli {

namespace {

// Builds the user-facing texts about the command line: the full help, the short usage message, and
// the synopsis and options parts of a roff manual page. Except for the short message, which is
// made from constants alone, they walk optionTable() in its order, so a new row appears in them
// without a change here. A row's role and usage bits choose its synopsis lines, and its value text
// chooses how it is typeset. Each function returns a fresh string and keeps no state, so they can
// be called in any order.
constexpr std::string_view kProgram = "nity-calc";
constexpr std::size_t kHelpColumn = 22;   // where an option's text starts in --help
constexpr std::size_t kSynopsisWidth = 80;

// shortUsage() tells this case in words as well (8 mm, 100 kN, 2 rivets per row), so the two have
// to change together.
constexpr std::string_view kExample = "nity-calc --plate St3S --rivet St3N --force 100 --thickness 8 --per-row 2";

constexpr std::string_view kAbout = "Sizes a riveted joint exactly as the window's \"OBLICZ\" does.\n";

// A raw literal: \\, \r and \xNN below reach the reader as typed, and its opening line break
// leaves an empty line after the options. The limits are typed by hand, 65536 bytes as in
// LineReader::kMaxLine and 64 as in kEchoedBytes, and must follow those constants.
constexpr std::string_view kHelpTail = R"(
Output (tsv): one line per event, CONTROL<TAB>CAPTION<TAB>TEXT, in the order the
calculation writes them; the row-count warning as "message<TAB><TAB>TEXT" at its
place; a failure ends with "error<TAB><TAB>TEXT" as the error box shows it.
Output (json): one object per case on one line, with "input" (the case as a
data file holds it: that object alone can be saved as FILE.nity), then kr, kn, d, n, t, e, e1, a, b, bmin,
each {"text": as shown, "value": the number} or null when not reached (n: the
shown rivet count, with the real count before rounding as "unrounded"),
"warning" (true/false) and "error" (the error box text or null). Bytes that are
not UTF-8 are written as U+FFFD.
With --check (tsv), after the results: "adopted<TAB>KEY<TAB>VALUE" for each
value adopted (KEY as in a data file), "check<TAB>NAME<TAB>VALUE<TAB>ALLOWABLE<TAB>
UTILISATION<TAB>VERDICT" for each check (NAME shear, bearing, plate-net,
plate-gross, cover-net, side-edge, pitch, row-spacing, edge, cover-edge;
utilisation in per cent, empty for a range), "governing<TAB>NAME<TAB>UTILISATION",
"summary<TAB><TAB>TEXT", "length<TAB><TAB>TEXT" and "remark<TAB><TAB>TEXT";
subscripts written after "_" (d_o). In json the object gains "adopted", the
"checks" array, "governing", "made", "holds", "summary", "length", "remarks"
and "assumptions". A typed value that is not one: "error<TAB>KEY<TAB>TEXT"
("check_error" in json) and status 1.
Exit status: 0 done (warning or not), 1 the calculation failed or the output
could not be written or the input (or the data file) read, 2 usage error,
3 the report could not be written, 4 the data file could not be written.

--batch reads one case per line from standard input: force, thickness, per-row,
plate GRADE, rivet GRADE, kind, and optionally kr and kn TEXT (an empty field
means the list's stress), separated by TABs; lines end in LF or CR LF. Each case
starts afresh; in tsv its lines are followed by one empty line, in json it is
one line (JSON Lines). A malformed line (also one with a CR inside, or one
longer than 65536 bytes) gives "invalid<TAB><TAB>REASON" ({"invalid": REASON} in
json); a text of the line echoed in it ends after 64 bytes in "…". An "error"
text is the box's: control characters as their pictures (NUL as ␀, ESC as ␛),
a CR as a line break, a typed text of more than 256 characters by its start and
its length. In tsv "invalid" and "error" lines write a backslash as \\, CR as
\r, LF as \n, TAB as \t and other control bytes (NUL, ESC, DEL...) as \xNN.
Exit status 0 once all input is read.
)";

// The synopsis lines: one per usage, headed by its mode's option, then the line
// of the options shown in none (--help | --version).
constexpr unsigned kUsages[] = {kSingle, kBatch, kGrades};

// The mode row heading a synopsis line, or null when the usage has none and the line starts with
// the program name alone. The usages are compared whole, not by bit: a mode row carrying two bits
// would match no line, and one carrying 0 belongs to the closing line of modes.
const OptionRow* modeOf(unsigned usage)
{
    for (const OptionRow& row : optionTable())
        if (row.role == Role::Mode && row.usages == usage) return &row;
    return nullptr;
}

// A row may carry several bits: kSingle | kBatch is 3, which meets 1 and 2 but not 4, so it is
// shown in the first two synopsis lines. Mode rows are left out because they head a line or stand
// in the last one.
bool shownIn(const OptionRow& row, unsigned usage) { return row.role != Role::Mode && (row.usages & usage) != 0; }

// "--force" -> "\-\-force": a roff minus sign, as man pages write options.
std::string roff(std::string_view text)
{
    std::string result;
    for (const char c : text) {
        // Only the minus is escaped; a backslash in the text would reach roff as the start of an
        // escape.
        if (c == '-') result += '\\';
        result += c;
    }
    return result;
}

// "lap|cover" -> "lap | cover" for .BR: the choices bold, the bars roman.
std::string roffChoices(std::string_view value)
{
    std::string result;
    // The blanks make each bar an argument of its own. With n choices there are 2n - 1 arguments,
    // so the "]" the synopsis adds falls on a roman turn.
    for (const char c : value) result += c == '|' ? std::string(" | ") : std::string(1, c);
    return result;
}

// Values with a bar are words to type as they stand and are set bold; others are placeholders, set
// in italics.
bool isChoice(std::string_view value) { return value.find('|') != std::string_view::npos; }

}  // namespace

std::string helpText()
{
    std::string text = "Usage:\n";
    // 2 + 9 + 1 = 12 blanks, so wrapped options line up under the first word after the program
    // name.
    const std::string indent(2 + kProgram.size() + 1, ' ');
    for (const unsigned usage : kUsages) {
        std::string line = "  " + std::string(kProgram);
        if (const OptionRow* mode = modeOf(usage)) line.append(" ").append(mode->name);
        for (const OptionRow& row : optionTable()) {
            if (!shownIn(row, usage)) continue;
            std::string word = "[" + std::string(row.name) + (row.value.empty() ? "" : " ") + std::string(row.value) + "]";
            // The 1 is the blank before the word: a line of 65 takes "[--force TEXT]" (14) and
            // ends at exactly 80, one of 66 wraps. An option is never split from its value.
            if (line.size() + 1 + word.size() > kSynopsisWidth) {
                text += line + "\n";
                line = indent + word;
            } else {
                line += " " + word;
            }
        }
        text += line + "\n";
    }
    text += "  " + std::string(kProgram);
    bool first = true;
    for (const OptionRow& row : optionTable()) {
        if (row.role != Role::Mode || row.usages != 0) continue;
        text.append(first ? " " : " | ").append(row.name);
        first = false;
    }
    text += "\n\n";
    text += kAbout;
    for (const OptionRow& row : optionTable()) {
        std::string label = "  " + std::string(row.name);
        if (!row.alias.empty()) label.append(", ").append(row.alias);
        if (!row.value.empty()) label.append(" ").append(row.value);
        // A label of up to 20 characters is padded to column 22, leaving at least two blanks; a
        // longer one gets three blanks and pushes its first help line right. "  --force TEXT" is
        // 14 long and gets 8.
        label.resize(label.size() + 2 <= kHelpColumn ? kHelpColumn : label.size() + 3, ' ');
        text += label;
        for (std::size_t start = 0;;) {
            const std::size_t end = row.help.find('\n', start);
            // On the last line `end` is npos and substr cuts the huge count to what is left. Help
            // text should not end in a line break, or a line of blanks follows it.
            text.append(row.help.substr(start, end - start)).append("\n");
            if (end == std::string_view::npos) break;
            text.append(kHelpColumn, ' ');
            start = end + 1;
        }
    }
    text += kHelpTail;
    return text;
}

std::string shortUsage()
{
    return "Usage: " + std::string(kProgram) + " [OPTION]...  (" + std::string(kProgram) +
           " --help for every option)\n" + std::string(kAbout) + "For example, St3S plates 8 mm thick, St3N rivets, 100 kN, 2 rivets per row:\n  " +
           std::string(kExample) + "\n";
}

std::string manualSynopsis()
{
    std::string text;
    for (const unsigned usage : kUsages) {
        text += ".B " + roff(kProgram);
        if (const OptionRow* mode = modeOf(usage)) text += " " + roff(mode->name);
        text += "\n";
        for (const OptionRow& row : optionTable()) {
            if (!shownIn(row, usage)) continue;
            // The line break between name and value becomes a blank when roff fills the text,
            // giving "[--force TEXT]". The value goes unquoted, so a blank inside it would split
            // it into arguments and shift the fonts.
            if (row.value.empty())
                text += ".RB [ " + roff(row.name) + " ]\n";
            else if (isChoice(row.value))
                text += ".RB [ " + roff(row.name) + "\n.BR " + roffChoices(row.value) + " ]\n";
            else
                text += ".RB [ " + roff(row.name) + "\n.IR " + std::string(row.value) + " ]\n";
        }
        // Without the break roff would run the usages together into one paragraph.
        text += ".br\n";
    }
    text += ".B " + roff(kProgram) + "\n.BR";
    bool first = true;
    for (const OptionRow& row : optionTable()) {
        if (row.role != Role::Mode || row.usages != 0) continue;
        // The quotes keep the blanks around the bar, which is the roman argument between two bold
        // names.
        text += (first ? " " : " \" | \" ") + roff(row.name);
        first = false;
    }
    return text + "\n";
}

std::string manualOptions()
{
    std::string text;
    bool shared = false;  // the previous row's paragraph is this one's
    for (const OptionRow& row : optionTable()) {
        // .TQ adds a further tag to the paragraph .TP opened, so rows with an empty manual text
        // stack above the next row's text. The last row of the table therefore needs a text of its
        // own.
        text += shared ? ".TQ\n" : ".TP\n";
        if (row.value.empty() && row.alias.empty())
            text += ".B " + roff(row.name) + "\n";
        else if (row.value.empty())
            text += ".BR " + roff(row.name) + " \", \" " + roff(row.alias) + "\n";
        else if (isChoice(row.value))
            text += ".BR " + roff(row.name) + " \" \" " + roffChoices(row.value) + "\n";
        else
            text += ".BI " + roff(row.name) + " \" " + std::string(row.value) + "\"\n";
        shared = row.manual.empty();
        if (!shared) text.append(row.manual).append("\n");
    }
    return text;
}

}  // namespace cli
