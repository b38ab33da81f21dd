#pragma once
// The help viewer's window: the table of contents of one help file beside the page pane. It opens
// a topic by context number through the file's own context map, or the table of contents with the
// file's default topic; picking an entry of the contents opens its topic.
//
// One window serves the whole application (as the platform viewer did): HelpViewer.h finds it
// or makes it. It deletes itself when closed; Escape closes it, as it does a dialog.
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

class QTreeWidget;
class QTreeWidgetItem;

namespace esd::output {

class ChmArchive;
class HelpBrowser;
struct HelpContentsEntry;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    HelpWindow(std::unique_ptr<ChmArchive> archive, const QString& fileName);
    ~HelpWindow() override;

    QString fileName() const { return m_fileName; }

    // Opens the topic mapped to the context number; false, showing nothing new, when the file
    // maps no stored topic to it.
    bool showContext(std::uint32_t contextId);
    // Opens the default topic (or the first topic of the contents) with the contents in view.
    void showContents();

    // The stored path of the page on show ("/reason.htm"); "" before any.
    QString currentTopic() const;
    QTreeWidget& contents() const { return *m_contents; }
    HelpBrowser& browser() const { return *m_browser; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fillContents();
    void addEntries(const std::vector<HelpContentsEntry>& entries, QTreeWidgetItem* parent);
    void openEntry(QTreeWidgetItem* item);
    void openTopic(const QString& storedPath);
    QString firstTopic() const;

    std::unique_ptr<ChmArchive> m_archive;
    QString m_fileName;
    QTreeWidget* m_contents;
    HelpBrowser* m_browser;
};

}  // namespace esd::output
