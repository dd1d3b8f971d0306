#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Rewrites a script whose taps and expectations name keys as texts (as the screens show them
// without a language file) into the key form, which holds with a language file and without:
//
//   tap nation_03          ->  tap-key nation_03
//   tap guild_ranking #2   ->  tap-key guild_ranking #2
//   expect item_hold: 4    ->  expect-key {item_hold}: 4
//   tap OK                 ->  tap OK (its text is the key itself: it holds as it is)
//
// A text is rewritten when it is a key, or holds words that are keys (runs of letters, digits,
// "_" and "?" that hold a "_" or a "?" or a capital after a small letter), whose text differs
// from the key. Every other line stays as written, comments and
// blanks included. A key whose text holds placeholders is filled by the screen; the rewrite
// cannot know the values, so it names such lines in `notes`, to be given as {KEY|VALUE}.
class KeyForm {
public:
    // The text of a key in the language file, or an empty text when the file lacks it.
    using TextOf = std::function<std::string(const std::string& key)>;

    static std::string rewrite(std::string_view script, const TextOf& textOf,
                               std::vector<std::string>& notes);
};
