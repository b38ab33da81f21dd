/*
 * Serves every page, style sheet and image the browser asks for from the archive, and routes
 * clicked links itself. topicUrl builds chm: addresses, loadResource resolves relative names
 * against the page on show before reading the archive, and followLink either navigates inside the
 * archive or hands the address to the desktop.
 */
#include "output/HelpBrowser.h"

#include <QDesktopServices>
#include <optional>

#include "output/ChmArchive.h"

namespace esd::output {

namespace {

const QString Scheme = QStringLiteral("chm");

}  // namespace

HelpBrowser::HelpBrowser(const ChmArchive& archive, QWidget* parent)
    : QTextBrowser(parent), m_archive(archive) {
    // Without this the browser would follow links on its own, so followLink could not choose
    // between the archive and the desktop.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::followLink);
}

QUrl HelpBrowser::topicUrl(const QString& storedPath) {
    QUrl url;
    url.setScheme(Scheme);
    // A path without a leading slash gets one, so "reason.htm" and "/reason.htm" give the same
    // address.
    url.setPath(storedPath.startsWith(QLatin1Char('/')) ? storedPath
                                                        : QLatin1Char('/') + storedPath);
    return url;
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (url.scheme() != Scheme) {
        return {};
    }
    const std::optional<QByteArray> bytes = m_archive.read(url.path());
    if (!bytes) {
        return {};
    }
    return *bytes;
}

void HelpBrowser::followLink(const QUrl& link) {
    const QUrl url = link.isRelative() ? source().resolved(link) : link;
    if (url.scheme() == Scheme) {
        setSource(url);
    } else {
        QDesktopServices::openUrl(url);
    }
}

}  // namespace esd::output
