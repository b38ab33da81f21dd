// The help module: choosing the help file, context numbers on windows, and the fall-back order
// from a topic to the table of contents and from the active window to the host's form.
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gmock/gmock.h>

#include "HelpFixture.h"
#include "platform/ui/MessageBoxCodes.h"
#include "platform/values/Error.h"

namespace esd::test {
namespace {

using ::testing::HasSubstr;

class WinHelpTest : public HelpFixture {
protected:
    // A window with two controls, shown and active, with focus on the text box.
    struct Form {
        // The window is declared before the two controls because their initializers pass &window
        // as parent. Reordering the members would hand them a widget that is not yet built. As
        // children, both controls are deleted with the window when the Form goes out of scope.
        QWidget window;
        QLineEdit* text = new QLineEdit(&window);
        QPushButton* button = new QPushButton(QStringLiteral("OK"), &window);
    };

    // Moves the button 40 pixels down so the two controls do not overlap, then shows the window,
    // activates it and puts focus on the text box. A fatal assertion inside this helper returns
    // only from activate, not from the calling test.
    static void activate(Form& form) {
        form.button->move(0, 40);
        form.window.show();
        QApplication::setActiveWindow(&form.window);
        form.text->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form.window));
    }
};

// The first EnsureHelpFile picks KTS.CHM. After switching to useServices(false), a second call
// still reports KTS.CHM, so the choice is kept once made. The other edition's file appears only
// after SetHelpFile({}) empties the stored name and EnsureHelpFile chooses again.
TEST_F(WinHelpTest, HelpFileIsChosenOnceByEditionInTheApplicationFolder) {
    useServices(true);
    Win_Help::EnsureHelpFile();
    EXPECT_EQ(Win_Help::HelpFile(), QString::fromStdString(folder()) + "KTS.CHM");
    useServices(false);
    Win_Help::EnsureHelpFile();
    EXPECT_EQ(Win_Help::HelpFile(), QString::fromStdString(folder()) + "KTS.CHM");

    Win_Help::SetHelpFile({});
    Win_Help::EnsureHelpFile();
    EXPECT_EQ(Win_Help::HelpFile(), QString::fromStdString(folder()) + "RUVUZAD.IRO");
}

// useServices is never called here, so EnsureHelpFile runs without host services. It must throw
// ObjectVariableNotSet and leave the help file name empty rather than half-chosen.
TEST_F(WinHelpTest, WithoutHostServicesTheHelpFileCannotBeChosen) {
    try {
        Win_Help::EnsureHelpFile();
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.number(), errc::ObjectVariableNotSet);
    }
    EXPECT_EQ(Win_Help::HelpFile(), QString());
}

// A single SetHelpContext call stamps 3027 on the window and on each of its child controls.
// HelpContextID answers 0 for a null widget instead of failing.
TEST_F(WinHelpTest, SetHelpContextTagsTheWindowAndEveryControl) {
    Form form;
    Win_Help::SetHelpContext(form.window, 3027);
    EXPECT_EQ(Win_Help::HelpContextID(&form.window), 3027);
    EXPECT_EQ(Win_Help::HelpContextID(form.text), 3027);
    EXPECT_EQ(Win_Help::HelpContextID(form.button), 3027);
    EXPECT_EQ(Win_Help::HelpContextID(nullptr), 0);
}

