#pragma once

#include <QPixmap>
#include <QString>

namespace vcl {

// An XPM picture, read by Qt's own XPM reader: a picture opened by its
// file name would load every image plugin to ask it what the file is.
QPixmap readXpm(const QString &path);

} // namespace vcl
