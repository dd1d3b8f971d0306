#include "core/AnswerParser.h"

namespace {

// Passes every event on to the document that builds the values, and stops the parse (the
// reader then reports a termination) at the first object or array past the depth limit.
template <typename Builder>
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
        return m_builder.String(text, length, copy);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) {
        return m_builder.Key(text, length, copy);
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
template <unsigned Flags, typename Stream>
struct LimitedParse {
    template <typename Builder>
    bool operator()(Builder& builder) {
        DepthLimiter<Builder> limiter(builder);
        parsed = !reader().Parse<rapidjson::kParseIterativeFlag | Flags>(stream, limiter).IsError();
        return parsed;
    }

    Stream stream;
    bool parsed = false;
};

template <unsigned Flags, typename Stream>
bool populate(rapidjson::Document& document, Stream stream) {
    LimitedParse<Flags, Stream> parse{stream};
    document.Populate(parse);
    return parse.parsed;
}

}  // namespace

bool AnswerParser::parse(rapidjson::Document& document, std::string_view text) {
    return populate<0>(document, rapidjson::MemoryStream(text.data(), text.size()));
}

bool AnswerParser::parseInPlace(rapidjson::Document& document, char* text) {
    return populate<rapidjson::kParseInsituFlag>(document, rapidjson::InsituStringStream(text));
}
