/*
 * Paints cells and builds their editors for the grid. Painting draws each cell normally, then
 * overlays a raised push button with a down arrow in columns that have a button. Each editor is
 * either a combo box of a value list's display texts or a frameless line edit with the column's
 * input mask, and carries two dynamic properties: the persistent index of its cell, set when it is
 * created, and the text it showed once filled. setModelData compares the editor's current text
 * with that start text and passes only a changed value to DataGrid::acceptEditedValue. The static
 * helpers read the same two properties for other grid code.
 */
#include "platform/grid/GridDelegate.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>

#include "platform/grid/DataGrid.h"
#include "platform/grid/EditMask.h"
#include "platform/grid/GridView.h"
#include "platform/grid/RecordsetModel.h"

namespace esd::grid {
namespace {

// The text the editor started with, to tell an edit that changed nothing.
constexpr const char* initialTextProperty = "esdInitialText";
// Holds a QPersistentModelIndex, so the tag keeps pointing at the same cell when rows are inserted
// or removed before it.
constexpr const char* editedCellProperty = "esdEditedCell";

// The start text and the current text are both read here, so they compare like with like; for a
// masked line edit displayText includes the mask's blank characters. Any other widget yields an
// empty string, so it never counts as changed.
QString editorText(const QWidget* editor) {
    if (const auto* line = qobject_cast<const QLineEdit*>(editor)) {
        return line->displayText();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(editor)) {
        return combo->currentText();
    }
    return {};
}

}  // namespace

GridDelegate::GridDelegate(DataGrid& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    // The base delegate draws the background and text first, so the button is drawn on top of
    // them.
    QStyledItemDelegate::paint(painter, option, index);
    const GridColumn& column = m_grid.column(index.column());
    if (!column.button()) {
        return;
    }
    QStyleOptionButton button;
    button.rect = m_grid.view().buttonRect(option.rect);
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    // Without a widget in the option, the application style is used.
    QStyle* style = option.widget != nullptr ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
    QStyleOption arrow;
    // The arrow sits 3 pixels inside each edge of the button: a 16 by 16 button gets a 10 by 10
    // arrow.
    arrow.rect = button.rect.adjusted(3, 3, -3, -3);
    arrow.state = QStyle::State_Enabled;
    arrow.palette = option.palette;
    style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, option.widget);
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const {
    QWidget* editor = makeEditor(parent, index);
    // Tagged at creation with the cell being edited, so a commit that arrives after the user has
    // moved still knows its cell.
    editor->setProperty(editedCellProperty, QVariant::fromValue(QPersistentModelIndex(index)));
    return editor;
}

QWidget* GridDelegate::makeEditor(QWidget* parent, const QModelIndex& index) const {
    const GridColumn& column = m_grid.column(index.column());
    if (column.valueList().isDropDown()) {
        auto* combo = new QComboBox(parent);
        // The box and the list it opens read as the column they choose for.
        combo->setAccessibleName(column.caption());
        combo->view()->setAccessibleName(column.caption());
        // Only display texts go into the box; setModelData turns the chosen text back into a value
        // through the same value list.
        for (const ValueItem* entry : column.valueList().dropDownOrder()) {
            combo->addItem(entry->display);
        }
        // Choosing an entry from the list ends the edit with it, as in any drop-down cell. Qt makes
        // editors in a const function; telling the view about its editor changes no state here.
        auto* delegate = const_cast<GridDelegate*>(this);
        // The delegate is the connection's context, so the lambda is disconnected if the delegate
        // is destroyed first.
        connect(combo, &QComboBox::activated, delegate, [delegate, combo] {
            Q_EMIT delegate->commitData(combo);
            Q_EMIT delegate->closeEditor(combo);
        });
        return combo;
    }
    auto* line = new QLineEdit(parent);
    line->setFrame(false);
    line->setInputMask(qtInputMask(column.editMask()));
    return line;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString shown = m_grid.model().displayText(index.row(), index.column());
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // A shown text that is not in the list gives index -1, an empty selection, so the recorded
        // start text is empty.
        combo->setCurrentIndex(combo->findText(shown));
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(shown);
    }
    // Recorded after the editor is filled, so the start text is exactly what the user first saw,
    // mask formatting included.
    editor->setProperty(initialTextProperty, editorText(editor));
}

bool GridDelegate::holdsChangedText(const QWidget* editor) {
    // A null editor counts as unchanged.
    return editor != nullptr && editorText(editor) != startText(editor);
}

QString GridDelegate::startText(const QWidget* editor) {
    return editor->property(initialTextProperty).toString();
}

QModelIndex GridDelegate::editedCell(const QWidget* editor) {
    // If the edited row has been removed, the persistent index is invalid and so is the returned
    // index.
    return editor->property(editedCellProperty).value<QPersistentModelIndex>();
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                const QModelIndex& index) const {
    // An editor that was opened and closed without a change writes nothing.
    if (!holdsChangedText(editor)) {
        return;
    }
    const QString text = editorText(editor);
    if (qobject_cast<QComboBox*>(editor) != nullptr) {
        // A text that the value list cannot map back to a value is dropped without writing
        // anything.
        const auto value = m_grid.column(index.column()).valueList().valueOf(text);
        if (value) {
            m_grid.acceptEditedValue(index.column(), *value);
        }
        return;
    }
    // The model argument is not used; the text goes to the grid as a string value for the column.
    m_grid.acceptEditedValue(index.column(), Variant(text.toStdString()));
}

}  // namespace esd::grid
