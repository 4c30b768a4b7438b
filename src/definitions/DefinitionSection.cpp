#include "definitions/DefinitionSection.h"

#include "app/DataPool.h"

void forEachRecord(const std::string& sectionKey, const std::string& listKey,
                   const std::function<void(const engine::PlistValue& record)>& read) {
    const engine::PlistValue& list = Singleton<DataPool>::instance().definitions.get(sectionKey).get(listKey);
    if (!list.isArray()) return;
    for (const engine::PlistValue& record : list.elements()) {
        if (!record.isDict()) return;
        read(record);
    }
}
