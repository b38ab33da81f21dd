// Reading a compiled help file: the context map, the header, stored pages and images, the table
// of contents, and the help window's pages and links.
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

#include <gmock/gmock.h>

#include "HelpFixture.h"
#include "output/ChmArchive.h"
#include "output/HelpBrowser.h"
#include "output/HelpContents.h"

namespace esd::test {
namespace {

using output::ChmArchive;
using output::HelpContentsEntry;

// Context numbers come from the archive's map; an unmapped number and zero both give an empty
// string rather than failing.
TEST(ChmArchiveTest, ContextNumbersMapToTheirStoredTopics) {
    const std::unique_ptr<ChmArchive> archive = ChmArchive::open(CompiledTestHelp);
    ASSERT_TRUE(archive);
    struct Case {
        const char* name;
        std::uint32_t contextId;
        const char* topic;
    };
    const Case cases[] = {
        {"ReasonWindow", 3027, "/reasons.htm"},
        {"InsertWindow", 3032, "/insert.htm"},
        {"TopicInAFolder", 4100, "/topics/deep.htm"},
        {"UnmappedNumber", 3028, ""},
        {"Zero", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(archive->topicOfContext(c.contextId), QString::fromLatin1(c.topic));
    }
}

// The header gives the contents file, the default topic and the title, and both paths carry a
// leading slash.
TEST(ChmArchiveTest, HeaderNamesContentsDefaultTopicAndTitle) {
    const std::unique_ptr<ChmArchive> archive = ChmArchive::open(CompiledTestHelp);
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->contentsFile(), QStringLiteral("/Contents.hhc"));
    EXPECT_EQ(archive->defaultTopic(), QStringLiteral("/welcome.htm"));
    EXPECT_EQ(archive->title(), QStringLiteral("Timecard Test Help"));
}

// read accepts paths with or without the leading slash and returns an empty optional for a missing
// file. storedPath turns backslashes into slashes, still finds /topics/deep.htm when extra folders
// are written in front of it, and gives an empty string when nothing stored matches.
TEST(ChmArchiveTest, StoredFilesReadBackWhole) {
    const std::unique_ptr<ChmArchive> archive = ChmArchive::open(CompiledTestHelp);
    ASSERT_TRUE(archive);
    const std::optional<QByteArray> page = archive->read(QStringLiteral("topics/deep.htm"));
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->contains("A topic in a folder"));
    const std::optional<QByteArray> image = archive->read(QStringLiteral("/marker.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(QImage::fromData(*image).size(), QSize(4, 4));
    EXPECT_FALSE(archive->read(QStringLiteral("/missing.htm")));
    // Paths as an author's tools write them: backslashes, the author's folders in front.
    EXPECT_EQ(archive->storedPath(QStringLiteral("topics\\deep.htm")),
              QStringLiteral("/topics/deep.htm"));
    EXPECT_EQ(archive->storedPath(QStringLiteral("C:/Help/Source/topics/deep.htm")),
              QStringLiteral("/topics/deep.htm"));
    EXPECT_EQ(archive->storedPath(QStringLiteral("/elsewhere/nothing.htm")), QString());
}

// open returns null for a missing file, for a file of 8192 'x' bytes that is not a help archive,
// and for an empty path.
TEST(ChmArchiveTest, MissingOrForeignFilesDoNotOpen) {
    QTemporaryDir folder;
    QFile foreign(folder.filePath(QStringLiteral("KTS.CHM")));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write(QByteArray(8192, 'x'));
    foreign.close();
    EXPECT_FALSE(ChmArchive::open(folder.filePath(QStringLiteral("RUVUZAD.IRO"))));
    EXPECT_FALSE(ChmArchive::open(foreign.fileName()));
    EXPECT_FALSE(ChmArchive::open(QString()));
}

#ifdef ESD_DEMO_HELP_FILE
// Built only when ESD_DEMO_HELP_FILE is defined; the demo file maps the same context numbers as
// the test file to different topics.
TEST(ChmArchiveTest, TheDemosHelpFileHasTheTopicsOfTheComponentsWindows) {
    const std::unique_ptr<ChmArchive> archive =
        ChmArchive::open(QStringLiteral(ESD_DEMO_HELP_FILE));
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->topicOfContext(3027), QStringLiteral("/reason-list.htm"));
    EXPECT_EQ(archive->topicOfContext(3032), QStringLiteral("/insert-pair.htm"));
}
#endif

// One line per entry: indentation by depth, the name, and the topic after "->".
void describe(const std::vector<HelpContentsEntry>& entries, int depth, QStringList& lines) {
    // Recurses depth-first, so each entry's children follow it, indented two more spaces per
    // level; an entry without a Local topic shows its name alone.
    for (const HelpContentsEntry& entry : entries) {
        lines << QString(depth * 2, QLatin1Char(' ')) + entry.name +
                     (entry.local.isEmpty() ? QString() : QStringLiteral(" -> ") + entry.local);
        describe(entry.children, depth + 1, lines);
    }
}

// Local values stay as the sitemap writes them, with no leading slash and with any anchor kept,
// unlike the archive's stored paths.
TEST(HelpContentsTest, SitemapNestingNamesAndTopics) {
    const std::unique_ptr<ChmArchive> archive = ChmArchive::open(CompiledTestHelp);
    ASSERT_TRUE(archive);
    QStringList lines;
    describe(output::parseHelpContents(QString::fromUtf8(*archive->read(archive->contentsFile()))),
             0, lines);
    EXPECT_EQ(
        lines,
        QStringList({"Welcome -> welcome.htm", "Windows", "  Choosing a reason -> reasons.htm",
                     "  Inserting a pair -> insert.htm", "Deep topic -> topics/deep.htm#part"}));
}

// The parser keeps whatever it managed to read. An unclosed list still yields its entry, and stray
// closing tags before the first list are ignored. A list nested before any entry still puts its
// entry at the top level, and param names may be in any case and unquoted or single-quoted.
TEST(HelpContentsTest, DamagedSitemapsGiveWhatCouldBeRead) {
    struct Case {
        const char* name;
        const char* sitemap;
        QStringList lines;
    };
    const Case cases[] = {
        {"Empty", "", {}},
        {"UnclosedList",
         "<ul><li><object type=\"text/sitemap\"><param name=\"Name\" value=\"A\">"
         "<param name=\"Local\" value=\"a.htm\"></object><ul>",
         {"A -> a.htm"}},
        {"StrayClosingLists",
         "</ul></ul><ul><li><object><param name=name value=B></object>",
         {"B"}},
        {"NestedListBeforeAnyEntry",
         "<ul><ul><li><object><param name='Name' value='C'></object></ul></ul>",
         {"C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines;
        describe(output::parseHelpContents(QString::fromLatin1(c.sitemap)), 0, lines);
        EXPECT_EQ(lines, c.lines);
    }
}

class HelpWindowTest : public HelpFixture {};

// Context 4100 opens the stored topic inside the topics folder; its relative image and link
// resolve against that folder inside the archive, so ../marker.png is the root image and Back
// opens the welcome page.
TEST_F(HelpWindowTest, PagesShowWithImagesAndLinksFromInsideTheFile) {
    QWidget* owner = nullptr;
    ASSERT_TRUE(output::HtmlHelp(owner, CompiledTestHelp, output::HelpCommand::HelpContext, 4100));
    output::HelpWindow* window = helpWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->currentTopic(), QStringLiteral("/topics/deep.htm"));
    QTextBrowser& browser = window->browser();
    EXPECT_THAT(browser.toPlainText().toStdString(), ::testing::HasSubstr("A topic in a folder"));
    // The image beside the page's folder resolves inside the file.
    const QVariant image =
        browser.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("../marker.png")));
    EXPECT_EQ(QImage::fromData(image.toByteArray()).size(), QSize(4, 4));

