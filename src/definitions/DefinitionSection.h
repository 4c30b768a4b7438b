#pragma once
// Where a registry finds its records: the root dictionary of the definition file maps the section
// key to a dictionary, which maps the list key to an array of record dictionaries.
#include <functional>
#include <string>

#include "engine/PlistValue.h"

// Calls read for each record of the section, in file order, stopping at the first element that is
// not a dictionary. An absent section or list calls nothing.
void forEachRecord(const std::string& sectionKey, const std::string& listKey,
                   const std::function<void(const engine::PlistValue& record)>& read);
