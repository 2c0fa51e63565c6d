#pragma once
// Every order in which a list of chosen words can be laid, the first word varying slowest
// (for A, B, C: ABC, ACB, BAC, BCA, CAB, CBA).
#include <cstddef>
#include <string>
#include <vector>

// Every ordering of `arg`. A repeated word is not repeated within the orders below it;
// `awithout` is a working list (the words already in front), passed in empty.
std::vector<std::vector<std::string>> BuildAllCombinations(const std::vector<std::string>& arg,
                                                           std::vector<std::string>& awithout);

// The first `limit` orders of the same sequence, without producing the rest.
std::vector<std::vector<std::string>> BuildCombinationsUpTo(const std::vector<std::string>& arg, std::size_t limit);
