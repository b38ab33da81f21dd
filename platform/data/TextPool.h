#pragma once
// The distinct texts of one result column, each kept once and named by a 4-byte id in order of
// first appearance. A result of 200,000 rows usually holds a few hundred distinct names, so the
// rows keep ids and the pool keeps the strings.
//
// Interning runs once per text cell of every fetched row; an open-addressing table of ids with
// cached hashes keeps that to one hash and mostly one comparison, and a repeat of the previous
// text (a joined row's name repeated) costs a single comparison.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace esd::data {

class TextPool {
public:
    // The id of `text`, added when new.
    std::int32_t intern(std::string_view text);
    const std::string& text(std::int32_t id) const { return m_texts[static_cast<std::size_t>(id)]; }
    std::size_t memoryUsage() const;

private:
    void grow();

    std::vector<std::string> m_texts;
    std::vector<std::uint32_t> m_hashes;  // by id, so growing never hashes again
    std::vector<std::int32_t> m_slots;    // ids, -1 where empty; a power of two long
    std::int32_t m_last = -1;
};

}  // namespace esd::data
