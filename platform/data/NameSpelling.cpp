#include "platform/data/NameSpelling.h"

#include <algorithm>

namespace esd::data {

namespace {

bool isWordStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}
bool isWordChar(char c) { return isWordStart(c) || (c >= '0' && c <= '9') || c == '$'; }

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return lower;
}

// The end of a quoted run starting at `at` (the opening quote), a doubled quote inside it
// included; the text's end when it is not closed.
std::size_t quotedEnd(std::string_view sql, std::size_t at) {
    const char quote = sql[at];
    std::size_t i = at + 1;
    while (i < sql.size()) {
        if (sql[i] == quote) {
            if (i + 1 < sql.size() && sql[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return sql.size();
}

}  // namespace

NameSpelling::NameSpelling(std::string_view sql) {
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            const std::size_t end = quotedEnd(sql, i);
            if (c == '"' && end - i >= 2) {
                std::string name;
                for (std::size_t k = i + 1; k + 1 < end; ++k) {
                    name += sql[k];
                    k += sql[k] == '"' ? 1 : 0;
                }
                m_quoted.insert(std::move(name));
            }
            i = end;
        } else if (isWordStart(c)) {
            const std::size_t start = i;
            while (i < sql.size() && isWordChar(sql[i])) {
                ++i;
            }
            const std::string_view word = sql.substr(start, i - start);
            m_written.try_emplace(lowerCase(word), word);
        } else {
            ++i;
        }
    }
}

std::string NameSpelling::spell(std::string_view folded) const {
    const std::string name(folded);
    if (m_quoted.contains(name) || lowerCase(folded) != name) {
        return name;
    }
    const auto written = m_written.find(name);
    return written != m_written.end() ? written->second : name;
}

}  // namespace esd::data
