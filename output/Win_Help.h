#pragma once
// Context help for the component's windows: the help file is chosen once, windows and their
// controls carry help context numbers, and help opens at the topic of the focused control or the
// active window, or else at the table of contents.
//
// The help file is "KTS.CHM" or "RUVUZAD.IRO" in the host application's folder, by the suite
// edition (both read from the host services held by IGlobalHelper). It is chosen by the first
// EnsureHelpFile and kept for the life of the process; SetHelpFile replaces it.
//
// Window handles are widgets: a null handle is "none given", and the handle actually used is
// stored back into the argument. A context number lives in a widget's "HelpContextID" property
// (0 or absent: none).
//
// No message boxes of their own (the viewer reports an unreadable file); failures while finding
// a window or setting context numbers are ignored. EnsureHelpFile fails with error 91 when no
// host services are held. User-interface thread only.
#include <QString>
#include <cstdint>

class QWidget;

namespace esd::Win_Help {

// The property that carries a widget's help context number.
inline constexpr char HelpContextProperty[] = "HelpContextID";

void EnsureHelpFile();
void SetHelpContext(QWidget& window, std::int16_t helpContextId);
void ShowHelp(QWidget*& hwnd);
void ShowHelpContext(QWidget*& hwnd, std::int32_t& contextId);
void ShowHelpContents(QWidget*& hwnd);

// The application's help file setting; "" until EnsureHelpFile or SetHelpFile sets it.
QString HelpFile();
void SetHelpFile(const QString& fileName);

// A widget's help context number; 0 for a null widget or one without.
std::int32_t HelpContextID(const QWidget* widget);

}  // namespace esd::Win_Help
