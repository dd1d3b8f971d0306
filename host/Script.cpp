/*
 * Parses script text into ScriptSteps, all of it before anything is played. Script::parse cuts the
 * text into lines, skips blanks and comments, and hands each other line to a LineReader as a
 * keyword and the rest; the reader fills the step it was given or leaves a reason in the error
 * string. The first bad line ends the parse with no script at all. Errors gain their context on
 * the way out: the reader gives the reason, parse() the line number, fromFile() the path.
 */
#include "host/Script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "host/KeyText.h"

namespace {

// Holds "\r", so lines ending in "\r\n" lose it when trimmed. "\n" is absent because parse() has
// already split the text there.
constexpr std::string_view kBlanks = " \t\r\v\f";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

std::optional<double> parseNumber(std::string_view text) {
    double value = 0.0;
    // from_chars ignores the locale, so "." is the decimal point on any machine. It stops at the
    // first character it can't use, hence the test of end: "1.5s" is refused, not read as 1.5. It
    // also accepts "inf" and "nan", which isfinite turns away.
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The words of text split at blanks.
std::vector<std::string_view> wordsOf(std::string_view text) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while ((at = text.find_first_not_of(kBlanks, at)) != std::string_view::npos) {
        // The last word has no blank after it; min turns the npos into the end of the text.
        const size_t end = std::min(text.find_first_of(kBlanks, at), text.size());
        words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

// Reads the step of one line that is neither blank nor a comment; false with error (without the
// line number) when the line is no step.
class LineReader {
public:
    // step and error are kept by reference, so both must outlive the reader. A step may be partly
    // filled when read() fails; parse() then drops it.
    LineReader(std::string_view keyword, std::string_view rest, ScriptStep& step,
               std::string& error)
        : m_keyword(keyword), m_rest(rest), m_step(step), m_error(error) {}

    bool read() {
        if (m_keyword == "wait") return readWait();
        if (m_keyword == "tap") return readTap();
        // The order matters: readTap() first takes a closing " #2" off the text, so readKeys()
        // checks just the key text.
        if (m_keyword == "tap-key") return readTap() && readKeys();
        if (m_keyword == "tap-at") return readPoint();
        if (m_keyword == "drag") return readDrag();
        if (m_keyword == "expect") return readText(ScriptStep::Kind::Expect);
        if (m_keyword == "expect-key") return readText(ScriptStep::Kind::Expect) && readKeys();
        if (m_keyword == "type") return readType();
        if (m_keyword == "return") return readBare(ScriptStep::Kind::Return);
        if (m_keyword == "dump") return readBare(ScriptStep::Kind::Dump);
        return fail(
            "unknown step \"" + std::string(m_keyword) +
            "\"; steps are wait, tap, tap-key, tap-at, drag, type, return, dump, expect and "
            "expect-key");
    }

private:
    bool fail(std::string message) {
        m_error = std::move(message);
        return false;
    }

    bool readWait() {
        const auto words = wordsOf(m_rest);
        if (words.size() != 1) return fail("wait takes one number of seconds");
        const auto seconds = parseNumber(words[0]);
        // The null test comes first, since the comparisons read the number. Both limits are
        // allowed: 0 and 86400 pass.
        if (!seconds || *seconds < 0.0 || *seconds > Script::kLongestWait) {
            return fail("wait takes seconds from 0 to 86400, not \"" + std::string(words[0]) +
                        "\"");
        }
        m_step.kind = ScriptStep::Kind::Wait;
        m_step.seconds = *seconds;
        return true;
    }

    bool readText(ScriptStep::Kind kind) {
        const std::string_view text = trimmed(m_rest);
        if (text.empty()) return fail(std::string(m_keyword) + " needs a text");
        m_step.kind = kind;
        m_step.text = std::string(text);
        return true;
    }

    // "TEXT" types what stands between the quotes as it stands, blanks at its ends included;
    // without quotes the text is trimmed as every step's is.
    bool readType() {
        const std::string_view text = trimmed(m_rest);
        // A lone quote is both front and back, so the size test keeps it from counting as a quoted
        // text; it is typed as it stands.
        if (text.size() < 2 || text.front() != '"' || text.back() != '"') {
            return readText(ScriptStep::Kind::Type);
        }
        const std::string_view quoted = text.substr(1, text.size() - 2);
        if (quoted.empty()) return fail("type needs a text");
        m_step.kind = ScriptStep::Kind::Type;
        m_step.text = std::string(quoted);
        return true;
    }

    // A tap's text may end in " #N" (N from 1): the Nth visible node showing the text.
    bool readTap() {
        if (!readText(ScriptStep::Kind::Tap)) return false;
        // The last " #" is taken, so in "Room #5 #2" the text is "Room #5" and the index 2. The
        // text is already trimmed, so the mark can't be at 0 and some text always remains before
        // it. Without a mark, index keeps its 0, the topmost node.
        const size_t mark = m_step.text.rfind(" #");
        if (mark == std::string::npos) return true;
        const std::string_view number = std::string_view(m_step.text).substr(mark + 2);
        int index = 0;
        const auto [end, failure] =
            std::from_chars(number.data(), number.data() + number.size(), index);
        // A number too large for an int also fails here and stays part of the text, as do "Buy #"
        // and "Buy # 2".
        if (number.empty() || failure != std::errc() || end != number.data() + number.size())
            return true;  // "#" and something else: part of the text
        // Reached by "#0" and by negative numbers such as "#-1", which parse as whole numbers and
        // so are refused, not kept as text.
        if (index < 1) return fail("tap TEXT #N counts the nodes from 1");
        m_step.index = index;
        // number is a view into m_step.text and ends with this assignment; the index had to be
        // read before it.
        m_step.text = std::string(trimmed(std::string_view(m_step.text).substr(0, mark)));
        return true;
    }

    // The text read names keys: it must hold a well-formed key text.
    bool readKeys() {
        std::string why;
        if (!KeyText::check(m_step.text, why)) return fail(std::string(m_keyword) + ": " + why);
        m_step.keyed = true;
        return true;
    }

    // `count` numbers in canvas units, or nothing.
    std::optional<std::vector<float>> readNumbers(size_t count) const {
        const auto words = wordsOf(m_rest);
        // Too many words fail just as too few do, so a stray word after the coordinates is
        // reported, not ignored.
        if (words.size() != count) return std::nullopt;
        std::vector<float> numbers;
        for (const auto word : words) {
            const auto number = parseNumber(word);
            if (!number) return std::nullopt;
            numbers.push_back(static_cast<float>(*number));
        }
        return numbers;
    }

    bool readPoint() {
        const auto numbers = readNumbers(2);
        if (!numbers) return fail("tap-at takes two numbers, X and Y in canvas units");
        m_step.kind = ScriptStep::Kind::TapAt;
        m_step.x = (*numbers)[0];
        m_step.y = (*numbers)[1];
        return true;
    }

    bool readDrag() {
        const auto numbers = readNumbers(4);
        if (!numbers) return fail("drag takes four numbers, X1 Y1 X2 Y2 in canvas units");
        m_step.kind = ScriptStep::Kind::Drag;
        m_step.x = (*numbers)[0];
        m_step.y = (*numbers)[1];
        m_step.toX = (*numbers)[2];
        m_step.toY = (*numbers)[3];
        return true;
    }

    bool readBare(ScriptStep::Kind kind) {
        // Refuses a line such as "dump now", so that extra words are not silently dropped.
        if (!trimmed(m_rest).empty()) return fail(std::string(m_keyword) + " takes nothing more");
        m_step.kind = kind;
        return true;
    }

    std::string_view m_keyword;
    std::string_view m_rest;
    ScriptStep& m_step;
    std::string& m_error;
};

}  // namespace

std::optional<Script> Script::parse(std::string_view text, std::string& error) {
    // Left in place, the mark would stick to the first line's keyword, or hide a "#" that opens a
    // comment.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    Script script;
    int lineNumber = 0;
    size_t at = 0;
    // at equal to the size is one more, empty line: after a closing "\n", or for an empty text. It
    // is skipped like other blank lines. The loop ends because the last line sets at to size + 1.
    while (at <= text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = trimmed(text.substr(at, end - at));
        at = end + 1;
        // Counted before the skip below, so blank and comment lines count and the numbers match
        // those in an editor.
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        // The line is trimmed and not empty, so the keyword has at least one character. A keyword
        // alone leaves an empty rest, which the readers judge.
        const size_t keywordEnd = std::min(line.find_first_of(kBlanks), line.size());
        ScriptStep step;
        step.line = lineNumber;
        std::string why;
        LineReader reader(line.substr(0, keywordEnd), line.substr(keywordEnd), step, why);
        if (!reader.read()) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        }
        script.steps.push_back(std::move(step));
    }
    return script;
}

std::optional<Script> Script::fromFile(const std::string& path, std::string& error) {
    // Binary mode hands the bytes over unchanged on each platform; parse() deals with line ends
    // itself.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "the script cannot be read: " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    std::optional<Script> script = parse(text.str(), error);
    if (!script) error = path + ", " + error;
    return script;
}
