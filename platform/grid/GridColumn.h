#pragma once
// One column of a DataGrid: its appearance, its editing rules and its binding to a recordset
// field. Columns are owned by their grid's model and found with DataGrid::column(index or name); a
// reference stays valid until the grid lays out a new data source (or a requery without held
// fields).
//
// Units: width in pixels of the grid (the caller converts from twips). A width of 0 keeps the
// column in the layout with no room; only setVisible(false) hides it.
#include <QString>
#include <cstdint>
#include <string>

#include "platform/grid/GridStyle.h"
#include "platform/grid/ValueList.h"
#include "platform/values/Variant.h"

namespace esd::grid {

class DataGrid;

// Classic alignment codes.
enum class Alignment : std::int32_t { Left = 0, Right = 1, Center = 2, General = 3 };

// The edit masks the grid understands (anything else is rejected with esd::Error 5).
inline constexpr const char* dateMaskName = "Date Mask";       // mm/dd/yyyy
inline constexpr const char* timeMaskPattern = "##\\:##\\ >@M";  // "09:05 AM"

class GridColumn {
public:
    GridColumn(DataGrid& grid, std::int32_t index, QString dataField);
    GridColumn(const GridColumn&) = delete;
    GridColumn& operator=(const GridColumn&) = delete;

    std::int32_t index() const { return m_index; }

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    Alignment headingAlignment() const { return m_headingAlignment; }
    void setHeadingAlignment(Alignment alignment);
    bool bold() const { return m_bold; }
    void setBold(bool bold);

    std::int32_t width() const { return m_width; }
    void setWidth(std::int32_t pixels);  // negative: esd::Error 5
    bool allowSizing() const { return m_allowSizing; }
    void setAllowSizing(bool allow);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);

    // Display format for Vb::format ("mm/dd/yyyy", "HH:MM AM/PM", ...); "" shows the standard text.
    QString numberFormat() const { return m_numberFormat; }
    const std::string& numberFormatUtf8() const { return m_numberFormatUtf8; }
    void setNumberFormat(const QString& format);

    // A button painted at the right of each cell; a click on it raises cellButtonClick.
    bool button() const { return m_button; }
    void setButton(bool on);
    // A locked column's cells never enter edit mode.
    bool isLocked() const { return m_locked; }
    void setLocked(bool locked);
    // "" (none), dateMaskName or timeMaskPattern.
    QString editMask() const { return m_editMask; }
    void setEditMask(const QString& mask);

    ValueList& valueList() { return m_valueList; }
    const ValueList& valueList() const { return m_valueList; }

    // The recordset field shown (matched without regard to case); "" or an unknown name shows
    // empty cells and refuses writes.
    QString dataField() const { return m_dataField; }
    void setDataField(const QString& field);
    // Of dataField() in the grid's data source; -1 when there is none.
    std::int32_t fieldIndex() const { return m_fieldIndex; }

    std::int32_t fetchStyle() const { return m_fetchStyle; }
    void setFetchStyle(std::int32_t mode);  // fetchStyleNone or fetchStyleEveryCell

    // The value in the grid's current row: while the cell is being accepted (valueChanging) the
    // new value, otherwise the recordset's (its edit buffer's, when the row holds a change).
    // No current row, or no such field: esd::Error 5.
    Variant value() const;
    // Writes into the grid's current row (moving the recordset there first); the recordset
    // writes the row back when it is left. Errors as for value(), plus the recordset's own. A text
    // becomes a value of the field's kind (a date text a date, a number text a number, a blank
    // text Null); a text that is no such value stays a grid-only pending text, shown as typed,
    // and the row reports dataChanged until it is reset or left.
    void setValue(const Variant& value);
    // The edit text: what the editor held when the last edit of this cell ended (masks included,
    // e.g. "  /  /    " for an empty date), until the row changes, a new edit starts or a value
    // is written into the cell; otherwise the displayed text.
    QString text() const;

private:
    friend class DataGrid;
    void setIndex(std::int32_t index) { m_index = index; }

    DataGrid& m_grid;
    std::int32_t m_index;
    QString m_dataField;
    QString m_caption;
    Alignment m_headingAlignment = Alignment::Left;
    bool m_bold = false;
    std::int32_t m_width = 100;
    bool m_allowSizing = true;
    bool m_visible = true;
    QString m_numberFormat;
    std::string m_numberFormatUtf8;  // converted once for Vb::format
    std::int32_t m_fieldIndex = -1;  // of m_dataField in the data source
    bool m_button = false;
    bool m_locked = false;
    QString m_editMask;
    ValueList m_valueList;
    std::int32_t m_fetchStyle = fetchStyleNone;
};

}  // namespace esd::grid
