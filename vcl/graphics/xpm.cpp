/*
 * Cuts the quoted strings out of an XPM file's C source and passes them to Qt as an in-memory
 * picture; a file that cannot be opened or holds no complete string gives a null pixmap.
 */
#include "xpm.h"

#include <QFile>
#include <QImage>
#include <vector>

namespace vcl {

QPixmap readXpm(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The picture's lines are the C strings of the file.
    const QByteArray source = file.readAll();
    std::vector<QByteArray> lines;
    for (qsizetype open = source.indexOf('"'); open >= 0; open = source.indexOf('"', open + 1)) {
        const qsizetype close = source.indexOf('"', open + 1);
        if (close < 0)
            break;
        lines.push_back(source.mid(open + 1, close - open - 1));
        // Resuming from the closing quote keeps it from opening the next string.
        open = close;
    }
    if (lines.empty())
        return {};
    std::vector<const char *> xpm;
    // These pointers borrow from the arrays in lines, which must stay unchanged until QImage has
    // read them.
    for (const QByteArray &line : lines)
        xpm.push_back(line.constData());
    return QPixmap::fromImage(QImage(xpm.data()));
}

} // namespace vcl
