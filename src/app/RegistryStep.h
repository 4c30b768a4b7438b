#pragma once
// One registry that the data pool builds from the definitions and releases again. The definitions
// tier lists its own; the tiers above it insert theirs (the effect registries) and hand the whole
// ordered list to the data pool, which never needs to know them.
#include <string_view>

struct RegistryStep {
    std::string_view name;
    void (*build)();
    void (*release)();  // null for a registry that lives until the program ends
};

// The step of a singleton registry: built by asking for its instance, released by destroying it.
template <class Registry>
RegistryStep registryStep(std::string_view name) {
    return {name, [] { Registry::instance(); }, [] { Registry::destroyInstance(); }};
}
