// esd-demo: the demo host window around the control.
//
//   esd-demo [--database PATH|postgresql://...] [--screenshot FILE.png]
//
// Without --database the embedded SQLite practice in the user's data folder is used (created and
// seeded on first run). --screenshot writes the loaded window to a PNG and exits; it works on the
// offscreen platform, without a display.
#include <QApplication>
#include <QCommandLineParser>
#include <QPixmap>
#include <cstdio>
#include <exception>
#include <memory>

#include "demo/DemoWindow.h"
#include "demo/PracticeDatabase.h"
#include "host/IGlobalHelper.h"
#include "platform/data/Connection.h"
#include "platform/values/Error.h"
#include "suite/PracticeServices.h"

namespace {

struct Options {
    QString database;
    QString screenshot;
};

Options parseOptions(const QApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Timecard details demo host"));
    parser.addHelpOption();
    const QCommandLineOption database(
        QStringLiteral("database"),
        QStringLiteral("SQLite file or PostgreSQL connection string of the practice."),
        QStringLiteral("target"));
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("Write the loaded window to this PNG file and exit."),
        QStringLiteral("file"));
    parser.addOption(database);
    parser.addOption(screenshot);
    parser.process(app);
    return {parser.value(database), parser.value(screenshot)};
}

int run(QApplication& app) {
    const Options options = parseOptions(app);
    const std::string target = options.database.isEmpty()
                                   ? esd::demo::defaultPracticePath()
                                   : options.database.toStdString();
    esd::suite::PracticeConfig config;
    config.connection = esd::demo::openPractice(target);
    config.applicationFolder = QCoreApplication::applicationDirPath().toStdString();
    auto services = std::make_shared<esd::suite::PracticeServices>(std::move(config));
    // Children the control creates (the time pop-up, the time clock) get these services too.
    esd::IGlobalHelper::setServicesFactory([services] { return services; });

    esd::demo::DemoWindow window(services);
    window.resize(1100, 560);
    const std::int32_t pid = window.firstEmployee();
    window.showDay(pid, window.latestDayWithRecords(pid));
    window.show();

    if (!options.screenshot.isEmpty()) {
        QApplication::processEvents();
        if (!window.grab().save(options.screenshot, "PNG")) {
            std::fprintf(stderr, "esd-demo: cannot write %s\n",
                         qPrintable(options.screenshot));
            return 1;
        }
        return 0;
    }
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("EmpScheduleDetails"));
    try {
        return run(app);
    } catch (const esd::Error& error) {
        std::fprintf(stderr, "esd-demo: %s\n", error.description().c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "esd-demo: %s\n", error.what());
    }
    return 1;
}
