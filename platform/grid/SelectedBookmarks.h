#pragma once
// The grid's selected rows as bookmarks, in the order the user selected them. Removing an entry
// (removeFirst, clear) deselects its row in the grid; adding one selects it. A requery or a new
// data source empties the collection.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/values/Variant.h"

namespace esd::grid {

class SelectedBookmarks {
public:
    std::int32_t count() const { return static_cast<std::int32_t>(m_bookmarks.size()); }
    bool isEmpty() const { return m_bookmarks.empty(); }
    const Variant& item(std::int32_t index) const;  // 0-based; out of range: esd::Error 9
    const Variant& first() const { return item(0); }
    bool contains(const Variant& bookmark) const;

    void add(const Variant& bookmark);  // already present: no change
    void removeFirst();                 // empty: esd::Error 9
    void remove(const Variant& bookmark);
    void clear();

    // --- for DataGrid: keep the view's selection in step without echoing back ---
    using Listener = std::function<void(const Variant& bookmark, bool selected)>;
    void setListener(Listener listener) { m_listener = std::move(listener); }
    // The caller knows the bookmark is not in the collection yet.
    void appendSilently(const Variant& bookmark) { m_bookmarks.push_back(bookmark); }
    void removeSilentlyIf(const std::function<bool(const Variant&)>& predicate);
    void clearSilently() { m_bookmarks.clear(); }

private:
    std::vector<Variant> m_bookmarks;
    Listener m_listener;
};

}  // namespace esd::grid
