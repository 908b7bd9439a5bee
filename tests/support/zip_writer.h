#pragma once
// Builds zip archives in memory as other programs write them, for the
// readers of zipped files.

#include <QBuffer>
#include <QByteArray>
#include <QString>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <utility>
#include <vector>

namespace rd::test {

struct ZipEntry {
    QString name;
    QByteArray bytes;
    qint64 zeroBytes = 0; // written after `bytes` in 1 MB pieces, never held whole
};

inline QByteArray makeZip(const std::vector<ZipEntry>& entries)
{
    QBuffer buffer;
    {
        QuaZip zip(&buffer);
        if (!zip.open(QuaZip::mdCreate))
            return {};
        for (const ZipEntry& e : entries) {
            QuaZipFile file(&zip);
            if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(e.name)))
                return {};
            file.write(e.bytes);
            const QByteArray zeros(1024 * 1024, '\0');
            for (qint64 left = e.zeroBytes; left > 0; left -= zeros.size())
                file.write(zeros.constData(), std::min<qint64>(left, zeros.size()));
            file.close();
        }
        zip.close();
    }
    return buffer.data();
}

// Rewrites the uncompressed size that every header of the archive declares,
// as a forged archive would.
inline void forgeDeclaredSizes(QByteArray& zip, quint32 size)
{
    const auto put = [&](qsizetype at) {
        for (int i = 0; i < 4; ++i)
            zip[at + i] = char((size >> (8 * i)) & 0xff);
    };
    for (qsizetype at = zip.indexOf("PK\x03\x04"); at >= 0; at = zip.indexOf("PK\x03\x04", at + 4))
        put(at + 22);
    for (qsizetype at = zip.indexOf("PK\x01\x02"); at >= 0; at = zip.indexOf("PK\x01\x02", at + 4))
        put(at + 24);
}

} // namespace rd::test
