/*
 * Fills a number into a printf pattern, which must take exactly one int, and looks up texts by
 * such names.
 */
#include "ui/NamePattern.h"

#include <cstdio>

#include "core/VtLangHandler.h"

std::string NamePattern::numbered(const char* pattern, int number) {
    // A longer name is cut to 127 characters.
    char name[128];
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}

std::string NamePattern::numberedText(const char* pattern, int number) {
    return VtLangHandler::valueForKey(NamePattern::numbered(pattern, number));
}
