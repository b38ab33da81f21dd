#pragma once
// Jobs that the private scheduler's capturing queues (scripts/lib/cups.sh) copied into
// ESD_CUPS_JOBS as PDF files, read back with the poppler tools.
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QThread>

#include <gtest/gtest.h>

namespace esd::test {

class CapturedJobs {
public:
    // Remembers the jobs already there, so that next() returns only a job printed afterwards.
    CapturedJobs() : m_dir(qEnvironmentVariable("ESD_CUPS_JOBS")) { m_seen = pdfs(); }

    bool available() const { return !m_dir.path().isEmpty() && m_dir.exists(); }

    // The next captured job's PDF path; "" when none arrives within 30 s.
    QString next() {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 30000) {
            for (const QString& name : pdfs()) {
                if (!m_seen.contains(name)) {
                    m_seen.insert(name);
                    return m_dir.filePath(name);
                }
            }
            QThread::msleep(20);
        }
        return {};
    }

    // True when no further job arrives within a second.
    bool noneWithin1s() {
        QThread::msleep(1000);
        return pdfs() == m_seen;
    }

    static QString options(const QString& pdf) {
        QFile file(QString(pdf).replace(QStringLiteral(".pdf"), QStringLiteral(".options")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    static QString run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    static QString text(const QString& pdf) { return run("pdftotext", {"-layout", pdf, "-"}); }
    static int pages(const QString& pdf) {
        const auto match = QRegularExpression(R"(Pages:\s+(\d+))").match(run("pdfinfo", {pdf}));
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    }
    static QSizeF pageSize(const QString& pdf) {
        const auto match = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+))")
                               .match(run("pdfinfo", {pdf}));
        return match.hasMatch()
                   ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble())
                   : QSizeF();
    }

private:
    QSet<QString> pdfs() const {
        const QStringList names = m_dir.entryList({QStringLiteral("job-*.pdf")}, QDir::Files);
        return QSet<QString>(names.begin(), names.end());
    }

    QDir m_dir;
    QSet<QString> m_seen;
};

}  // namespace esd::test
