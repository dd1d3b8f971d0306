// The fields of a unit record read in one pass: each as the store's helpers read it.

#include <gtest/gtest.h>

#include <string>

#include "army/UnitFields.h"
#include "core/GameData.h"
#include "tests/support/StoreDocuments.h"

namespace {

using testsupport::parsedDocument;

// Checks that UnitFields, laid over a parsed JSON record, returns the right member for each field
// it is asked for. A table pairs the enumerators with their member names, and the first test
// builds a one-field record from each pair. The second test sets the readings beside
// GameData::getInt_json on the same record, and the last passes in records that are not JSON
// objects. UnitFields refers to the record it is given, so the document is declared first and
// outlives it.
struct NamedField {
    UnitFields::Field field;
    const char* name;
};

constexpr NamedField kFields[] = {
    {UnitFields::kUnitId, "unit_id"},
    {UnitFields::kUnitType, "unit_type"},
    {UnitFields::kUnitName, "unit_name"},
    {UnitFields::kGrade, "grade"},
    {UnitFields::kPlus, "plus"},
    {UnitFields::kAttack, "attack"},
    {UnitFields::kDefense, "defense"},
    {UnitFields::kUpkeep, "upkeep"},
    {UnitFields::kUnitCount, "unit_count"},
    {UnitFields::kMinLevel, "min_level"},
    {UnitFields::kCoin, "coin"},
    {UnitFields::kCash, "cash"},
    {UnitFields::kOil, "oil"},
};

TEST(UnitFieldsTest, EachFieldIsTheMemberOfItsNameAndNoOther) {
    // A field added to the enum without a row in the table stops the build here, so the loops
    // cannot quietly skip it.
    static_assert(std::size(kFields) == UnitFields::kFieldCount);
    for (const NamedField& named : kFields) {
        SCOPED_TRACE(named.name);
        // Beside it, members of the same length and a member no list reads.
        const rapidjson::Document record = parsedDocument(
            std::string(R"({"resold_coin":9,"xxxx":8,"yyyyyyy":6,")") + named.name + R"(":42})");
        const UnitFields unit(record);
        for (const NamedField& other : kFields) {
            // When the field is coin, a match on the ending would read 9 from resold_coin, and a
            // match on length would read 8 from xxxx. The other fields must give -1, the reading
            // of a missing member.
            EXPECT_EQ(unit.integer(other.field), other.field == named.field ? 42 : -1)
                << other.name;
        }
    }
}

TEST(UnitFieldsTest, FieldsReadAsTheStoreReadsThem) {
    const rapidjson::Document record =
        parsedDocument(R"({"grade":"7th","grade":9,"unit_name":"Rifle Squad","attack":12345678901,)"
                       R"("defense":"350","plus":null,"coin":true})");
    const UnitFields unit(record);
    // A string with trailing letters, a numeric string, null, a boolean and a missing member. The
    // helper's own result is the expected value, so the two readers cannot drift apart.
    for (const auto& [field, name] :
         {std::pair{UnitFields::kGrade, "grade"}, std::pair{UnitFields::kDefense, "defense"},
          std::pair{UnitFields::kPlus, "plus"}, std::pair{UnitFields::kCoin, "coin"},
          std::pair{UnitFields::kOil, "oil"}}) {
        EXPECT_EQ(unit.integer(field), GameData::getInt_json(record, name)) << name;
    }
    // The first of two members of a name.
    EXPECT_EQ(unit.integer(UnitFields::kGrade), 7);
    // Above 2147483647, so a reading that passed through 32 bits would show here.
    EXPECT_EQ(unit.integer64(UnitFields::kAttack), 12345678901);
    EXPECT_EQ(unit.text(UnitFields::kUnitName), "Rifle Squad");
    EXPECT_EQ(unit.text(UnitFields::kDefense), "350");
    EXPECT_EQ(unit.text(UnitFields::kCash), "");
    // The same address, not an equal copy.
    EXPECT_EQ(&unit.record(), &static_cast<const rapidjson::Value&>(record));
}

TEST(UnitFieldsTest, ARecordThatIsNoObjectHasNoFields) {
    // The string's content is itself a field name, which must not be taken for a member.
    for (const char* text : {"[1,2]", "\"unit_id\"", "null"}) {
        const rapidjson::Document record = parsedDocument(text);
        const UnitFields unit(record);
        EXPECT_EQ(unit.integer(UnitFields::kUnitId), -1) << text;
        EXPECT_EQ(unit.integer64(UnitFields::kAttack), -1) << text;
        EXPECT_EQ(unit.text(UnitFields::kUnitName), "") << text;
    }
}

}  // namespace
