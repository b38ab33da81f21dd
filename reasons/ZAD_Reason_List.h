#pragma once
// The reason selection window: the clock-out reasons grouped by category on the tabs of a tab
// strip, the list of the selected category over the strip's client area, a prompt, OK and Cancel.
// ChooseReason (ChooseReason.h) loads it, sets it up, shows it modally and reads the outcome; no
// other code uses it.
//
// Outcome: the OK button's tag is "CLICK" while the window is open and becomes "OK" (OK button,
// Enter, a double-click on the list) or "CANCEL" (Cancel button, Esc while Cancel is shown). The
// close box and another window of this application becoming active end the window with the tag
// left at "CLICK"; the close box also clears the list's selection. Every ending hides the window.
//
// A list is read from the database when its tab is selected, never again while it stays loaded.
// A reason dragged to another line (ReasonDrag.h) keeps that place: the category's whole new
// order is saved as the reasons' display sequence in one transaction; when saving fails, nothing
// is saved, the list goes back to the stored order and the user is told why under the window's
// caption. F1 opens the window's help topic.
//
// Failures while the user works in the window are shown there; failures of the set-up
// (setScreenType) reach the caller. User-interface thread only.
#include <QDialog>
#include <QString>
#include <cstdint>
#include <vector>

#include "reasons/ReasonCatalogue.h"

class QLabel;
class QPushButton;
class QTabBar;

namespace esd {

class GlobalServices;
class ReasonDrag;
class ReasonListBox;

class ZAD_Reason_List : public QDialog {
    Q_OBJECT
public:
    static constexpr std::int16_t HelpContext = 3027;

    // The services must outlive the window.
    ZAD_Reason_List(GlobalServices& services, QWidget* parent);
    ~ZAD_Reason_List() override;

    // 5 lays the window out as the tabbed chooser and fills the list of the selected tab.
    std::int16_t ScreenType() const { return m_screenType; }
    void setScreenType(std::int16_t screenType);

    bool DragArmed() const;
    float DragStartX() const;
    float DragStartY() const;

    // Tabs: the six standing ones at first.
    void removeAllTabs();
    void addTab(const QString& code);
    int tabCount() const;
    QString tabTag(int index) const;
    void selectTab(int index);
    int selectedTab() const;
    // The tag of the tab whose reasons the list shows; "" before the first fill.
    QString LoadedTypeTag() const { return m_loadedTypeTag; }

    void setCancelVisible(bool visible);
    void setPrompt(const QString& prompt);

    QString okTag() const { return m_okTag; }
    ReasonListBox& list() const { return *m_list; }

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    void layOutChooser();
    // The panel's twips width holds the standing tabs only in small fonts: a strip whose tabs
    // need more room widens the window by that much, so that no category is hidden behind the
    // strip's scroll buttons.
    void widenForTabs();
    void fillSelectedTab();
    void tabClicked();
    void endWith(const QString& tag);
    void endWithoutReason();
    void saveMovedOrder();
    void showHelp();
    bool endsOnActivationOf(QWidget* active) const;

    ReasonCatalogue m_catalogue;
    QWidget* m_pic;
    QLabel* m_prompt;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QWidget* m_tabStrip;
    QTabBar* m_tabs;
    ReasonListBox* m_list;
    QLabel* m_dragLabel;
    ReasonDrag* m_drag;
    std::int16_t m_screenType = 0;
    QString m_okTag;
    QString m_loadedTypeTag;
    // The order of the loaded category as stored, to go back to when a save fails.
    std::vector<std::int32_t> m_storedOrder;
};

}  // namespace esd
