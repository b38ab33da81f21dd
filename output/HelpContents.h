#pragma once
// The table of contents of a help file, read from its sitemap (".hhc"): nested lists of entries,
// each with a name and the topic it opens. Entries without a topic are headings.
//
// The sitemap is loose HTML written by many tools; only the nesting of <UL> lists, the sitemap
// <OBJECT> elements and their "Name" and "Local" parameters are read, in any letter case and
// attribute order. Anything else is skipped, and a damaged file gives what could be read.
#include <QString>
#include <vector>

namespace esd::output {

struct HelpContentsEntry {
    QString name;
    QString local;  // the topic's path as written in the sitemap; "" for a heading
    std::vector<HelpContentsEntry> children;
};

std::vector<HelpContentsEntry> parseHelpContents(const QString& sitemap);

}  // namespace esd::output
