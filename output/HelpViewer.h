#pragma once
// The help viewer the component's help module calls: one entry point with the viewer's two
// commands, and the one help window it shows.
//
// The window is reused while it shows the same file. Opened while a modal window runs, the help
// window is itself application-modal, so that the user can read and scroll it (a plain window
// would be blocked by the modal one); it is shown without waiting, and the modal window takes
// input again once help is closed.
//
// A help file that is missing or is not a compiled help file: the topic command fails quietly (its
// caller falls back to the table of contents), and the contents command tells the user through
// the modal seam and fails. User-interface thread only.
#include <QString>
#include <cstdint>

class QWidget;

namespace esd::output {

class HelpWindow;

enum class HelpCommand : std::int32_t {
    DisplayToc = 1,    // data: 0
    HelpContext = 15,  // data: the context number
};

// The window now showing, or null; false when the command failed.
bool HtmlHelp(QWidget* owner, const QString& helpFile, HelpCommand command, std::uint32_t data);

// The help window on show, null when none is open.
HelpWindow* shownHelpWindow();

}  // namespace esd::output
