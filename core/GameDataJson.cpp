/*
 * Reads, merges and logs JSON values. Readers go through getSubDictionary_json, which answers a
 * missing member with a shared null, so lookups can be chained and the number getters end in -1
 * instead of failing. Merges run from mergeUserInfo through mergeDocument into mergeValue, which
 * recurses through mergeMember and replaceWithArray. What a merge stores is copied into the
 * allocator of the document passed along, so the source may be dropped afterwards.
 */
#include "core/GameData.h"
#include "core/JsonRecord.h"

#include "engine/Log.h"

#include <climits>
#include <cstdlib>
#include <string>

using rapidjson::Value;
using Allocator = rapidjson::Document::AllocatorType;

namespace {

// Created on first use and never destroyed, so a reference to it stays valid to the end.
const Value& sharedNull() {
    static const Value* const null = new Value();
    return *null;
}

// operator[] of the library hands out one static null value for every missing member; its
// address is fixed, so asking once for a member that cannot exist finds it.
const Value* libraryMissingMember() {
    static const Value* const address = [] {
        static const Value probe(rapidjson::kObjectType);
        return &probe["\x01 no such member"];
    }();
    return address;
}

// Compares addresses, not types: a null that really is stored in a document is not shared and may
// still be merged into.
bool isSharedNull(const Value& value) {
    return &value == &sharedNull() || &value == libraryMissingMember();
}

// atoi and atoll without their undefined behaviour on overflow: the value saturates instead.
int64_t leadingInteger(const char* text, int64_t min, int64_t max) {
    // Text without leading digits gives 0 and "12abc" gives 12. With the int32 range, "3000000000"
    // is cut to 2147483647.
    const long long parsed = std::strtoll(text, nullptr, 10);
    if (parsed < min) return min;
    if (parsed > max) return max;
    return parsed;
}

Value copyOfString(const Value& source, Allocator& allocator) {
    return Value(source.GetString(), source.GetStringLength(), allocator);
}

// A deep copy whose strings are always copied, so nothing refers to the source's storage (the
// library's own copy keeps references to constant strings).
void copyValue(Value& target, const Value& source, Allocator& allocator) {
    // Containers are built in a local value and moved into the target at the end, so the target
    // keeps its old content until the copy is complete.
    switch (source.GetType()) {
        case rapidjson::kObjectType: {
            Value object(rapidjson::kObjectType);
            for (const auto& member : source.GetObject()) {
                Value name = copyOfString(member.name, allocator);
                Value value;
                copyValue(value, member.value, allocator);
                object.AddMember(name, value, allocator);
            }
            target = object;
            break;
        }
        case rapidjson::kArrayType: {
            Value array(rapidjson::kArrayType);
            array.Reserve(source.Size(), allocator);
            for (const Value& element : source.GetArray()) {
                Value copy;
                copyValue(copy, element, allocator);
                array.PushBack(copy, allocator);
            }
            target = array;
            break;
        }
        case rapidjson::kStringType:
            target = copyOfString(source, allocator);
            break;
        default:
            // Null, booleans and numbers hold no storage; this keeps a number's exact kind.
            target.CopyFrom(source, allocator);
            break;
    }
}

// Declared early because merging is mutually recursive: the two functions below call it, and it
// calls them.
void mergeValue(Value& target, const Value& source, Allocator& allocator);

// An array replaces the target whole. Objects among its elements are merged into new empty
// objects, so their null and boolean members are dropped at every depth; other elements are
// copied with everything they hold.
void replaceWithArray(Value& target, const Value& source, Allocator& allocator) {
    Value array(rapidjson::kArrayType);
    array.Reserve(source.Size(), allocator);
    for (const Value& element : source.GetArray()) {
        Value copy;
        if (element.IsObject()) {
            copy.SetObject();
            mergeValue(copy, element, allocator);
        } else {
            copyValue(copy, element, allocator);
        }
        array.PushBack(copy, allocator);
    }
    target = array;
}

void mergeMember(Value& targetObject, const Value& name, const Value& source, bool created,
                 Allocator& allocator) {
    // Skipping leaves the stored member as it was: merging {"a":null,"b":3} into {"a":1} keeps a
    // at 1 and adds b.
    if (source.IsNull() || source.IsBool()) return;
    // The flag tells that the enclosing object has just replaced a value that was not an object. A
    // new key in an existing object is not logged.
    if (created) engine::Log::print("create key: %s", name.GetString());

    const auto found = targetObject.FindMember(name);
    if (found != targetObject.MemberEnd()) {
        mergeValue(found->value, source, allocator);
        return;
    }
    Value value;
    // Being an object already, the value does not count as created in mergeValue, so its own
    // members are not logged.
    if (source.IsObject()) value.SetObject();
    mergeValue(value, source, allocator);
    // The name belongs to the source document and needs a copy of its own; AddMember then moves
    // name and value into the target.
    Value memberName = copyOfString(name, allocator);
    targetObject.AddMember(memberName, value, allocator);
}

// Objects merge member by member and nothing is removed: {"x":1,"y":2} merged with {"y":5} gives
// {"x":1,"y":5}. Arrays, strings and numbers replace the target, whatever kind it had.
void mergeValue(Value& target, const Value& source, Allocator& allocator) {
    switch (source.GetType()) {
        case rapidjson::kObjectType: {
            const bool created = !target.IsObject();
            if (created) target.SetObject();
            for (const auto& member : source.GetObject()) {
                mergeMember(target, member.name, member.value, created, allocator);
            }
            break;
        }
        case rapidjson::kArrayType:
            replaceWithArray(target, source, allocator);
            break;
        case rapidjson::kStringType:
        case rapidjson::kNumberType:
            copyValue(target, source, allocator);
            break;
        default:
            // Null and booleans never reach a stored document through a merge.
            break;
    }
}

const char* kindName(const Value& value) {
    switch (value.GetType()) {
        case rapidjson::kNullType:
            return "null";
        case rapidjson::kFalseType:
        case rapidjson::kTrueType:
            return "bool";
        case rapidjson::kObjectType:
            return "object";
        case rapidjson::kArrayType:
            return "array";
        case rapidjson::kStringType:
            return "string";
        default:
            break;
    }
    // The order matters, since one number can satisfy several tests: 5 passes all four and is
    // named by the narrowest, while 3000000000 fails the first and becomes "uint".
    if (value.IsInt()) return "int";
    if (value.IsUint()) return "uint";
    if (value.IsInt64()) return "int64";
    if (value.IsUint64()) return "uint64";
    return "double";
}

// Objects and arrays give an empty text; dumpValue logs their contents on lines of their own.
std::string scalarText(const Value& value) {
    if (value.IsString()) return std::string(value.GetString(), value.GetStringLength());
    if (value.IsBool()) return value.GetBool() ? "true" : "false";
    if (value.IsNull()) return "null";
    if (value.IsInt64()) return std::to_string(value.GetInt64());
    if (value.IsUint64()) return std::to_string(value.GetUint64());
    if (value.IsDouble()) return std::to_string(value.GetDouble());
    return {};
}

// Logs the value before its children and extends the name into a path, such as list[0].id.
void dumpValue(const std::string& name, const Value& value) {
    engine::Log::print("var_dump out Type of member %s is %s value : %s", name.c_str(),
                       kindName(value), scalarText(value).c_str());
    if (value.IsObject()) {
        for (const auto& member : value.GetObject()) {
            dumpValue(name + "." + member.name.GetString(), member.value);
        }
    } else if (value.IsArray()) {
        for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
            dumpValue(name + "[" + std::to_string(i) + "]", value[i]);
        }
    }
}

}  // namespace

