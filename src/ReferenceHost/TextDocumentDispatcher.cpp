#include "TextDocumentDispatcher.h"

#include "DocumentTabs.h"
#include "host/Kit/State/AtomicFileWriter.h"

#include "host/Common/Exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ReferenceHost {

namespace {

[[noreturn]] void Fail(const QString& message)
{
    throw Common::Exception(message.toStdWString());
}

// Each text is marked where it is written, so that lupdate finds it.
QString Tr(const char* text)
{
    return QCoreApplication::translate("TextDocumentDispatcher", text);
}

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString ReadText(const QString& path)
{
    QFile file(path);
    if (QFileInfo(path).isDir())
        Fail(Tr(QT_TRANSLATE_NOOP("TextDocumentDispatcher", "\"%1\" is a folder, not a document."))
                 .arg(Native(path)));
    if (!file.open(QIODevice::ReadOnly))
        Fail(Tr(QT_TRANSLATE_NOOP("TextDocumentDispatcher",
                                  "The document \"%1\" could not be opened: %2."))
                 .arg(Native(path), file.errorString()));
    if (file.size() > TextDocumentDispatcher::MaxDocumentSize)
        Fail(Tr(QT_TRANSLATE_NOOP("TextDocumentDispatcher",
                                  "The document \"%1\" is too large to open as text."))
                 .arg(Native(path)));
    const QByteArray bytes = file.readAll();
    if (bytes.left(8192).contains('\0'))
        Fail(Tr(QT_TRANSLATE_NOOP("TextDocumentDispatcher",
                                  "The document \"%1\" is not a text document."))
                 .arg(Native(path)));
    return QString::fromUtf8(bytes);
}

} // namespace

TextDocumentDispatcher::TextDocumentDispatcher(DocumentTabs* tabs) : tabs(tabs) {}

TextDocumentDispatcher::~TextDocumentDispatcher() = default;

void TextDocumentDispatcher::OpenPath(const QString& requested)
{
    if (!tabs)
        Fail(Tr(QT_TRANSLATE_NOOP("TextDocumentDispatcher",
                                  "There is no window to show documents in.")));
    const QString path = CanonicalPath(requested);
    const int open = tabs->IndexOf(path);
    if (open >= 0) {
        tabs->setCurrentIndex(open);
    } else {
        tabs->AddDocument(path, ReadText(path));
    }
    AnnounceOpened(path);
}

bool TextDocumentDispatcher::HasCurrent() const
{
    return tabs && tabs->currentIndex() >= 0;
}

void TextDocumentDispatcher::SaveCurrent()
{
    if (!HasCurrent())
        Fail(Tr(QT_TRANSLATE_NOOP("TextDocumentDispatcher", "There is no document to save.")));
    const int index = tabs->currentIndex();
    Write(index, tabs->PathAt(index));
}

void TextDocumentDispatcher::SaveCurrentAs(const QString& requested)
{
    if (!HasCurrent())
        Fail(Tr(QT_TRANSLATE_NOOP("TextDocumentDispatcher", "There is no document to save.")));
    const QString path = CanonicalPath(requested);
    const int other = tabs->IndexOf(path);
    if (other >= 0 && other != tabs->currentIndex())
        Fail(Tr(QT_TRANSLATE_NOOP("TextDocumentDispatcher",
                                  "\"%1\" is open in another tab; close it first."))
                 .arg(Native(path)));
    Write(tabs->currentIndex(), path);
}

void TextDocumentDispatcher::Write(int index, const QString& path)
{
    const QString problem = HostKit::AtomicFileWriter::Write(path, tabs->TextAt(index).toUtf8());
    if (!problem.isEmpty())
        Fail(Tr(QT_TRANSLATE_NOOP("TextDocumentDispatcher",
                                  "The document \"%1\" could not be saved: %2."))
                 .arg(Native(path), problem));
    tabs->MarkSaved(index, path);
    AnnounceSaved(path);
}

} // namespace ReferenceHost
