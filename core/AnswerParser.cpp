#include "core/AnswerParser.h"

#include <vector>

namespace {

// Passes every event on to the document that builds the values, and stops the parse (the
// reader then reports a termination) at the first object or array past the depth limit. With
// KeepStrings, every string and name is copied into the document's pool, also those an in-place
// parse decoded where they stand, so that the document does not point into the text.
template <typename Builder, bool KeepStrings>
class DepthLimiter {
public:
    explicit DepthLimiter(Builder& builder) : m_builder(builder) {}

    bool Null() { return m_builder.Null(); }
    bool Bool(bool value) { return m_builder.Bool(value); }
    bool Int(int value) { return m_builder.Int(value); }
    bool Uint(unsigned value) { return m_builder.Uint(value); }
    bool Int64(int64_t value) { return m_builder.Int64(value); }
    bool Uint64(uint64_t value) { return m_builder.Uint64(value); }
    bool Double(double value) { return m_builder.Double(value); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy) {
        return m_builder.RawNumber(text, length, copy);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy) {
        return m_builder.String(text, length, KeepStrings || copy);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) {
        return m_builder.Key(text, length, KeepStrings || copy);
    }
    bool StartObject() { return enter() && m_builder.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        --m_depth;
        return m_builder.EndObject(members);
    }
    bool StartArray() { return enter() && m_builder.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --m_depth;
        return m_builder.EndArray(elements);
    }

private:
    bool enter() { return ++m_depth <= AnswerParser::kMaxDepth; }

    Builder& m_builder;
    unsigned m_depth = 0;
};

// One reader a thread, kept: its stack keeps its room between parses, so a list whose rows each
// parse a small text makes no stack for each. A parse never starts another.
rapidjson::Reader& reader() {
    thread_local rapidjson::Reader kept;
    return kept;
}

// Document::Populate hands the document's own value builder to this generator and takes the
// root value only when the generator reports success.
template <unsigned Flags, bool KeepStrings, typename Stream>
struct LimitedParse {
    template <typename Builder>
    bool operator()(Builder& builder) {
        DepthLimiter<Builder, KeepStrings> limiter(builder);
        parsed = !reader().Parse<rapidjson::kParseIterativeFlag | Flags>(stream, limiter).IsError();
        return parsed;
    }

    Stream stream;
    bool parsed = false;
};

template <unsigned Flags, bool KeepStrings, typename Stream>
bool populate(rapidjson::Document& document, Stream stream) {
    LimitedParse<Flags, KeepStrings, Stream> parse{stream};
    document.Populate(parse);
    return parse.parsed;
}

// The copy of the text a parse writes over, one a thread, kept between parses up to this size:
// an answer of the usual size costs a copy but no allocation.
constexpr size_t kKeptCopyBytes = 1 << 20;

std::vector<char>& textCopy() {
    thread_local std::vector<char> kept;
    return kept;
}

}  // namespace

bool AnswerParser::parse(rapidjson::Document& document, std::string_view text) {
    // Parsed in place from a copy, which reads each character once, where a parse from the text
    // itself pushes it onto the reader's stack before the document copies it into its pool.
    std::vector<char>& copy = textCopy();
    copy.reserve(text.size() + 1);
    copy.assign(text.begin(), text.end());
    copy.push_back('\0');
    const bool parsed = populate<rapidjson::kParseInsituFlag, true>(
        document, rapidjson::InsituStringStream(copy.data()));
    if (copy.capacity() > kKeptCopyBytes) std::vector<char>().swap(copy);
    return parsed;
}

bool AnswerParser::parseInPlace(rapidjson::Document& document, char* text) {
    return populate<rapidjson::kParseInsituFlag, false>(document,
                                                        rapidjson::InsituStringStream(text));
}
