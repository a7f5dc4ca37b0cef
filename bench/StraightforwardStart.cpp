// SPDX-License-Identifier: GPL-3.0-or-later
// What a program does at its start without libraries beyond C++'s own, as the yardstick of
// tavon-batch's start (bench/startup.py): --help prints a text; FILE reads whitespace-separated
// numbers with strtod and prints their count and sum; anything else prints one line.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
        std::puts("Usage: straightforward [--help | FILE]\nPrints the numbers' count and sum.");
        return 0;
    }
    if (argc < 2) {
        std::puts("step,t,norm\n0,0,1");
        return 0;
    }
    std::ifstream in(argv[1]);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    const char* at = all.c_str();
    char* end = nullptr;
    double sum = 0.0;
    long count = 0;
    for (double value = std::strtod(at, &end); end != at; value = std::strtod(at, &end)) {
        sum += value;
        ++count;
        at = end;
    }
    std::printf("%ld %.17g\n", count, sum);
    return 0;
}
