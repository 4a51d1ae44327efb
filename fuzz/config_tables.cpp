// The text-table converter on arbitrary table text: a table either converts or fails with a
// TableError that names the place ("<file>:<line>:<column>: ..."); nothing else may happen.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const auto& names = GameConfigurationsHelper::TableNames();
    const std::string& table = names[data[0] % names.size()];
    const std::string text = fuzz::AsText(data + 1, size - 1);
    GameConfigurations config;
    try {
        GameConfigurationsHelper::AddTable(table, "fuzz.tsv", text, config);
    } catch (const TableError& e) {
        fuzz::Require(std::string(e.what()).rfind("fuzz.tsv:", 0) == 0,
                      "a table error names the file", e.what());
    }
    return 0;
}