// Gives -1 for null, booleans, fractions and numbers outside int32, but text saturates: the number
// 3000000000 gives -1, the text "3000000000" gives 2147483647.
int32_t getInt(const Value& value) {
    if (value.IsInt()) return value.GetInt();
    if (value.IsString()) {
        return static_cast<int32_t>(leadingInteger(value.GetString(), INT32_MIN, INT32_MAX));
    }
    return -1;
}

int64_t leadingInt64(const std::string& text) {
    return leadingInteger(text.c_str(), INT64_MIN, INT64_MAX);
}

int64_t getInt64(const Value& value) {
    if (value.IsInt64()) return value.GetInt64();
    if (value.IsString()) return leadingInteger(value.GetString(), INT64_MIN, INT64_MAX);
    return -1;
}

const Value& jsonMember(const Value& object, std::string_view name) {
    return GameData::getSubDictionary_json(object, name);
}

// The result refers into the object, or to the shared null when the object is no object or lacks
// the name. Among duplicate names the first match wins.
const Value& GameData::getSubDictionary_json(const Value& object, std::string_view name) {
    if (!object.IsObject()) return sharedNull();
    for (const auto& member : object.GetObject()) {
        if (member.name.GetStringLength() == name.size() &&
            JsonRecord::sameName(
                std::string_view(member.name.GetString(), member.name.GetStringLength()), name)) {
            return member.value;
        }
    }
    return sharedNull();
}

