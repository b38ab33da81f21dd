#pragma once
// The column model: a keyed, ordered collection of Col descriptors. Positions run from 1 in
// insertion order. Keys are compared without regard to letter case and may be used once; a
// descriptor may also be stored without a key, reachable only by position.
//
// Failures (esd::Error, source "EmpScheduleDetails"):
//   - Add / AddCol with a key already present: 457, nothing is added;
//   - Remove of an unknown key or position: 5.
// ITEM never fails: no such descriptor gives a null reference.
//
// Descriptors are shared by reference: ITEM hands out the stored descriptor, so the host's
// changes reach the collection. UI thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

#include "columns/Col.h"
#include "platform/values/Variant.h"

namespace esd {

class Cols : public Object {
public:
    Cols();
    ~Cols() override;
    Cols(const Cols&) = delete;
    Cols& operator=(const Cols&) = delete;

    // A new descriptor given Key, Width, Value, Locked, ColFormat and Visible (ColType, Button and
    // DblClickAction stay at their initial values), appended under sKey — or under Key when sKey
    // is blank, or without a key when that is empty too — and returned.
    std::shared_ptr<Col> Add(const QString& Key, float Width, const Variant& Value, bool Locked,
                             const QString& sKey = QString(), const QString& ColFormat = QString(),
                             bool Visible = true);

    // Appends a copy of NewMember's Key, Value, Locked, Width, ColFormat and Visible (not its
    // ColType, Button or DblClickAction) under NewMember's Key, or without a key when it is
    // empty. The collection never holds NewMember itself.
    void AddCol(const Col& NewMember);

    // The descriptor at a 1-based position or with a key; null when there is none. A Variant
    // index is a position when it is numeric (rounded as CLng) and a key when it is a text.
    std::shared_ptr<Col> ITEM(const Variant& vntIndexKey) const;
    std::shared_ptr<Col> ITEM(std::int32_t position) const;
    std::shared_ptr<Col> ITEM(const QString& key) const;
    std::shared_ptr<Col> ITEM(const char* key) const { return ITEM(QString::fromUtf8(key)); }

    std::int32_t Count() const;

    void Remove(const Variant& vntIndexKey);
    void Remove(std::int32_t position);
    void Remove(const QString& key);
    void Remove(const char* key) { Remove(QString::fromUtf8(key)); }

    void RemoveAll();

    // The descriptors in position order, for the host to iterate; later changes to the
    // collection do not affect the returned list.
    std::vector<std::shared_ptr<Col>> NewEnum() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace esd
