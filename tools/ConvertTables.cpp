// Converts the designer tables into the packaged configuration file:
//
//   munchora_convert_tables <tables-dir> <output-file>
//
// Reads "<tables-dir>/<Table>.tsv" for every table and writes one serialized GameConfigurations.
// On any error it prints "<file>:<line>:<column>: <message>" and exits with status 1, leaving an
// existing output file untouched: the new file is written beside it and renamed over it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

#include "data/GameConfigurations.pb.h"
#include "tools/GameConfigurationsHelper.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << (argc > 0 ? argv[0] : "munchora_convert_tables")
                  << " <tables-dir> <output-file>\n";
        return 2;
    }
    const std::filesystem::path tables = argv[1];
    const std::filesystem::path output = argv[2];

    std::string error;
    const auto config = GameConfigurationsHelper::LoadDirectory(tables, error);
    if (!config) {
        std::cerr << error << "\n";
        return 1;
    }

    std::string bytes;
    if (!config->SerializeToString(&bytes)) {
        std::cerr << output.string() << ": cannot serialize the tables\n";
        return 1;
    }

    std::error_code ec;
    if (output.has_parent_path()) std::filesystem::create_directories(output.parent_path(), ec);
    const std::filesystem::path temporary = output.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::cerr << temporary.string() << ": cannot write the output\n";
            std::filesystem::remove(temporary, ec);
            return 1;
        }
    }
    std::filesystem::rename(temporary, output, ec);
    if (ec) {
        std::cerr << output.string() << ": cannot replace the output: " << ec.message() << "\n";
        std::filesystem::remove(temporary, ec);
        return 1;
    }
    return 0;
}
