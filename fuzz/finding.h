// How a fuzz target reports what it found: one line that libFuzzer's log keeps (fuzz.sh shows
// it), then an abort, which libFuzzer counts as a crash and saves the input for.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <typeinfo>

[[noreturn]] inline void Finding(const std::string& what, const std::string& detail = "") {
    std::fprintf(stderr, "FINDING: %s\n%s", what.c_str(), detail.c_str());
    std::abort();
}

[[noreturn]] inline void Finding(const std::string& what, const std::exception& e) {
    Finding(what + ": " + typeid(e).name() + ": " + e.what());
}
