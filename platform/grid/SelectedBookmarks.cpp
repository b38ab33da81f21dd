/*
 * Keeps the selected rows' bookmarks in selection order and reports each public add or removal to
 * one listener, so the grid can mirror it in the view. The Silently methods change the list
 * without notifying.
 */
#include "platform/grid/SelectedBookmarks.h"

#include <algorithm>

#include "platform/values/Error.h"

namespace esd::grid {

const Variant& SelectedBookmarks::item(std::int32_t index) const {
    if (index < 0 || index >= count()) {
        throw standardError(errc::SubscriptOutOfRange, "SelBookmarks");
    }
    return m_bookmarks[static_cast<std::size_t>(index)];
}

bool SelectedBookmarks::contains(const Variant& bookmark) const {
    return std::find(m_bookmarks.begin(), m_bookmarks.end(), bookmark) != m_bookmarks.end();
}

void SelectedBookmarks::add(const Variant& bookmark) {
    // A linear search. A duplicate is ignored and not reported.
    if (contains(bookmark)) {
        return;
    }
    m_bookmarks.push_back(bookmark);
    if (m_listener) {
        m_listener(bookmark, true);
    }
}

void SelectedBookmarks::removeFirst() {
    // first() throws error 9 when the list is empty, before anything is erased.
    const Variant bookmark = first();
    m_bookmarks.erase(m_bookmarks.begin());
    if (m_listener) {
        m_listener(bookmark, false);
    }
}

void SelectedBookmarks::remove(const Variant& bookmark) {
    if (!contains(bookmark)) {
        return;
    }
    // Removes every equal entry, but the listener hears of it once.
    removeSilentlyIf([&](const Variant& entry) { return entry == bookmark; });
    if (m_listener) {
        m_listener(bookmark, false);
    }
}

void SelectedBookmarks::clear() {
    // Removed one at a time, so the listener hears of every removal in selection order.
    while (!m_bookmarks.empty()) {
        removeFirst();
    }
}

void SelectedBookmarks::removeSilentlyIf(const std::function<bool(const Variant&)>& predicate) {
    m_bookmarks.erase(std::remove_if(m_bookmarks.begin(), m_bookmarks.end(), predicate),
                      m_bookmarks.end());
}

}  // namespace esd::grid
