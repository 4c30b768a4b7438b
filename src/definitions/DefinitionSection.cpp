/*
 * Finds the section in the shared definitions, then the list inside it.
 */
#include "definitions/DefinitionSection.h"

#include "app/DataPool.h"

const engine::PlistValue& recordList(std::string_view sectionKey, std::string_view listKey) {
    return Singleton<DataPool>::instance().definitions.get(sectionKey).get(listKey);
}
