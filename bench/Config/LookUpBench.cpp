/*
 * Times reads of settings by dotted path against finds in an `unordered_map` that holds the same
 * paths; a read may cost up to five times a find. Both sides run the same loop over the same list,
 * built before the clock starts, so only the lookup differs.
 */
#include "Config/Settings.h"
#include "Support/Ratio.h"

#include <unordered_map>

namespace ZanLib::Bench {
namespace {

constexpr int kRounds = 5000;

/// The path of every key of the default settings.
std::vector<std::string> AllPaths() {
    std::vector<std::string> paths;
    for (const SectionTable* table : ZanSCConfiguration::SectionTables()) {
        for (const KeyDefinition& key : table->keys) {
            // A table "Light" with a key "size" gives "light.size" if it has a single record,
            // otherwise "light.0.size", the key in its first record.
            const String path = String(table->name).Lower() + (table->singleRecord ? "." : ".0.") + key.name;
            bool found = false;
            benchmark::DoNotOptimize(&Settings().GetValue(path, &found));
            if (found)
                paths.emplace_back(path.View());
        }
    }
    return paths;
}

template <class LookUp>
double TimeLookUps(LookUp lookUp) {
    const std::vector<std::string> paths = AllPaths();
    return CpuSeconds([&] {
        for (int round = 0; round < kRounds; ++round) {
            for (const std::string& path : paths)
                benchmark::DoNotOptimize(&lookUp(path));
        }
    });
}

double InStore() {
    const Config& store = Settings();
    return TimeLookUps([&](const std::string& path) -> auto& { return store.GetValue(path); });
}

double InMap() {
    std::unordered_map<std::string, std::string> map;
    for (const std::string& path : AllPaths())
        map[path] = Settings().GetText(path);
    // The iterator is dereferenced unchecked. That holds because the map was filled from
    // `AllPaths`, which `TimeLookUps` calls again for its own list.
    return TimeLookUps([&](const std::string& path) -> auto& { return map.find(path)->second; });
}

const Ratio kGetValue("GetValue / unordered_map", 5.0, InStore, InMap);

} // namespace
} // namespace ZanLib::Bench
