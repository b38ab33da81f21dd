#pragma once
// Read access to a compiled HTML help file: its stored files by path, the topic a context number
// maps to, and the contents file and default topic recorded in its header.
//
// The context map is the file's own: "/#IVB" holds pairs of (context number, offset into
// "/#STRINGS"), and "/#STRINGS" holds the topic paths as zero-terminated texts. Compilers differ in
// how they write those paths: some write the path inside the help file ("reason.htm"), others the
// path of the source file on the author's disk ("/home/author/help/reason.htm"). A path is
// therefore resolved by trying it as written and then with its leading folders dropped one at a
// time, until a stored file answers.
//
// Owns the open file; not copyable. User-interface thread only (the underlying reader is not
// thread-safe).
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

struct chmFile;

namespace esd::output {

class ChmArchive {
public:
    // Null when the file is missing or is not a compiled help file.
    static std::unique_ptr<ChmArchive> open(const QString& fileName);

    ~ChmArchive();
    ChmArchive(const ChmArchive&) = delete;
    ChmArchive& operator=(const ChmArchive&) = delete;

    // A stored file by its path inside the help file ("/reason.htm" or "reason.htm"); nothing
    // when there is no such file.
    std::optional<QByteArray> read(const QString& path) const;
    bool contains(const QString& path) const;
    // The stored path ("/reason.htm") for a path as a compiler or a sitemap wrote it, relative or
    // with the author's folders in front; "" when no stored file answers.
    QString storedPath(QString written) const;

    // The stored path ("/reason.htm") of the topic mapped to a context number; "" when the map
    // has no such number or its path names no stored file.
    QString topicOfContext(std::uint32_t contextId) const;

    // From the header: the table of contents ("/toc.hhc") and the default topic; "" when the
    // header names none or names a file that is not stored.
    QString contentsFile() const { return m_contentsFile; }
    QString defaultTopic() const { return m_defaultTopic; }
    QString title() const { return m_title; }

private:
    struct Closer {
        void operator()(chmFile* file) const;
    };

    explicit ChmArchive(chmFile* file);
    void readHeader();

    std::unique_ptr<chmFile, Closer> m_file;
    QString m_contentsFile;
    QString m_defaultTopic;
    QString m_title;
};

}  // namespace esd::output