// Each case pairs a number on the window with a number on the focused text box. A non-zero number
// on the control beats the window's number. If the control has 0, the window's number is used, and
// if both are 0 the contents page welcome.htm is shown. hwnd is an output parameter that must come
// back as the active window.
TEST_F(WinHelpTest, ShowHelpOpensTheTopicOfTheFocusedControlOrElseOfTheWindow) {
    install(QStringLiteral("KTS.CHM"));
    useServices(true);
    struct Case {
        const char* name;
        std::int16_t window;
        std::int16_t focused;
        const char* topic;
    };
    const Case cases[] = {
        {"FocusedControlWins", 3032, 3027, "/reasons.htm"},
        {"ControlWithoutNumberTakesTheWindows", 3032, 0, "/insert.htm"},
        {"NoNumberAnywhereShowsContents", 0, 0, "/welcome.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form form;
        Win_Help::SetHelpContext(form.window, c.window);
        // This overwrites the number SetHelpContext just stamped on the text box, so the focused
        // control can carry a number different from the window's, including 0.
        form.text->setProperty(Win_Help::HelpContextProperty, int(c.focused));
        activate(form);
        QWidget* hwnd = nullptr;
        Win_Help::ShowHelp(hwnd);
        EXPECT_EQ(shownTopic(), QString::fromLatin1(c.topic));
        EXPECT_EQ(hwnd, &form.window);
        // The help is closed between cases, so each case's topic comes from its own ShowHelp call.
        closeHelp();
    }
    // None of the three cases may raise a message box.
    EXPECT_TRUE(m_seam.messages().empty());
}

// 3099 is a context number with no topic, so ShowHelpContext must open the contents page. It must
// also fill the contents tree instead of reporting an error.
TEST_F(WinHelpTest, AnUnknownContextNumberFallsBackToTheContents) {
    install(QStringLiteral("KTS.CHM"));
    useServices(true);
    Form form;
    activate(form);
    QWidget* hwnd = nullptr;
    std::int32_t contextId = 3099;
    Win_Help::ShowHelpContext(hwnd, contextId);
    EXPECT_EQ(hwnd, &form.window);
    ASSERT_TRUE(helpWindow());
    EXPECT_EQ(shownTopic(), QStringLiteral("/welcome.htm"));
    EXPECT_GT(helpWindow()->contents().topLevelItemCount(), 0);
    EXPECT_TRUE(m_seam.messages().empty());
}

// The missing file gives exactly one exclamation message, titled Help and naming the file. No help
// window is opened.
TEST_F(WinHelpTest, AMissingHelpFileIsReportedOnceAndOpensNothing) {
    useServices(false);  // RUVUZAD.IRO, which the folder does not hold
    QWidget* hwnd = nullptr;
    std::int32_t contextId = 3027;
    Win_Help::ShowHelpContext(hwnd, contextId);
    EXPECT_FALSE(helpWindow());
    ASSERT_EQ(m_seam.messages().size(), 1u);
    EXPECT_THAT(m_seam.messages()[0].text.toStdString(), HasSubstr("RUVUZAD.IRO"));
    EXPECT_THAT(m_seam.messages()[0].text.toStdString(), HasSubstr("missing or cannot be read"));
    EXPECT_EQ(m_seam.messages()[0].title, QStringLiteral("Help"));
    EXPECT_EQ(m_seam.messages()[0].icon, ui::vbExclamation);
}

// The file exists under the expected name but holds plain text, so opening it as help fails. That
// failure must produce the same single message and no window as a missing file.
TEST_F(WinHelpTest, AFileThatIsNoHelpFileIsReportedLikeAMissingOne) {
    QFile foreign(QString::fromStdString(folder()) + "KTS.CHM");
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("not a help file");
    foreign.close();
    useServices(true);
    QWidget* hwnd = nullptr;
    Win_Help::ShowHelp(hwnd);
    EXPECT_FALSE(helpWindow());
    EXPECT_EQ(m_seam.messages().size(), 1u);
}

// With no active window, the handle comes from the host form. When the host form is a main window
// with an MDI area, the handle is that area's active sub-window instead.
TEST_F(WinHelpTest, WithoutAnActiveWindowTheHandleComesFromTheHostForm) {
    install(QStringLiteral("KTS.CHM"));
    useServices(true);
    // Precondition: if some window were active, ShowHelpContents would take its handle and the
    // host-form path would go untested.
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    // Its callers have chosen the help file before they fall back to the contents.
    Win_Help::EnsureHelpFile();
    {
        QWidget hostForm;
        m_igh.GIC()->SetHostForm(&hostForm);
        QWidget* hwnd = nullptr;
        Win_Help::ShowHelpContents(hwnd);
        EXPECT_EQ(hwnd, &hostForm);
        EXPECT_EQ(shownTopic(), QStringLiteral("/welcome.htm"));
        closeHelp();
    }
    {
        QMainWindow frame;
        auto* area = new QMdiArea;
        frame.setCentralWidget(area);
        QMdiSubWindow* child = area->addSubWindow(new QWidget);
        area->setActiveSubWindow(child);
        m_igh.GIC()->SetHostForm(&frame);
        QWidget* hwnd = nullptr;
        Win_Help::ShowHelpContents(hwnd);
        EXPECT_EQ(hwnd, area->activeSubWindow());
        EXPECT_NE(hwnd, nullptr);
    }
    // Both host forms were destroyed at the end of their blocks, so the host form is reset to null
    // here.
    m_igh.GIC()->SetHostForm(nullptr);
}

}  // namespace
}  // namespace esd::test
