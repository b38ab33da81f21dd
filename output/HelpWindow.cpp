/*
 * Builds the help window from an archive it owns: a contents tree filled once from the archive's
 * sitemap, beside the page pane reading the same archive. Every way to a page, by context number,
 * default topic or tree entry, ends in openTopic, which splits any anchor off the stored path and
 * sets the browser's source. Tree items carry their stored path under TopicRole.
 */
#include "output/HelpWindow.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSplitter>
#include <QTreeWidget>

#include "output/ChmArchive.h"
#include "output/HelpBrowser.h"
#include "output/HelpContents.h"

namespace esd::output {

namespace {

constexpr int TopicRole = Qt::UserRole;

}  // namespace

// m_browser is made from *m_archive, which works because m_archive is declared, and so
// initialised, before it.
HelpWindow::HelpWindow(std::unique_ptr<ChmArchive> archive, const QString& fileName)
    : QWidget(nullptr, Qt::Window),
      m_archive(std::move(archive)),
      m_fileName(fileName),
      m_contents(new QTreeWidget),
      m_browser(new HelpBrowser(*m_archive, nullptr)) {
    // On close the window is deleted, and the guarded pointer in HelpViewer.cpp goes null.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(m_archive->title().isEmpty() ? QStringLiteral("Help") : m_archive->title());
    m_contents->setHeaderHidden(true);
    m_contents->setAccessibleName(QStringLiteral("Contents"));
    m_browser->setAccessibleName(QStringLiteral("Topic"));
    auto* splitter = new QSplitter;
    splitter->addWidget(m_contents);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 3);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    resize(760, 520);
    fillContents();
    connect(m_contents, &QTreeWidget::itemActivated, this, &HelpWindow::openEntry);
    // Both signals open the entry, so a single click as well as activation shows its topic;
    // opening it twice only sets the same source again.
    connect(m_contents, &QTreeWidget::itemClicked, this, &HelpWindow::openEntry);
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool HelpWindow::showContext(std::uint32_t contextId) {
    const QString topic = m_archive->topicOfContext(contextId);
    if (topic.isEmpty()) {
        return false;
    }
    openTopic(topic);
    return true;
}

void HelpWindow::showContents() {
    // The archive's default topic comes first; without one, the first entry in the tree that has a
    // topic, in depth-first tree order.
    const QString topic =
        m_archive->defaultTopic().isEmpty() ? firstTopic() : m_archive->defaultTopic();
    if (!topic.isEmpty()) {
        openTopic(topic);
    }
    m_contents->setFocus();
}

QString HelpWindow::currentTopic() const {
    return m_browser->source().path();
}

void HelpWindow::fillContents() {
    const QString file = m_archive->contentsFile();
    // No contents file, or one that cannot be read, leaves the tree empty; the window still opens.
    const std::optional<QByteArray> sitemap = file.isEmpty() ? std::nullopt : m_archive->read(file);
    if (sitemap) {
        addEntries(parseHelpContents(QString::fromUtf8(*sitemap)), nullptr);
    }
    m_contents->expandAll();
}

void HelpWindow::addEntries(const std::vector<HelpContentsEntry>& entries,
                            QTreeWidgetItem* parent) {
    for (const HelpContentsEntry& entry : entries) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_contents);
        item->setText(0, entry.name);
        // A sitemap may point into a page ("page.htm#part"); the anchor travels with the path.
        const QString local = entry.local.section(QLatin1Char('#'), 0, 0);
        const QString anchor = entry.local.section(QLatin1Char('#'), 1);
        const QString stored = local.isEmpty() ? QString() : m_archive->storedPath(local);
        if (!stored.isEmpty()) {
            item->setData(0, TopicRole,
                          anchor.isEmpty() ? stored : stored + QLatin1Char('#') + anchor);
        }
        addEntries(entry.children, item);
    }
}

void HelpWindow::openEntry(QTreeWidgetItem* item) {
    const QString topic = item ? item->data(0, TopicRole).toString() : QString();
    if (!topic.isEmpty()) {
        openTopic(topic);
    }
}

void HelpWindow::openTopic(const QString& storedPath) {
    // Example: "/page.htm#part" gives chm:/page.htm with fragment "part".
    QUrl url = HelpBrowser::topicUrl(storedPath.section(QLatin1Char('#'), 0, 0));
    const QString anchor = storedPath.section(QLatin1Char('#'), 1);
    if (!anchor.isEmpty()) {
        url.setFragment(anchor);
    }
    m_browser->setSource(url);
}

QString HelpWindow::firstTopic() const {
    for (QTreeWidgetItemIterator it(m_contents); *it; ++it) {
        const QString topic = (*it)->data(0, TopicRole).toString();
        if (!topic.isEmpty()) {
            return topic;
        }
    }
    return {};
}

}  // namespace esd::output
