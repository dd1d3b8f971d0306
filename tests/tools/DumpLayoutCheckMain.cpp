// dump_layout_check: reads the scene dumps a script printed and lists the labels covered by a
// picture drawn above them and the dialog texts and buttons off the canvas (DumpLayoutCheck).
//
//   dump_layout_check EXCEPTIONS DUMPS...
//
// Exit status: 0 when every dump reads well, 1 when one does not, 2 when a file cannot be read.

#include <fstream>
#include <iostream>
#include <sstream>

#include "tests/support/DumpLayoutCheck.h"

namespace {

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: dump_layout_check EXCEPTIONS DUMPS...\n";
        return 2;
    }
    std::string text;
    if (!readFile(argv[1], text)) {
        std::cerr << "dump_layout_check: cannot read " << argv[1] << "\n";
        return 2;
    }
    std::string error;
    auto exceptions = DumpLayoutCheck::readExceptions(text, error);
    if (!exceptions) {
        std::cerr << "dump_layout_check: " << argv[1] << ": " << error << "\n";
        return 2;
    }
    const DumpLayoutCheck check(std::move(*exceptions));
    size_t faults = 0;
    for (int i = 2; i < argc; ++i) {
        if (!readFile(argv[i], text)) {
            std::cerr << "dump_layout_check: cannot read " << argv[i] << "\n";
            return 2;
        }
        for (const std::string& fault : check.check(text, argv[i])) {
            std::cout << fault << "\n";
            ++faults;
        }
    }
    if (faults > 0) std::cout << faults << " layout faults\n";
    return faults > 0 ? 1 : 0;
}
