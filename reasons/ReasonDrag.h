#pragma once
// Moving a reason in the reason window's list by dragging it with the left mouse button.
//
// The left button going down on the list while an entry is selected arms the drag. The drag
// starts once the pointer, the left button alone held, has moved more than 45 twips from there
// in either direction, and only when the list holds at least two entries. The drag label, never
// shown itself, is then placed over the list line under the pointer and sized like it; an outline
// of its size follows the pointer. Over the list the pointer is the default one, anywhere else
// the no-drop pointer. Releasing the button over the list drops the entry: the line under the
// pointer (its height over the drag label's height, both in whole twips, plus the first line in
// view; past the end, the end) is the entry it goes before. Released elsewhere, nothing moves.
//
// The list owns the entries; the drag only asks it to move one and announces the move.
#include <QObject>
#include <QPoint>

class QLabel;
class QRubberBand;

namespace esd {

class ReasonListBox;

class ReasonDrag : public QObject {
    Q_OBJECT
public:
    // Both must outlive the drag; the label lies in the list's window.
    ReasonDrag(ReasonListBox& list, QLabel& dragLabel);

    bool DragArmed() const { return m_armed; }
    // Where the arming press happened, in twips from the list's top-left corner.
    float DragStartX() const { return m_startX; }
    float DragStartY() const { return m_startY; }
    bool dragging() const { return m_dragging; }

    // The furthest a pointer may move without starting a drag, in twips, in either direction.
    static constexpr float Threshold = 45.0F;

Q_SIGNALS:
    // An entry was dropped: the list already shows the new order.
    void entryMoved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void press(const QPoint& at, Qt::MouseButton button);
    void move(const QPoint& at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void release(const QPoint& at);
    void startDrag(const QPoint& at);
    void followPointer(const QPoint& at);
    void endDrag();
    // Whether a point of the list's viewport lies over the list.
    bool overList(const QPoint& at) const;

    ReasonListBox& m_list;
    // The watched viewport, kept apart from the list: it still sends events while the list is
    // being destroyed, when the list can no longer be asked for it.
    const QObject* m_viewport;
    QLabel& m_dragLabel;
    QRubberBand* m_outline;
    bool m_armed = false;
    bool m_dragging = false;
    float m_startX = 0;
    float m_startY = 0;
};

}  // namespace esd
