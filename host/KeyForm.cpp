/*
 * Turns tap and expect lines that name keys of the language texts into tap-key and expect-key
 * lines. KeyForm::rewrite cuts the script into lines and gives each to a LineForm, which separates
 * keyword, text and tap index and asks textOf first about the whole text, then about its single
 * words. A line without a usable key is copied unchanged, and remarks for the script's writer
 * collect in notes.
 */
#include "host/KeyForm.h"

#include <cctype>
#include <optional>

namespace {

// The carriage return counts as a blank, so with Windows line ends it stays out of the text and is
// copied back with the line's tail.
constexpr std::string_view kBlanks = " \t\r\v\f";

bool isKeyCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '?';
}

// A word within a longer text is taken for a key only when it looks like one ("item_hold",
// "item_buy_?", "SkillPoint"): keys such as "upkeep" or "class" are also plain words of the
// names and messages that the server sends.
bool looksLikeKey(const std::string& word) {
    if (word.find_first_of("_?") != std::string::npos) return true;
    // Looks for a small letter followed by a capital: "SkillPoint" passes at "lP", while "Upkeep"
    // and "OK" do not.
    for (size_t i = 1; i < word.size(); ++i) {
        if (std::islower(static_cast<unsigned char>(word[i - 1])) &&
            std::isupper(static_cast<unsigned char>(word[i])))
            return true;
    }
    return false;
}

bool hasPlaceholder(const std::string& text) {
    for (const char* placeholder : {"%d", "%lld", "%s", "%.1f"}) {
        if (text.find(placeholder) != std::string::npos) return true;
    }
    return false;
}

// Rewrites one line; nothing when it stays as written.
class LineForm {
public:
    // Keeps a view and references, so the script, textOf and notes must outlive the object;
    // KeyForm::rewrite uses it as a temporary for one line.
    LineForm(std::string_view line, int number, const KeyForm::TextOf& textOf,
             std::vector<std::string>& notes)
        : m_line(line), m_number(number), m_textOf(textOf), m_notes(notes) {}

    std::optional<std::string> rewrite() {
        const size_t first = m_line.find_first_not_of(kBlanks);
        if (first == std::string_view::npos || m_line[first] == '#') return std::nullopt;
        // A keyword that ends the line gives npos, which the minimum turns into the line's length;
        // the search for a text then finds none and the line stays as written.
        const size_t keywordEnd = std::min(m_line.find_first_of(kBlanks, first), m_line.size());
        const std::string_view keyword = m_line.substr(first, keywordEnd - first);
        // Compares the whole keyword, so lines already in the form tap-key or expect-key are left
        // alone.
        if (keyword != "tap" && keyword != "expect") return std::nullopt;
        const size_t textStart = m_line.find_first_not_of(kBlanks, keywordEnd);
        if (textStart == std::string_view::npos) return std::nullopt;
        const size_t textEnd = m_line.find_last_not_of(kBlanks) + 1;
        std::string_view text = m_line.substr(textStart, textEnd - textStart);
        std::string_view index;  // a tap's " #N", kept as written
        if (keyword == "tap") splitIndex(text, index);
        // Braces would read as keys in the key form.
        if (text.find_first_of("{}") != std::string_view::npos) return std::nullopt;
        const std::optional<std::string> keyed = keyedText(text);
        if (!keyed) return std::nullopt;
        // Indentation and trailing blanks are kept. If item_hold is a key with a text of its own,
        // "  tap item_hold #2" becomes "  tap-key item_hold #2".
        return std::string(m_line.substr(0, first)) + std::string(keyword) + "-key " + *keyed +
               std::string(index) + std::string(m_line.substr(textEnd));
    }

private:
    // Splits "Buy #2" into "Buy" and " #2"; "Buy #" and "Buy #a" stay whole, since only digits
    // make an index.
    static void splitIndex(std::string_view& text, std::string_view& index) {
        const size_t mark = text.rfind(" #");
        if (mark == std::string_view::npos || mark + 2 == text.size()) return;
        for (size_t i = mark + 2; i < text.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(text[i]))) return;
        }
        index = text.substr(mark);
        text = text.substr(0, mark);
        while (!text.empty() && kBlanks.find(text.back()) != std::string_view::npos)
            text.remove_suffix(1);
    }

    // Whether word is a key whose text differs from it; notes a text with placeholders.
    bool isShownOtherwise(const std::string& word) {
        const std::string text = m_textOf(word);
        // An empty answer from textOf is taken to mean that the word is no key.
        if (text.empty() || text == word) return false;
        if (hasPlaceholder(text)) {
            m_notes.push_back("line " + std::to_string(m_number) + ": the text of " + word +
                              " is filled by the screen (\"" + text + "\"): give its values as {" +
                              word + "|VALUE}");
        }
        return true;
    }

    // A whole text that is a key is returned bare, without the looksLikeKey test, as no other
    // words surround it. Otherwise each accepted word is put in braces, so "Use item_hold now"
    // becomes "Use {item_hold} now".
    std::optional<std::string> keyedText(std::string_view text) {
        const std::string whole(text);
        if (isShownOtherwise(whole)) return whole;
        std::string keyed;
        bool anyKey = false;
        size_t at = 0;
        while (at < text.size()) {
            if (!isKeyCharacter(text[at])) {
                keyed += text[at++];
                continue;
            }
            size_t end = at;
            while (end < text.size() && isKeyCharacter(text[end])) ++end;
            const std::string word(text.substr(at, end - at));
            if (looksLikeKey(word) && isShownOtherwise(word)) {
                keyed += "{" + word + "}";
                anyKey = true;
            } else {
                keyed += word;
            }
            at = end;
        }
        if (!anyKey) return std::nullopt;
        return keyed;
    }

    std::string_view m_line;
    int m_number;
    const KeyForm::TextOf& m_textOf;
    std::vector<std::string>& m_notes;
};

}  // namespace

std::string KeyForm::rewrite(std::string_view script, const TextOf& textOf,
                             std::vector<std::string>& notes) {
    std::string out;
    out.reserve(script.size() + script.size() / 8);
    int number = 0;
    size_t at = 0;
    while (at < script.size()) {
        const size_t newline = script.find('\n', at);
        const size_t end = newline == std::string_view::npos ? script.size() : newline;
        const std::string_view line = script.substr(at, end - at);
        // Blank and comment lines count too, so the numbers in notes, starting at 1, match the
        // script.
        ++number;
        const std::optional<std::string> rewritten =
            LineForm(line, number, textOf, notes).rewrite();
        out += rewritten ? *rewritten : std::string(line);
        // Adds a newline only where the script had one, so a last line without it stays that way.
        if (newline != std::string_view::npos) out += '\n';
        at = end + 1;
    }
    return out;
}