    // A click on the link "Back" (relative, one folder up) opens the welcome page.
    const int linkAt = browser.toPlainText().indexOf(QStringLiteral("Back")) + 1;
    QTextCursor cursor(browser.document());
    cursor.setPosition(linkAt);
    const QPoint linkPoint = browser.cursorRect(cursor).center();
    QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, linkPoint);
    EXPECT_EQ(window->currentTopic(), QStringLiteral("/welcome.htm"));
}

// DisplayToc opens on the default topic, and a click on a contents item opens that item's topic in
// the browser.
TEST_F(HelpWindowTest, ContentsEntriesOpenTheirTopics) {
    QWidget* owner = nullptr;
    ASSERT_TRUE(output::HtmlHelp(owner, CompiledTestHelp, output::HelpCommand::DisplayToc, 0));
    output::HelpWindow* window = helpWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->currentTopic(), QStringLiteral("/welcome.htm"));
    QTreeWidget& contents = window->contents();
    const QList<QTreeWidgetItem*> found =
        contents.findItems(QStringLiteral("Inserting a pair"), Qt::MatchRecursive);
    // Exactly one match, so the click below lands on that item.
    ASSERT_EQ(found.size(), 1);
    QTest::mouseClick(contents.viewport(), Qt::LeftButton, {},
                      contents.visualItemRect(found.front()).center());
    EXPECT_EQ(window->currentTopic(), QStringLiteral("/insert.htm"));
    EXPECT_THAT(window->browser().toPlainText().toStdString(),
                ::testing::HasSubstr("Inserting a missed clock pair"));
}

}  // namespace
}  // namespace esd::test
