#pragma once
// Field names are compared without regard to case: the component writes "TimID" where
// PostgreSQL reports "timid", and the classic engines never told the two apart.
#include <algorithm>
#include <cctype>
#include <string_view>

namespace esd::data {

inline bool sameFieldName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace esd::data
