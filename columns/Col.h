#pragma once
// One column descriptor of the column model: what the host wants a grid column to be (caption
// key, kind, button, format, lock, visibility, width) plus a value carried with it. The control
// fills descriptors from the grid when it loads (Cols::Add) and applies them back in UpdateCols;
// editing and styling look a descriptor up by position. Reads return what was last written.
//
// Value holds either a plain value or an object reference (a Variant of kind Object): reading
// gives the same object back, never a copy of it.
//
// Width is in the grid's units: twips (1,440 per inch), which the grid converts with the screen's
// logical DPI (15 twips per pixel at 96 dpi). Negative widths mean "hide" to UpdateCols.
//
// Failures of Locked, Value and Width reach the caller as esd::Error number -2147211505 with the
// member's source text ("Col:Width Property Let", ...), see ColMemberError.h.
//
// Held by reference (std::shared_ptr) everywhere; not copyable. UI thread only.
#include <memory>

#include <QString>

#include "columns/ColTyp.h"
#include "columns/eDblClickAction.h"
#include "platform/values/Variant.h"

namespace esd {

class Col : public Object {
public:
    Col();
    ~Col() override;
    Col(const Col&) = delete;
    Col& operator=(const Col&) = delete;

    QString Key() const;
    void setKey(const QString& key);

    bool Visible() const;
    void setVisible(bool visible);

    ColTyp ColType() const;
    void setColType(ColTyp type);

    bool Button() const;
    void setButton(bool button);

    QString ColFormat() const;
    void setColFormat(const QString& format);

    bool Locked() const;
    void setLocked(bool locked);

    // A copy of a plain value, or the stored object reference itself.
    Variant Value() const;
    // A Variant of kind Object stores the reference (the classic "Set"); any other kind a copy.
    void setValue(const Variant& value);

    float Width() const;
    void setWidth(float width);

    eDblClickAction DblClickAction() const;
    void setDblClickAction(eDblClickAction action);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace esd
