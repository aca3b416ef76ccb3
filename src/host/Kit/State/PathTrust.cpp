#include "host/Kit/State/PathTrust.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace HostKit {

namespace {

// Each text is marked where it is written, so that lupdate finds it.
QString Tr(const char* text)
{
    return QCoreApplication::translate("PathTrust", text);
}

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString OwnershipProblem(const QString& path, const struct stat& status)
{
    if (status.st_uid != ::geteuid())
        return Tr(QT_TRANSLATE_NOOP("PathTrust", "%1 belongs to another user")).arg(Native(path));
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return Tr(QT_TRANSLATE_NOOP("PathTrust", "%1 can be changed by other users"))
            .arg(Native(path));
    return QString();
}

} // namespace

QString PathTrust::FolderProblem(const QString& folder)
{
    struct stat status
    {
    };
    if (::stat(QFile::encodeName(folder).constData(), &status) != 0)
        return Tr(QT_TRANSLATE_NOOP("PathTrust", "%1 cannot be examined (%2)"))
            .arg(Native(folder), QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISDIR(status.st_mode))
        return Tr(QT_TRANSLATE_NOOP("PathTrust", "%1 is not a folder")).arg(Native(folder));
    return OwnershipProblem(folder, status);
}

QString PathTrust::FileProblem(const QString& path, const struct stat& status)
{
    return OwnershipProblem(path, status);
}

QString PathTrust::MakePrivateFolder(const QString& folder)
{
    const QString parent = QFileInfo(folder).absolutePath();
    if (!QDir().mkpath(parent))
        return Tr(QT_TRANSLATE_NOOP("PathTrust", "the folder %1 could not be created"))
            .arg(Native(parent));
    // Made private as it is created, so no one else ever finds it open.
    if (::mkdir(QFile::encodeName(folder).constData(), S_IRWXU) != 0 && errno != EEXIST)
        return Tr(QT_TRANSLATE_NOOP("PathTrust", "the folder %1 could not be created (%2)"))
            .arg(Native(folder), QString::fromLocal8Bit(std::strerror(errno)));
    return QString();
}

} // namespace HostKit