// A number is not converted: anything but a string gives an empty text.
std::string GameData::getString_json(const Value& object, std::string_view name) {
    const Value& value = getSubDictionary_json(object, name);
    return value.IsString() ? std::string(value.GetString(), value.GetStringLength())
                            : std::string();
}

// Returns nullptr for a missing member, never the shared null, because the caller may write
// through the pointer. Adding members to the object can move its storage and invalidate the
// pointer.
Value* GameData::findMember_json(Value& object, std::string_view name) {
    if (!object.IsObject()) return nullptr;
    for (auto& member : object.GetObject()) {
        if (std::string_view(member.name.GetString(), member.name.GetStringLength()) == name)
            return &member.value;
    }
    return nullptr;
}

int32_t GameData::getInt_json(const Value& object, std::string_view name) {
    return getInt(getSubDictionary_json(object, name));
}

int64_t GameData::getInt64_json(const Value& object, std::string_view name) {
    return getInt64(getSubDictionary_json(object, name));
}

// Only a JSON true counts; the number 1 and the text "true" give false.
bool GameData::isTrue_json(const Value& object, std::string_view name) {
    const Value& value = getSubDictionary_json(object, name);
    return value.IsBool() && value.GetBool();
}

const Value& GameData::userInfo() const {
    return getSubDictionary_json(m_userDoc, "g_user_info");
}

// Updates an existing g_user_info only. If the answer lacks the member as an object, or the record
// is not stored yet, nothing changes.
void GameData::mergeUserInfo(const Value& answer, std::string_view member) {
    const Value& changed = getSubDictionary_json(answer, member);
    if (!changed.IsObject() || !m_userDoc.IsObject()) return;
    auto stored = m_userDoc.FindMember("g_user_info");
    if (stored == m_userDoc.MemberEnd()) return;
    mergeDocument(stored->value, changed, m_userDoc);
}

// The document must be the one that owns the target, since copies go into its allocator. A shared
// null is refused as a target because writing to it would change what every later lookup of a
// missing member returns.
void GameData::mergeDocument(Value& target, const Value& source, rapidjson::Document& document) {
    if (isSharedNull(target) || &target == &source) return;
    mergeValue(target, source, document.GetAllocator());
}

// Converts text in place, "12" to 12, and leaves every other kind untouched.
void GameData::setValueTypeInteger(Value& value) {
    if (value.IsString()) value.SetInt(getInt(value));
}

// Members of a top-level object are logged under their bare names, so an empty object logs
// nothing; any other value starts at "(root)".
void GameData::var_dump(const Value& value) {
    if (value.IsObject()) {
        for (const auto& member : value.GetObject()) {
            dumpValue(member.name.GetString(), member.value);
        }
    } else {
        dumpValue("(root)", value);
    }
}
