/*
 * Reads a table of contents from sitemap HTML by scanning only for UL, OBJECT and PARAM tags with
 * one pattern, in document order. A stack of lists tracks nesting: each opening UL pushes the list
 * being filled and, when nested, descends into the children of the last entry read; each closing
 * UL pops back. OBJECT tags start and finish an entry, and PARAM tags inside one fill its name and
 * topic through attribute(), the first value of each winning.
 */
#include "output/HelpContents.h"

#include <QRegularExpression>

namespace esd::output {

namespace {

// The value may be double-quoted, single-quoted or bare; the first group that took part gives it,
// so an empty quoted value returns "" instead of falling through to the next group.
QString attribute(const QString& tag, const QString& name) {
    const QRegularExpression pattern(
        name + QStringLiteral(R"re(\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))re"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(tag);
    if (!match.hasMatch()) {
        return {};
    }
    for (int group = 1; group <= 3; ++group) {
        if (match.capturedStart(group) >= 0) {
            return match.captured(group);
        }
    }
    return {};
}

}  // namespace

std::vector<HelpContentsEntry> parseHelpContents(const QString& sitemap) {
    static const QRegularExpression tags(
        QStringLiteral(R"re(<\s*(/?)\s*(ul|object|param)\b[^>]*>)re"),
        QRegularExpression::CaseInsensitiveOption);
    std::vector<HelpContentsEntry> top;
    // The list each open <UL> adds to; entries of a nested list belong to the entry just read.
    std::vector<std::vector<HelpContentsEntry>*> open;
    std::vector<HelpContentsEntry>* current = &top;
    HelpContentsEntry reading;
    bool inObject = false;

    for (auto it = tags.globalMatch(sitemap); it.hasNext();) {
        const QRegularExpressionMatch tag = it.next();
        const bool closing = !tag.captured(1).isEmpty();
        const QString kind = tag.captured(2).toLower();
        if (kind == QLatin1String("ul")) {
            if (!closing) {
                const bool nested = !open.empty();
                open.push_back(current);
                // A UL before any entry of the enclosing list has nothing to attach to, so its
                // entries join the enclosing list itself.
                if (nested && !current->empty()) {
                    current = &current->back().children;
                }
            } else if (!open.empty()) {
                current = open.back();
                open.pop_back();
            }
        } else if (kind == QLatin1String("object")) {
            if (!closing) {
                inObject = true;
                reading = HelpContentsEntry{};
            } else if (inObject) {
                inObject = false;
                if (!reading.name.isEmpty() || !reading.local.isEmpty()) {
                    current->push_back(std::move(reading));
                }
            }
        } else if (inObject) {
            const QString name = attribute(tag.captured(0), QStringLiteral("name")).toLower();
            const QString value = attribute(tag.captured(0), QStringLiteral("value"));
            if (name == QLatin1String("name") && reading.name.isEmpty()) {
                reading.name = value;
            } else if (name == QLatin1String("local") && reading.local.isEmpty()) {
                reading.local = value;
            }
        }
    }
    return top;
}

}  // namespace esd::output
