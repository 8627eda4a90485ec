// tarvello-pack: the build's archive maker.
//   tarvello-pack append PROGRAM NAME=FILE...   appends the support-library archive and the
//                                               signature block to a linked program
//   tarvello-pack folder ARCHIVE FOLDER          packs a folder into a package
#include "Packing.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

int Usage() {
    std::fputs("usage: tarvello-pack append PROGRAM NAME=FILE...\n"
               "       tarvello-pack folder ARCHIVE FOLDER\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4)
        return Usage();
    const std::string command = argv[1];
    try {
        if (command == "folder" && argc == 4) {
            tarvello_pack::PackFolder(argv[2], argv[3]);
            return 0;
        }
        if (command != "append")
            return Usage();
        std::vector<tarvello_pack::TItemSource> items;
        for (int i = 3; i < argc; ++i) {
            const std::string argument = argv[i];
            const size_t equals = argument.find('=');
            if (equals == std::string::npos || equals == 0)
                return Usage();
            items.emplace_back(argument.substr(0, equals), argument.substr(equals + 1));
        }
        tarvello_pack::AppendArchiveToProgram(argv[2], items);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tarvello-pack: %s\n", e.what());
        return 1;
    }
}
