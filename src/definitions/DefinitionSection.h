#pragma once
// Where a registry finds its records: the root dictionary of the definition file maps the section
// key to a dictionary, which maps the list key to an array of record dictionaries.
#include <string_view>

#include "engine/PlistValue.h"

// The record list of a section; an empty value when the section or the list is absent.
const engine::PlistValue& recordList(std::string_view sectionKey, std::string_view listKey);

// Calls read for each record of the section, in file order, stopping at the first element that is
// not a dictionary. An absent section or list calls nothing. A template, so that every registry's
// record reader is compiled into its loop: start-up reads thousands of records through here.
template <class Read>
void forEachRecord(std::string_view sectionKey, std::string_view listKey, Read&& read) {
    for (const engine::PlistValue& record : recordList(sectionKey, listKey).elements()) {
        if (!record.isDict()) return;
        read(record);
    }
}
