/*
 * Wraps one cups_dest_t from the CUPS scheduler and turns its IPP defaults into the numeric codes
 * of QueueDefaults. open and openDefault fetch the destination with cupsGetNamedDest into a Dest,
 * whose destructor frees it. defaults and offersPaperSource each copy the destination's info into
 * a scoped DestInfo for the length of the call, then map IPP keywords and enums through the small
 * code helpers. queueNames fetches the whole list on its own and frees it before returning.
 */
#include "output/CupsDestination.h"

#include <cups/cups.h>

#include <array>
#include <cstring>

namespace esd::output {

// Holds the single destination cupsGetNamedDest returns, freed as a list of one.
struct CupsDestination::Dest {
    cups_dest_t* dest = nullptr;
    ~Dest() {
        if (dest != nullptr) {
            cupsFreeDests(1, dest);
        }
    }
};

namespace {

class DestInfo {
public:
    // The info comes from the scheduler and may be null; every caller checks get() before looking
    // anything up.
    explicit DestInfo(cups_dest_t* dest) : m_info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {}
    ~DestInfo() {
        if (m_info != nullptr) {
            cupsFreeDestInfo(m_info);
        }
    }
    DestInfo(const DestInfo&) = delete;
    DestInfo& operator=(const DestInfo&) = delete;
    cups_dinfo_t* get() const { return m_info; }

private:
    cups_dinfo_t* m_info;
};

ipp_attribute_t* defaultOf(cups_dest_t* dest, cups_dinfo_t* info, const char* option) {
    return cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, option);
}

// The media keyword is matched by prefix, so any size suffix passes: iso_a4_210x297mm gives 9.
// Unlisted media give 0.
std::int16_t paperSizeCode(const char* media) {
    struct Paper {
        const char* prefix;
        std::int16_t code;
    };
    static constexpr std::array<Paper, 8> papers{{{"na_letter_", 1},
                                                   {"na_legal_", 5},
                                                   {"na_executive_", 7},
                                                   {"iso_a3_", 8},
                                                   {"iso_a4_", 9},
                                                   {"iso_a5_", 11},
                                                   {"jis_b5_", 13},
                                                   {"na_ledger_", 3}}};
    for (const Paper& paper : papers) {
        if (std::strncmp(media, paper.prefix, std::strlen(paper.prefix)) == 0) {
            return paper.code;
        }
    }
    return 0;
}

// tray-1 gives 1 and manual gives 4; any keyword not listed gives 0.
std::int16_t sourceCode(const char* source) {
    if (std::strcmp(source, "auto") == 0) {
        return 7;
    }
    if (std::strcmp(source, "manual") == 0) {
        return 4;
    }
    if (std::strcmp(source, "top") == 0 || std::strcmp(source, "main") == 0 ||
        std::strcmp(source, "tray-1") == 0) {
        return 1;
    }
    if (std::strcmp(source, "bottom") == 0 || std::strcmp(source, "tray-2") == 0) {
        return 2;
    }
    return 0;
}

// Any value but the two two-sided keywords, one-sided included, gives 1.
std::int16_t duplexCode(const char* sides) {
    if (std::strcmp(sides, "two-sided-long-edge") == 0) {
        return 2;
    }
    if (std::strcmp(sides, "two-sided-short-edge") == 0) {
        return 3;
    }
    return 1;
}

// Normal quality and any other value give -3.
std::int16_t qualityCode(int ippQuality) {
    switch (ippQuality) {
    case IPP_QUALITY_DRAFT:
        return -1;
    case IPP_QUALITY_HIGH:
        return -4;
    default:
        return -3;
    }
}

}  // namespace

CupsDestination::CupsDestination(std::unique_ptr<Dest> dest) : m_dest(std::move(dest)) {}
CupsDestination::~CupsDestination() = default;

std::unique_ptr<CupsDestination> CupsDestination::open(const QString& name) {
    if (name.isEmpty()) {
        return nullptr;  // the scheduler would answer with its default queue
    }
    auto dest = std::make_unique<Dest>();
    // The name goes over as UTF-8; the temporary array lives until the call returns.
    dest->dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.toUtf8().constData(), nullptr);
    if (dest->dest == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<CupsDestination>(new CupsDestination(std::move(dest)));
}

