/*
 * Keeps descriptors in a vector of entries, each with an optional key, so vector order is position
 * order and position n sits at index n-1. Every public lookup first resolves a Variant, position
 * or key to an optional index through Impl. A missing index makes at return null, while removeAt
 * throws error 5. append checks the key before pushing, so a duplicate leaves the collection
 * unchanged. Key and position lookups are linear scans.
 */
#include "columns/Cols.h"

#include <algorithm>
#include <optional>

#include "platform/values/Error.h"
#include "platform/values/Vb.h"

namespace esd {

namespace {

constexpr const char* ErrorSource = "EmpScheduleDetails";

// Empty text is also blank, so an empty sKey falls back to Key as well; only spaces count, not
// tabs.
bool isBlank(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == u' '; });
}

struct Entry {
    QString key;  // empty: stored without a key
    std::shared_ptr<Col> col;
};

}  // namespace

struct Cols::Impl {
    std::vector<Entry> entries;

    // An empty key never matches, so any number of keyless entries can coexist. Case is ignored,
    // so "name" finds an entry stored as "NAME".
    std::optional<std::size_t> indexOfKey(const QString& key) const {
        if (key.isEmpty()) {
            return std::nullopt;
        }
        const auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) {
            return !e.key.isEmpty() && e.key.compare(key, Qt::CaseInsensitive) == 0;
        });
        if (it == entries.end()) {
            return std::nullopt;
        }
        return static_cast<std::size_t>(it - entries.begin());
    }

    std::optional<std::size_t> indexOfPosition(std::int32_t position) const {
        // With 3 entries, positions 1 to 3 give indexes 0 to 2; 0, negatives and 4 give no index.
        if (position < 1 || position > static_cast<std::int32_t>(entries.size())) {
            return std::nullopt;
        }
        return static_cast<std::size_t>(position - 1);
    }

    std::optional<std::size_t> indexOf(const Variant& index) const {
        if (index.type() == VarType::String) {
            return indexOfKey(QString::fromStdString(index.asString()));
        }
        // A Boolean is refused even where isNumeric accepts it, and every other non-numeric,
        // non-text kind names nothing.
        if (!index.isNumeric() || index.type() == VarType::Boolean) {
            return std::nullopt;
        }
        try {
            // Rounds as CLng, so 1.6 means position 2; a value outside the 32-bit range throws
            // esd::Error and is turned into no index.
            return indexOfPosition(vb::toLong(index));
        } catch (const Error&) {
            // A position beyond the 32-bit range names no descriptor.
            return std::nullopt;
        }
    }

    void append(const QString& key, std::shared_ptr<Col> col) {
        // The check runs before push_back, so error 457 leaves the vector untouched; an empty key
        // is never a duplicate.
        if (indexOfKey(key)) {
            throw standardError(errc::DuplicateKey, ErrorSource);
        }
        entries.push_back(Entry{key, std::move(col)});
    }

    void removeAt(std::optional<std::size_t> index) {
        if (!index) {
            throw standardError(errc::InvalidProcedureCall, ErrorSource);
        }
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(*index));
    }

    std::shared_ptr<Col> at(std::optional<std::size_t> index) const {
        return index ? entries[*index].col : nullptr;
    }
};

Cols::Cols() : m_impl(std::make_unique<Impl>()) {}
Cols::~Cols() = default;

std::shared_ptr<Col> Cols::Add(const QString& Key, float Width, const Variant& Value, bool Locked,
                               const QString& sKey, const QString& ColFormat, bool Visible) {
    // Properties are set before append; when append throws 457, the new descriptor is discarded
    // with col.
    auto col = std::make_shared<Col>();
    col->setKey(Key);
    col->setWidth(Width);
    col->setValue(Value);
    col->setLocked(Locked);
    col->setColFormat(ColFormat);
    col->setVisible(Visible);
    // Only an all-blank sKey falls back to Key; a key is otherwise taken exactly as given.
    const QString key = isBlank(sKey) ? Key : sKey;
    m_impl->append(key, col);
    return col;
}

void Cols::AddCol(const Col& NewMember) {
    // A fresh descriptor, so later changes to NewMember never reach the stored one.
    auto col = std::make_shared<Col>();
    col->setKey(NewMember.Key());
    col->setValue(NewMember.Value());
    col->setLocked(NewMember.Locked());
    col->setWidth(NewMember.Width());
    col->setColFormat(NewMember.ColFormat());
    col->setVisible(NewMember.Visible());
    m_impl->append(NewMember.Key(), std::move(col));
}

// Text, numeric and other Variants are routed by indexOf; any unresolved index gives null rather
// than an error.
std::shared_ptr<Col> Cols::ITEM(const Variant& vntIndexKey) const {
    return m_impl->at(m_impl->indexOf(vntIndexKey));
}

std::shared_ptr<Col> Cols::ITEM(std::int32_t position) const {
    return m_impl->at(m_impl->indexOfPosition(position));
}

std::shared_ptr<Col> Cols::ITEM(const QString& key) const {
    return m_impl->at(m_impl->indexOfKey(key));
}

std::int32_t Cols::Count() const { return static_cast<std::int32_t>(m_impl->entries.size()); }

void Cols::Remove(const Variant& vntIndexKey) { m_impl->removeAt(m_impl->indexOf(vntIndexKey)); }

void Cols::Remove(std::int32_t position) { m_impl->removeAt(m_impl->indexOfPosition(position)); }

void Cols::Remove(const QString& key) { m_impl->removeAt(m_impl->indexOfKey(key)); }

void Cols::RemoveAll() { m_impl->entries.clear(); }

// Copies the shared pointers, not the descriptors: adds and removes after the call leave the list
// alone, but property changes on a listed descriptor still show in the collection.
std::vector<std::shared_ptr<Col>> Cols::NewEnum() const {
    std::vector<std::shared_ptr<Col>> cols;
    cols.reserve(m_impl->entries.size());
    for (const Entry& entry : m_impl->entries) {
        cols.push_back(entry.col);
    }
    return cols;
}

}  // namespace esd
