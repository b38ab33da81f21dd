/*
 * Keeps each descriptor property in a heap-held Impl, so the header carries no field layout. Most
 * accessors read or write their field directly. Locked, Value and Width run their bodies through
 * guardColMember, so anything thrown inside leaves as the Col error carrying that accessor's
 * source text. setValue chooses between two source texts by the Variant's kind.
 */
#include "columns/Col.h"

#include "columns/ColMemberError.h"

namespace esd {

// A new descriptor starts hidden, with kind 0 (no ColTyp enumerator has that value), no button, no
// lock, width 0 and dcaNone.
struct Col::Impl {
    QString key;
    bool visible = false;
    ColTyp colType = static_cast<ColTyp>(0);
    bool button = false;
    QString colFormat;
    bool locked = false;
    Variant value;
    float width = 0.0F;
    eDblClickAction dblClickAction = dcaNone;
};

Col::Col() : m_impl(std::make_unique<Impl>()) {}
Col::~Col() = default;

QString Col::Key() const { return m_impl->key; }
void Col::setKey(const QString& key) { m_impl->key = key; }

bool Col::Visible() const { return m_impl->visible; }
void Col::setVisible(bool visible) { m_impl->visible = visible; }

ColTyp Col::ColType() const { return m_impl->colType; }
void Col::setColType(ColTyp type) { m_impl->colType = type; }

bool Col::Button() const { return m_impl->button; }
void Col::setButton(bool button) { m_impl->button = button; }

QString Col::ColFormat() const { return m_impl->colFormat; }
void Col::setColFormat(const QString& format) { m_impl->colFormat = format; }

bool Col::Locked() const {
    return columns::guardColMember("Col:Locked Property Get", [&] { return m_impl->locked; });
}

void Col::setLocked(bool locked) {
    columns::guardColMember("Col:Locked Property Let", [&] { m_impl->locked = locked; });
}

Variant Col::Value() const {
    return columns::guardColMember("Col:Value Property Get", [&] { return m_impl->value; });
}

void Col::setValue(const Variant& value) {
    // An object Variant is reported under the "Set" text and any other kind under "Let", so an
    // error names the form of assignment the host used.
    const char* source = value.isObject() ? "Col:Value Property Set" : "Col:Value Property Let";
    columns::guardColMember(source, [&] { m_impl->value = value; });
}

float Col::Width() const {
    return columns::guardColMember("Col:Width Property Get", [&] { return m_impl->width; });
}

void Col::setWidth(float width) {
    columns::guardColMember("Col:Width Property Let", [&] { m_impl->width = width; });
}

eDblClickAction Col::DblClickAction() const { return m_impl->dblClickAction; }
void Col::setDblClickAction(eDblClickAction action) { m_impl->dblClickAction = action; }

}  // namespace esd