std::unique_ptr<CupsDestination> CupsDestination::openDefault() {
    auto dest = std::make_unique<Dest>();
    // A null name asks the scheduler for its default destination.
    dest->dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (dest->dest == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<CupsDestination>(new CupsDestination(std::move(dest)));
}

QStringList CupsDestination::queueNames() {
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    QStringList names;
    for (int i = 0; i < count; ++i) {
        // An entry with an instance is a variant of a queue; only the queue itself is listed.
        if (dests[i].instance == nullptr) {
            names << QString::fromUtf8(dests[i].name);
        }
    }
    cupsFreeDests(count, dests);
    return names;
}

QString CupsDestination::name() const {
    // Both factories construct only with a found destination, so m_dest->dest is set here.
    return QString::fromUtf8(m_dest->dest->name);
}

// An option the destination does not carry gives a null pointer, which QString::fromUtf8 turns
// into an empty text.
QString CupsDestination::option(const char* name) const {
    return QString::fromUtf8(
        cupsGetOption(name, m_dest->dest->num_options, m_dest->dest->options));
}

QString CupsDestination::makeAndModel() const {
    return option("printer-make-and-model");
}

QString CupsDestination::deviceUri() const {
    return option("device-uri");
}

std::optional<QueueDefaults> CupsDestination::defaults() const {
    // The info is fetched afresh on each call and freed when the call returns.
    const DestInfo info(m_dest->dest);
    if (info.get() == nullptr) {
        return std::nullopt;
    }
    cups_dest_t* dest = m_dest->dest;
    QueueDefaults values;
    // Any orientation other than landscape, the reverse ones included, reads as 1.
    if (ipp_attribute_t* a = defaultOf(dest, info.get(), "orientation-requested")) {
        values.orientation = ippGetInteger(a, 0) == IPP_ORIENT_LANDSCAPE ? 2 : 1;
    }
    if (ipp_attribute_t* a = defaultOf(dest, info.get(), "media")) {
        if (const char* media = ippGetString(a, 0, nullptr)) {
            values.paperSize = paperSizeCode(media);
        }
    }
    if (ipp_attribute_t* a = defaultOf(dest, info.get(), "copies")) {
        values.copies = static_cast<std::int16_t>(ippGetInteger(a, 0));
    }
    if (ipp_attribute_t* a = defaultOf(dest, info.get(), "media-source")) {
        if (const char* source = ippGetString(a, 0, nullptr)) {
            values.defaultSource = sourceCode(source);
        }
    }
    // print-quality is read first, and a per-inch resolution found below overwrites it: high
    // quality with 600 dpi leaves 600.
    if (ipp_attribute_t* a = defaultOf(dest, info.get(), "print-quality")) {
        values.printQuality = qualityCode(ippGetInteger(a, 0));
    }
    if (ipp_attribute_t* a = defaultOf(dest, info.get(), "printer-resolution")) {
        ipp_res_t units = IPP_RES_PER_INCH;
        int yres = 0;
        const int xres = ippGetResolution(a, 0, &yres, &units);
        // A resolution given per centimetre leaves the quality code as it is.
        if (xres > 0 && units == IPP_RES_PER_INCH) {
            values.printQuality = static_cast<std::int16_t>(xres);
        }
    }
    if (ipp_attribute_t* a = defaultOf(dest, info.get(), "sides")) {
        if (const char* sides = ippGetString(a, 0, nullptr)) {
            values.duplex = duplexCode(sides);
        }
    }
    return values;
}

bool CupsDestination::offersPaperSource(std::int16_t code) const {
    const DestInfo info(m_dest->dest);
    if (info.get() == nullptr) {
        return false;
    }
    ipp_attribute_t* sources =
        cupsFindDestSupported(CUPS_HTTP_DEFAULT, m_dest->dest, info.get(), "media-source");
    // A queue that reports no supported sources gives a count of 0 and so false.
    const int count = sources == nullptr ? 0 : ippGetCount(sources);
    for (int i = 0; i < count; ++i) {
        // Each supported keyword is mapped back to a code, so several keywords can match code 1 or
        // 2, and code 0 matches any keyword sourceCode does not list.
        if (const char* source = ippGetString(sources, i, nullptr);
            source != nullptr && sourceCode(source) == code) {
            return true;
        }
    }
    return false;
}

}  // namespace esd::output
