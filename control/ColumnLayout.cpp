/*
 * Carries the Cols model to the DataGrid's columns and back. describeGrid rebuilds the model from
 * the grid after a load. apply writes each descriptor onto its grid column, then applyKind adds
 * the editing set-up of the column's type and draws reason lists through the caller's
 * ReasonListSource. Widths are held in twips in the model and in pixels in the grid. Descriptor i
 * + 1 belongs to grid column i, because ITEM is indexed from 1 here.
 */
#include "control/ColumnLayout.h"

#include "columns/Cols.h"
#include "platform/ui/Twips.h"
#include "platform/data/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/values/Error.h"
#include "platform/values/Vb.h"

namespace esd {

namespace {

constexpr const char* DateFormat = "mm/dd/yyyy";
constexpr const char* TimeFormat = "HH:MM AM/PM";
constexpr const char* InReasonFirstEntry = "Regular Working Hour";

// The column's value in the grid's current row; an empty grid has none to give.
Variant currentValueOf(const grid::GridColumn& column) {
    // Reading a value throws Error when the grid has no current row; the descriptor then gets
    // Null.
    try {
        return column.value();
    } catch (const Error&) {
        return Variant();
    }
}

void fillReasonValueList(grid::GridColumn& column, bool inReason, data::Recordset& reasons) {
    grid::ValueList& list = column.valueList();
    list.clear();
    list.setTranslate(true);
    if (column.button()) {
        list.setPresentation(grid::ValueListPresentation::SortedComboBox);
    }
    // Value 0 comes first: "Regular Working Hour" for in-reasons, empty text for out-reasons, so a
    // record without a reason still shows a matching entry.
    list.add({Variant(std::int32_t{0}), inReason ? InReasonFirstEntry : ""});
    // The walk begins with moveFirst only when there are rows; a Null reason text is added as
    // empty text.
    if (!reasons.isEmpty()) {
        for (reasons.moveFirst(); !reasons.eof(); reasons.moveNext()) {
            const Variant description = reasons.value("Reason");
            list.add({reasons.value("ReaID"),
                      description.isNull() ? QString()
                                           : QString::fromStdString(vb::toText(description))});
        }
    }
}

}  // namespace

ColumnLayout::ColumnLayout(grid::DataGrid& grid) : m_grid(grid) {}

void ColumnLayout::describeGrid(Cols& columns) const {
    // The model is rebuilt from scratch; each grid caption serves as both key and caption.
    columns.RemoveAll();
    for (std::int32_t i = 0; i < m_grid.columnCount(); ++i) {
        const grid::GridColumn& column = m_grid.column(i);
        columns.Add(column.caption(), twips::fromPixels(column.width(), m_grid),
                    currentValueOf(column), column.isLocked(), column.caption(),
                    column.numberFormat(), column.isVisible());
    }
}

void ColumnLayout::apply(const Cols* columns, const ReasonListSource& reasonList) const {
    const std::int32_t last = m_grid.columnCount() - 1;
    for (std::int32_t i = 0; i <= last; ++i) {
        // A null model acts like a missing descriptor: column 0 already raises error 91.
        const std::shared_ptr<Col> descriptor = columns ? columns->ITEM(i + 1) : nullptr;
        if (!descriptor) {
            throw standardError(errc::ObjectVariableNotSet, "EmpSch_Detail");
        }
        grid::GridColumn& column = m_grid.column(i);
        column.setCaption(descriptor->Key());
        column.setHeadingAlignment(grid::Alignment::Center);
        column.setBold(false);
        // A negative width hides the column: the width becomes 0, the descriptor's Visible is set
        // false (read back below) and sizing is off. A width of exactly 0 keeps the descriptor's
        // visibility but forbids sizing.
        if (descriptor->Width() < 0) {
            column.setWidth(0);
            descriptor->setVisible(false);
            column.setAllowSizing(false);
        } else {
            column.setWidth(twips::toPixels(descriptor->Width(), m_grid));
            column.setAllowSizing(descriptor->Width() != 0);
        }
        column.setVisible(descriptor->Visible());
        column.setNumberFormat(descriptor->ColFormat());
        column.setButton(descriptor->Button());
        applyKind(column, *descriptor, reasonList);
    }
    m_grid.holdFields();
}

void ColumnLayout::applyKind(grid::GridColumn& column, Col& descriptor,
                             const ReasonListSource& reasonList) const {
    switch (descriptor.ColType()) {
        // Date, reason and time columns set Button again here, which overrides the descriptor's
        // Button set just above.
        case ctDate:
            column.setButton(!descriptor.Locked());
            column.setNumberFormat(DateFormat);
            column.setEditMask(grid::dateMaskName);
            column.setLocked(descriptor.Locked());
            break;
        case ctInReason:
        case ctOutReason: {
            column.setButton(!descriptor.Locked());
            const bool inReason = descriptor.ColType() == ctInReason;
            // Asking for the list may open it, and the caller may lay the columns out again in
            // doing so; a null list is error 91.
            const std::shared_ptr<data::Recordset> reasons = reasonList(inReason);
            if (!reasons) {
                throw standardError(errc::ObjectVariableNotSet, "EmpSch_Detail");
            }
            fillReasonValueList(column, inReason, *reasons);
            column.setLocked(descriptor.Locked());
            break;
        }
        case ctTime:
            column.setButton(!descriptor.Locked());
            column.setNumberFormat(TimeFormat);
            column.setEditMask(grid::timeMaskPattern);
            // Time columns are locked whatever the descriptor says.
            column.setLocked(true);
            break;
        default:
            column.setLocked(descriptor.Locked());
            break;
    }
}

}  // namespace esd
