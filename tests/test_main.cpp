// Entry point of every test binary. Widgets need a QApplication, and test discovery runs the
// binaries without the tests' environment, so the offscreen platform is the default here.
#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

namespace {

// Qt keeps every widget reachable until the process ends, so the leak sanitizer never reports a
// window that nobody deletes; the run checks for those itself once the tests are done.
bool windowsOutlivedTheTests() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget* window : windows) {
        std::fprintf(stderr, "A window outlived the tests: %s \"%s\"\n",
                     window->metaObject()->className(), qPrintable(window->objectName()));
    }
    return !windows.isEmpty();
}

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    return windowsOutlivedTheTests() ? EXIT_FAILURE : result;
}
