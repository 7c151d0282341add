// Feeds a public header to Doxygen with each property's setter documented by its reader's
// brief: a property is one thing to its user, a reader and a setter side by side, and its
// brief is written once, above the reader. Lines stay where they are, so Doxygen's
// messages point at the header's own lines.
//
//   docfilter HEADER   (Doxygen's INPUT_FILTER; the filtered header goes to standard output)

#include <fstream>
#include <iostream>
#include <regex>
#include <string>

namespace {

// "Integer Left() const { ... }", "TPen* EdgePen() const;": the name of a reader.
const std::regex Reader(R"(^\s*(?:virtual\s+)?[\w:<>*&,\s]+?[\s*&](\w+)\(\)\s*const\b.*)");
// "void SetLeft(Integer value);" on one line, and what it sets.
const std::regex Setter(R"(^\s*(?:virtual\s+)?void\s+Set(\w+)\([^)]*\)[^/]*[;}]\s*$)");
const std::regex DocLine(R"(^\s*///(?!<)\s?(.*)$)");

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: docfilter HEADER\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "docfilter: cannot read " << argv[1] << '\n';
        return 1;
    }
    std::string doc;    // the doc comment above the current line
    std::string reader; // the last reader with a doc comment, and that comment
    std::string readerBrief;
    int linesSinceReader = 0;
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        bool documented = !doc.empty() || line.find("///<") != std::string::npos;
        if (std::regex_match(line, m, DocLine)) {
            doc += (doc.empty() ? "" : " ") + m[1].str();
            std::cout << line << '\n';
            continue;
        }
        if (std::regex_match(line, m, Setter) && !documented && m[1] == reader &&
            linesSinceReader <= 2) {
            line += " ///< " + readerBrief;
        } else if (std::regex_match(line, m, Reader) && !doc.empty()) {
            reader = m[1];
            readerBrief = doc;
            linesSinceReader = 0;
        }
        ++linesSinceReader;
        doc.clear();
        std::cout << line << '\n';
    }
    return 0;
}
