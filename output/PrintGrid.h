#pragma once
// Prints or previews what a data grid shows as a report: the printer of the current printer
// settings (Print_Lib), a page header with the title, a footer with the host's date and time on
// the left and "Page: n of N" in the centre, quarter-inch margins, and a preview window of 90 %
// of the screen, centred. Only the selected rows are printed when any row is selected.
//
// With keepStyles false the grid's row and cell styling is switched off for the job and put back
// afterwards exactly as it was. A printer that cannot be selected is reported ("Printing") and
// the job goes on. Errors of the grid and its print facility reach the caller (the styling then
// stays off). User-interface thread only.
#include <QString>

namespace esd::grid {
class DataGrid;
}

namespace esd::output {

void PrintGrid(grid::DataGrid& Grid, const QString& Title, bool Landscape, bool Preview,
               bool KeepStyles);

}  // namespace esd::output
