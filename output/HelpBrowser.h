#pragma once
// The page pane of the help window: a QTextBrowser whose pages, style sheets and images come from
// inside the help file. Topics are addressed as "chm:/path/page.htm"; relative links and image
// sources resolve against the page that holds them, so a help file's folders work as written.
// Links to other schemes (web pages, mail) go to the desktop's handler.
#include <QTextBrowser>

namespace esd::output {

class ChmArchive;

class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    // The archive must outlive the browser.
    HelpBrowser(const ChmArchive& archive, QWidget* parent);

    // The address of a stored path ("/reason.htm" → "chm:/reason.htm").
    static QUrl topicUrl(const QString& storedPath);

    QVariant loadResource(int type, const QUrl& name) override;

private:
    void followLink(const QUrl& link);

    const ChmArchive& m_archive;
};

}  // namespace esd::output
