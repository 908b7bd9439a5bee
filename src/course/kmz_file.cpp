/*
 * Extracts the KML document from a KMZ archive held in memory, within a byte limit. kmlFromKmz
 * checks the zip signature and lists the entries through QuaZip to choose doc.kml, or else the
 * first .kml entry. It then reads that entry in chunks, enforcing the limit, and lets close verify
 * the CRC. Every refusal goes through one lambda that clears the text and stores a reason worded
 * to follow the file's name.
 */
#include "course/kmz_file.h"

#include <QBuffer>
#include <QFileInfo>

#include <optional>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>

namespace rd {

namespace {

// Entry names in messages: short and without control characters.
QString shownEntry(const QString& name)
{
    // Entry names come from the archive; they are cut to 60 characters, and each control character
    // is shown as "?".
    QString s = name.left(60);
    for (QChar& c : s)
        if (c.category() == QChar::Other_Control)
            c = u'?';
    return s;
}

QString megabytes(qint64 bytes)
{
    // One decimal only when the value is not a whole number of megabytes: 10485760 gives "10",
    // 1572864 gives "1.5".
    return QString::number(double(bytes) / (1024 * 1024), 'f', bytes % (1024 * 1024) == 0 ? 0 : 1);
}

struct Entry {
    QString name;
    quint64 declaredSize = 0;
    bool encrypted = false;
};

} // namespace

bool isKmzFileName(const QString& fileName)
{
    // Only the text after the last dot counts, in any case: "route.KMZ" matches, "route.kmz.bak"
    // does not.
    return QFileInfo(fileName).suffix().compare(u"kmz", Qt::CaseInsensitive) == 0;
}

KmzContents kmlFromKmz(const QByteArray& archive, qint64 maximumBytes)
{
    KmzContents out;
    // Returns a copy of out, so entryName may already be set in a refusal; the kml text is always
    // emptied.
    const auto refuse = [&](const QString& why) {
        out.kml.clear();
        out.error = why;
        return out;
    };
    // Every zip begins with a local entry header, or the end record when empty.
    const QString noKml = QStringLiteral("holds no KML file (a KMZ holds doc.kml or another .kml file)");
    if (archive.startsWith("PK\x05\x06"))
        return refuse(noKml); // an empty zip: its end record comes first
    if (!archive.startsWith("PK\x03\x04"))
        return refuse(QStringLiteral("is not a zip archive (a KMZ file is a zip holding a KML file)"));

    QBuffer buffer;
    buffer.setData(archive);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdUnzip))
        return refuse(QStringLiteral("is a damaged zip archive: its list of contents cannot be read (zip error %1)")
                          .arg(zip.getZipError()));

    std::optional<Entry> doc, firstKml;
    // The loop also stops when goToNextFile fails on an error; getZipError after the loop tells an
    // error apart from the end of the list.
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info))
            return refuse(QStringLiteral("is a damaged zip archive: an entry cannot be read (zip error %1)")
                              .arg(zip.getZipError()));
        // Skips directory entries and names not ending in .kml, in any case.
        if (info.name.endsWith(u'/') || !info.name.endsWith(QStringLiteral(".kml"), Qt::CaseInsensitive))
            continue;
        const Entry entry{info.name, info.uncompressedSize, info.isEncrypted()};
        // The whole stored name is compared, so only a doc.kml at the archive root wins and ends
        // the scan; otherwise the first .kml in archive order is kept.
        if (info.name.compare(QStringLiteral("doc.kml"), Qt::CaseInsensitive) == 0) {
            doc = entry;
            break;
        }
        if (!firstKml)
            firstKml = entry;
    }
    if (zip.getZipError() != UNZ_OK)
        return refuse(QStringLiteral("is a damaged zip archive: its list of contents breaks off (zip error %1)")
                          .arg(zip.getZipError()));
    const std::optional<Entry>& chosen = doc ? doc : firstKml;
    if (!chosen)
        return refuse(noKml);
    out.entryName = shownEntry(chosen->name);
    if (chosen->encrypted)
        return refuse(QStringLiteral("%1 is encrypted; save the KMZ without a password").arg(out.entryName));
    const QString tooLarge = QStringLiteral("%1 unpacks to more than %2 MB; a route's KML is far smaller")
                                 .arg(out.entryName, megabytes(maximumBytes));
    // The declared size is checked before anything is unpacked.
    if (chosen->declaredSize > quint64(maximumBytes))
        return refuse(tooLarge);

    // Case-sensitive, so it selects exactly the chosen entry and not another whose name differs
    // only in case.
    if (!zip.setCurrentFile(chosen->name, QuaZip::csSensitive))
        return refuse(QStringLiteral("is a damaged zip archive: %1 cannot be found again (zip error %2)")
                          .arg(out.entryName)
                          .arg(zip.getZipError()));
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("is a damaged zip archive: %1 cannot be opened (zip error %2)")
                          .arg(out.entryName)
                          .arg(file.getZipError()));
    // The header's size may lie: stop at the limit whatever it said.
    constexpr qint64 chunk = 64 * 1024;
    while (true) {
        const QByteArray part = file.read(chunk);
        if (part.isEmpty())
            break;
        // Checked before each append: with a 10 MB limit, reading stops as soon as a chunk would
        // push the total past it, whatever size the header declared.
        if (out.kml.size() + part.size() > maximumBytes)
            return refuse(tooLarge);
        out.kml += part;
    }
    // Recorded before close, because close can replace the error state.
    const bool readFailed = file.getZipError() != UNZ_OK;
    file.close(); // checks the CRC
    if (readFailed || file.getZipError() != UNZ_OK)
        return refuse(QStringLiteral("is a damaged zip archive: %1 does not unpack (zip error %2)")
                          .arg(out.entryName)
                          .arg(file.getZipError()));
    return out;
}

} // namespace rd
