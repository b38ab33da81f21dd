/*
 * Turns mouse events on the list's viewport into a drag that moves one entry to another line. The
 * event filter hands presses, moves and releases to press, move and release, which share the armed
 * and dragging flags: a press arms, a move past the threshold starts the drag and every later move
 * makes the outline follow, and a release over the list asks the list to move the selected entry
 * and then emits entryMoved. endDrag clears both flags and always runs before the move.
 */
#include "reasons/ReasonDrag.h"

#include <QLabel>
#include <QMouseEvent>
#include <QRubberBand>
#include <cmath>

#include "platform/ui/Twips.h"
#include "reasons/ReasonListBox.h"

namespace esd {

// The list is the parent, so the drag goes with it; the outline is a child of the list's window,
// so it can be drawn outside the list's own area.
ReasonDrag::ReasonDrag(ReasonListBox& list, QLabel& dragLabel)
    : QObject(&list),
      m_list(list),
      m_viewport(list.viewport()),
      m_dragLabel(dragLabel),
      m_outline(new QRubberBand(QRubberBand::Rectangle, list.window())) {
    m_list.viewport()->installEventFilter(this);
}

bool ReasonDrag::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_viewport) {
        return false;
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Returning false lets the list still see the press and select the pressed line.
            press(mouse->position().toPoint(), mouse->button());
            return false;
        }
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            move(mouse->position().toPoint(), mouse->buttons(), mouse->modifiers());
            // While dragging the list must not select the lines the pointer crosses.
            return m_dragging;
        }
        case QEvent::MouseButtonRelease: {
            // A release that ends no drag reaches the list unchanged.
            if (!m_dragging) {
                return false;
            }
            release(static_cast<QMouseEvent*>(event)->position().toPoint());
            return true;
        }
        default:
            return false;
    }
}

void ReasonDrag::press(const QPoint& at, Qt::MouseButton button) {
    // The list selects the pressed line itself once this press reaches it.
    const bool selected = m_list.selectedIndex() >= 0 || m_list.indexAt(at).isValid();
    if (button == Qt::LeftButton && selected) {
        m_armed = true;
        // The start is kept in twips, so the threshold is compared in the same unit.
        m_startX = twips::fromPixels(at.x(), m_list);
        m_startY = twips::fromPixels(at.y(), m_list);
    }
}

void ReasonDrag::move(const QPoint& at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    if (m_dragging) {
        followPointer(at);
        return;
    }
    // With fewer than two entries there is nothing to reorder; the press stays armed.
    if (m_list.count() < 2) {
        return;
    }
    const bool leftAlone = buttons == Qt::LeftButton && modifiers == Qt::NoModifier;
    if (leftAlone && m_armed) {
        const float dx = std::fabs(twips::fromPixels(at.x(), m_list) - m_startX);
        const float dy = std::fabs(twips::fromPixels(at.y(), m_list) - m_startY);
        // With 15 twips to a pixel, a move of 3 pixels gives 45 twips and starts nothing, while 4
        // pixels give 60 twips and start the drag.
        if (dx <= Threshold && dy <= Threshold) {
            return;
        }
        startDrag(at);
    }
    // Any other move, such as one with a modifier or another button held, disarms, so a drag then
    // needs a new press.
    m_armed = false;
}

void ReasonDrag::startDrag(const QPoint& at) {
    const int height = m_list.lineHeight();
    const QPoint listTopLeft = m_list.viewport()->mapTo(m_list.window(), QPoint(0, 0));
    // Window coordinates: the label spans the viewport's width and is centred on the pointer's
    // height.
    m_dragLabel.setGeometry(listTopLeft.x(), listTopLeft.y() + at.y() - height / 2,
                            m_list.viewport()->width(), height);
    m_dragging = true;
    m_outline->setGeometry(m_dragLabel.geometry());
    m_outline->show();
    m_outline->raise();
    followPointer(at);
}

void ReasonDrag::followPointer(const QPoint& at) {
    QPoint inWindow = m_list.viewport()->mapTo(m_list.window(), at);
    QRect outline = m_dragLabel.geometry();
    // Only the height follows the pointer; the outline stays over the list horizontally.
    outline.moveTop(inWindow.y() - outline.height() / 2);
    m_outline->setGeometry(outline);
    if (overList(at)) {
        m_list.viewport()->unsetCursor();
    } else {
        m_list.viewport()->setCursor(Qt::ForbiddenCursor);
    }
}

void ReasonDrag::release(const QPoint& at) {
    const bool dropped = overList(at);
    // Read before endDrag, while the selection still stands.
    const int from = m_list.selectedIndex();
    // Hides the outline and restores the pointer even when nothing is dropped.
    endDrag();
    if (!dropped || from < 0) {
        return;
    }
    const auto wholeTwips = [this](int pixels) {
        return std::lround(twips::fromPixels(pixels, m_list));
    };
    int before = int(wholeTwips(at.y()) / wholeTwips(m_dragLabel.height())) + m_list.topIndex();
    // A drop below the last line gives the entry count, which puts the entry at the end.
    before = std::min(before, m_list.count());
    m_list.moveEntry(from, before);
    Q_EMIT entryMoved();
}

void ReasonDrag::endDrag() {
    m_dragging = false;
    m_armed = false;
    m_outline->hide();
    m_list.viewport()->unsetCursor();
}

bool ReasonDrag::overList(const QPoint& at) const {
    return m_list.viewport()->rect().contains(at);
}

}  // namespace esd
