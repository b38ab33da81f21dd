/*
 * Wraps a chmlib handle that is closed through Closer when the archive is destroyed. open checks
 * that the file exists, opens it and reads the /#SYSTEM header once. read and contains look a path
 * up after storedForm has normalised it. topicOfContext and readHeader parse the special files
 * with the little-endian readers and pass every path they find through storedPath, which drops
 * leading folders until a stored file answers.
 */
#include "output/ChmArchive.h"

#include <chm_lib.h>

#include <QFile>
#include <QtEndian>

namespace esd::output {

namespace {

// Header entry codes of "/#SYSTEM".
constexpr std::uint16_t SystemContentsFile = 0;
constexpr std::uint16_t SystemDefaultTopic = 2;
constexpr std::uint16_t SystemTitle = 3;

// The caller keeps offset plus 4 bytes here, or plus 2 in wordAt, within the array.
std::uint32_t dwordAt(const QByteArray& bytes, qsizetype offset) {
    return qFromLittleEndian<std::uint32_t>(bytes.constData() + offset);
}

std::uint16_t wordAt(const QByteArray& bytes, qsizetype offset) {
    return qFromLittleEndian<std::uint16_t>(bytes.constData() + offset);
}

// A zero-terminated text starting at offset; "" when the offset lies outside.
QString textAt(const QByteArray& bytes, qsizetype offset, qsizetype limit) {
    // limit bounds the scan as well as the start, so a text without a zero ends at limit: offset
    // 10 and limit 14 give at most 4 bytes.
    if (offset < 0 || offset >= limit) {
        return {};
    }
    qsizetype end = offset;
    while (end < limit && bytes.at(end) != '\0') {
        ++end;
    }
    return QString::fromUtf8(bytes.constData() + offset, end - offset);
}

// Backslashes become slashes and a missing leading slash is added: help\a.htm becomes /help/a.htm.
QString storedForm(QString path) {
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
}

}  // namespace

void ChmArchive::Closer::operator()(chmFile* file) const {
    chm_close(file);
}

std::unique_ptr<ChmArchive> ChmArchive::open(const QString& fileName) {
    if (fileName.isEmpty() || !QFile::exists(fileName)) {
        return nullptr;
    }
    // chmlib takes the name as bytes, so it is converted to the file system's encoding.
    chmFile* file = chm_open(QFile::encodeName(fileName).constData());
    if (file == nullptr) {
        return nullptr;
    }
    // new is used here because the constructor is private.
    std::unique_ptr<ChmArchive> archive(new ChmArchive(file));
    // A missing or damaged header leaves the three header fields empty; the archive is still
    // returned.
    archive->readHeader();
    return archive;
}

ChmArchive::ChmArchive(chmFile* file) : m_file(file) {}

ChmArchive::~ChmArchive() = default;

std::optional<QByteArray> ChmArchive::read(const QString& path) const {
    const QByteArray stored = storedForm(path).toUtf8();
    chmUnitInfo unit{};
    if (chm_resolve_object(m_file.get(), stored.constData(), &unit) != CHM_RESOLVE_SUCCESS) {
        return std::nullopt;
    }
    // The bytes are left uninitialised because the retrieve below either fills all of them or the
    // result is dropped.
    QByteArray bytes(static_cast<qsizetype>(unit.length), Qt::Uninitialized);
    // A stored file of zero length is found and returned as an empty array, not as nothing.
    if (unit.length == 0) {
        return bytes;
    }
    const LONGINT64 got =
        chm_retrieve_object(m_file.get(), &unit, reinterpret_cast<unsigned char*>(bytes.data()), 0,
                            static_cast<LONGINT64>(unit.length));
    // A short read counts as no file at all.
    if (got != static_cast<LONGINT64>(unit.length)) {
        return std::nullopt;
    }
    return bytes;
}

bool ChmArchive::contains(const QString& path) const {
    const QByteArray stored = storedForm(path).toUtf8();
    chmUnitInfo unit{};
    return chm_resolve_object(m_file.get(), stored.constData(), &unit) == CHM_RESOLVE_SUCCESS;
}

QString ChmArchive::topicOfContext(std::uint32_t contextId) const {
    const std::optional<QByteArray> map = read(QStringLiteral("/#IVB"));
    const std::optional<QByteArray> strings = read(QStringLiteral("/#STRINGS"));
    // At least the four bytes of the length double word must be present.
    if (!map || !strings || map->size() < 4) {
        return {};
    }
    // The first double word is the length of the pairs that follow; a damaged length never
    // reads past the stored bytes.
    const qsizetype end = std::min<qsizetype>(map->size(), 4 + qsizetype(dwordAt(*map, 0)));
    // Each pair is 8 bytes: context number, then offset into /#STRINGS. A length of 16 gives end
    // 20 and pairs at offsets 4 and 12.
    for (qsizetype pair = 4; pair + 8 <= end; pair += 8) {
        if (dwordAt(*map, pair) == contextId) {
            return storedPath(
                textAt(*strings, qsizetype(dwordAt(*map, pair + 4)), strings->size()));
        }
    }
    return {};
}

void ChmArchive::readHeader() {
    const std::optional<QByteArray> system = read(QStringLiteral("/#SYSTEM"));
    if (!system) {
        return;
    }
    // A version double word, then entries of (code, length, data).
    for (qsizetype entry = 4; entry + 4 <= system->size();) {
        const std::uint16_t code = wordAt(*system, entry);
        const qsizetype length = wordAt(*system, entry + 2);
        const qsizetype data = entry + 4;
        // An entry whose data runs past the end stops the parse; the fields read before it are
        // kept.
        if (data + length > system->size()) {
            break;
        }
        // The text ends at the first zero inside the entry's data, or at the entry's end.
        const QString text = textAt(*system, data, data + length);
        if (code == SystemContentsFile) {
            // Paths go through storedPath, so a header naming a file that is not stored leaves the
            // field empty.
            m_contentsFile = storedPath(text);
        } else if (code == SystemDefaultTopic) {
            m_defaultTopic = storedPath(text);
        } else if (code == SystemTitle) {
            m_title = text;
        }
        entry = data + length;
    }
}

QString ChmArchive::storedPath(QString written) const {
    written = storedForm(written);
    // Stops once only "/" is left. /home/author/help/reason.htm is tried as is, then
    // /author/help/reason.htm, /help/reason.htm and /reason.htm.
    while (written.size() > 1) {
        if (contains(written)) {
            return written;
        }
        // Searching from 1 skips the leading slash, and mid keeps the slash it found as the new
        // leading one.
        const qsizetype nextFolder = written.indexOf(QLatin1Char('/'), 1);
        if (nextFolder < 0) {
            break;
        }
        written = written.mid(nextFolder);
    }
    return {};
}

}  // namespace esd::output
