// The application's title: the task-bar entry's caption and the error box's.
#include "application.h"

#include <vcl/desktop/desktop.h>
#include <vcl/platform/program.h>

#include <QCoreApplication>
#include <QFileInfo>

QString TApplication::GetTitle() const
{
    if (titleSet_)
        return title_;
    // The executable's name up to its first ".", letters after the first in
    // lower case.
    QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (name.isEmpty())
        name = QString::fromUtf8(vcl::programNames().executable);
    name.truncate(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    return name.left(1) + name.mid(1).toLower();
}

void TApplication::SetTitle(const QString &title)
{
    if (titleSet_ && title == title_)
        return;
    title_ = title;
    titleSet_ = true;
    if (desktop_)
        desktop_->setTitle(title);
}
