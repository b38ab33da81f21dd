#pragma once
// Help tests: host services that only know an application folder and the suite edition, an
// application folder holding the compiled test help file under the names the help module looks
// for, and a clean help state per test (no help file chosen, no help window, a scripted seam).
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "host/IGlobalHelper.h"
#include "output/HelpViewer.h"
#include "output/HelpWindow.h"
#include "output/Win_Help.h"
#include "tests/support/ScriptedModalSeam.h"
#include "tests/host/InertServices.h"

namespace esd::test {

inline const QString CompiledTestHelp = QStringLiteral(ESD_TEST_HELP_FILE);

class HelpServices : public InertServices {
public:
    HelpServices(std::string folder, bool suiteEdition)
        : m_folder(std::move(folder)), m_suiteEdition(suiteEdition) {}
    std::string ApplicationFolder() override { return m_folder; }
    bool SuiteEditionSwitch() override { return m_suiteEdition; }

private:
    std::string m_folder;
    bool m_suiteEdition;
};

class HelpFixture : public ::testing::Test {
protected:
    HelpFixture() {
        Win_Help::SetHelpFile({});
        closeHelp();
    }
    ~HelpFixture() override {
        closeHelp();
        Win_Help::SetHelpFile({});
    }

    // The application folder with a separator at the end, as the host gives it.
    std::string folder() const { return m_folder.path().toStdString() + "/"; }

    // Puts the compiled test help file into the application folder under `name`.
    void install(const QString& name) {
        ASSERT_TRUE(QFile::copy(CompiledTestHelp, m_folder.filePath(name)));
    }

    void useServices(bool suiteEdition) {
        m_igh.setGIC(std::make_shared<HelpServices>(folder(), suiteEdition));
    }

    static output::HelpWindow* helpWindow() { return output::shownHelpWindow(); }
    static QString shownTopic() {
        output::HelpWindow* window = helpWindow();
        return window ? window->currentTopic() : QString();
    }

    static void closeHelp() {
        if (output::HelpWindow* window = output::shownHelpWindow()) {
            window->close();
        }
        QApplication::processEvents();
    }

    QTemporaryDir m_folder;
    IGlobalHelper m_igh;
    ui::ScriptedModalSeam m_seam;
    ui::ModalSeamInstaller m_installSeam{m_seam};
};

}  // namespace esd::test
