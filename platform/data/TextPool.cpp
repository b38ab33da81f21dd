/*
 * Interns texts into dense ids using an open-addressing table that is always kept at most half
 * full. intern first tests the previously returned id, then grows the table if needed, then probes
 * linearly from the text's hash until it finds either an empty slot, where the text is appended as
 * a new id, or an id whose cached hash and text both match. grow rebuilds the slot array from the
 * stored hashes alone.
 */
#include "platform/data/TextPool.h"

namespace esd::data {

namespace {

// FNV-1a: short texts (names, codes) hash in a few cycles per byte.
std::uint32_t hashOf(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    // Folding the upper half into the lower one lets the high bits of the 64-bit state affect the
    // slot chosen by the mask.
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

}  // namespace

std::int32_t TextPool::intern(std::string_view text) {
    if (m_last >= 0 && m_texts[static_cast<std::size_t>(m_last)] == text) {
        return m_last;
    }
    // Growth keeps the slots at least twice the text count: the first call grows from 0 to 16
    // slots, 8 texts fit in 16 slots, and the 9th grows the table to 32 slots, so probing always
    // meets an empty slot.
    if ((m_texts.size() + 1) * 2 > m_slots.size()) {
        grow();
    }
    const std::uint32_t hash = hashOf(text);
    // The mask works as a modulo only because the slot count is always a power of two.
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::int32_t id = m_slots[slot];
        if (id < 0) {
            m_last = static_cast<std::int32_t>(m_texts.size());
            m_texts.emplace_back(text);
            m_hashes.push_back(hash);
            m_slots[slot] = m_last;
            return m_last;
        }
        // Comparing the cached hash first skips most string comparisons on a collision.
        if (m_hashes[static_cast<std::size_t>(id)] == hash &&
            m_texts[static_cast<std::size_t>(id)] == text) {
            m_last = id;
            return id;
        }
    }
}

void TextPool::grow() {
    const std::size_t size = m_slots.empty() ? 16 : m_slots.size() * 2;
    m_slots.assign(size, -1);
    const std::size_t mask = size - 1;
    // Rehashing walks ids in order and uses the stored hashes, so no text is read again.
    for (std::size_t id = 0; id < m_hashes.size(); ++id) {
        std::size_t slot = m_hashes[id] & mask;
        while (m_slots[slot] >= 0) {
            slot = (slot + 1) & mask;
        }
        m_slots[slot] = static_cast<std::int32_t>(id);
    }
}

std::size_t TextPool::memoryUsage() const {
    std::size_t bytes = sizeof(TextPool) + m_texts.capacity() * sizeof(std::string) +
                        m_hashes.capacity() * sizeof(std::uint32_t) +
                        m_slots.capacity() * sizeof(std::int32_t);
    for (const auto& text : m_texts) {
        // Texts past the short-string buffer live on the heap.
        bytes += text.capacity() > 15 ? text.capacity() + 1 : 0;
    }
    return bytes;
}

}  // namespace esd::data
