#pragma once

// The one way game code reaches rapidjson: include this header, never a rapidjson header
// directly. It configures the library the way the game reads server answers.
//
// - A missing member reads as null. The library checks its preconditions with RAPIDJSON_ASSERT,
//   and operator[] on an object without the member "asserts" and then returns a null value. Here
//   an assertion neither stops the program nor throws (nothing may throw through an engine
//   callback), so `doc["missing"]` is a null value and getInt() of it gives -1.
// - operator[] is only safe on a value that is an object; for a value of unknown kind use
//   GameData::getSubDictionary_json, which checks. Likewise GetString(), GetInt() and the like
//   must only be called after the matching Is...() check.
// - These instantiations live in an inline namespace of their own, so that another library in
//   the same process that includes rapidjson with the default settings (the local game server
//   does) can never lend the game its aborting versions. Code still writes rapidjson::Value.
//   A consequence: a header that passes rapidjson types between the game and such a library
//   cannot be shared; exchange JSON text instead.

#if defined(RAPIDJSON_RAPIDJSON_H_) && !defined(GAME_CORE_JSON_H)
#error "include core/Json.h before (and instead of) any rapidjson header"
#endif
#define GAME_CORE_JSON_H

#define RAPIDJSON_ASSERT(x) static_cast<void>(0)
#define RAPIDJSON_NAMESPACE_BEGIN \
    namespace rapidjson {         \
    inline namespace lenient {
#define RAPIDJSON_NAMESPACE_END \
    }                           \
    }

#ifndef RAPIDJSON_HAS_STDSTRING
#define RAPIDJSON_HAS_STDSTRING 1
#endif

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
