/*
 * Shows each open document as a plain-text editor tab and keeps the document's path and file as
 * dynamic properties of that editor. They therefore follow the tab when it is dragged and are
 * released with the editor. The index-based methods look the editor up first and read its
 * properties. A title depends on the paths of the other tabs too, so adding, removing or saving a
 * document recomputes them all, and each recomputed title announces DocumentStateChanged.
 */
#include "DocumentTabs.h"

#include "host/Kit/Menu/ActionState.h"

#include "host/Persistence/DistinctDisplayNames.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>

#include <memory>
#include <vector>

// Lets a QVariant hold the pointer. Copies of the variant share one DocumentFile, which is why
// FileAt can hand out its address.
Q_DECLARE_METATYPE(std::shared_ptr<HostKit::DocumentFile>)

namespace ReferenceHost {

namespace {

const char* const PathProperty = "documentPath";
const char* const FileProperty = "documentFile";

} // namespace

DocumentTabs::DocumentTabs(QWidget* parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("documentTabs"));
    setDocumentMode(true);
    setTabsClosable(true);
    // Dragging renumbers the tabs, so an index must not be kept across a return to the event loop.
    setMovable(true);
}

DocumentTabs::~DocumentTabs() = default;

QPlainTextEdit* DocumentTabs::EditorAt(int index) const
{
    // Null for an index out of range, which the callers here use as their test for "no such tab".
    return qobject_cast<QPlainTextEdit*>(widget(index));
}

int DocumentTabs::IndexOf(const QString& path) const
{
    for (int index = 0; index < count(); ++index) {
        // Compares the exact strings: two spellings of one file count as two documents.
        if (PathAt(index) == path)
            return index;
    }
    return -1;
}

int DocumentTabs::AddDocument(const QString& path, const QString& text)
{
    const int index = AddDocument(path, HostKit::DocumentFile());
    EditorAt(index)->setPlainText(text);
    EditorAt(index)->document()->setModified(false);
    return index;
}

int DocumentTabs::AddDocument(const QString& path, HostKit::DocumentFile file)
{
    auto* editor = new QPlainTextEdit;
    editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor->setPlainText(file.Text());
    // Text and reason are read before the next statement moves `file` away; the order must stay.
    editor->setReadOnly(!file.ReadOnlyReason().isEmpty());
    editor->setProperty(FileProperty, QVariant::fromValue(std::make_shared<HostKit::DocumentFile>(
                                          std::move(file))));
    editor->document()->setModified(false);
    // Set before addTab: the first tab becomes current at once, and listeners to currentChanged
    // may already ask for its path.
    editor->setProperty(PathProperty, path);
    const int index = addTab(editor, QString());
    UpdateTitles();
    // Captures the editor, not its index, which changes as tabs move. Once the page is removed,
    // indexOf gives -1 and UpdateTitle ignores it.
    connect(editor->document(), &QTextDocument::modificationChanged, this,
            [this, editor] { UpdateTitle(indexOf(editor)); });
    setCurrentIndex(index);
    return index;
}

QString DocumentTabs::PathAt(int index) const
{
    const QPlainTextEdit* editor = EditorAt(index);
    return editor ? editor->property(PathProperty).toString() : QString();
}

HostKit::DocumentFile* DocumentTabs::FileAt(int index) const
{
    // The editor's property owns the file, so the pointer is good only while that editor exists.
    const QPlainTextEdit* editor = EditorAt(index);
    return editor ? editor->property(FileProperty)
                        .value<std::shared_ptr<HostKit::DocumentFile>>()
                        .get()
                  : nullptr;
}

QString DocumentTabs::TextAt(int index) const
{
    const QPlainTextEdit* editor = EditorAt(index);
    return editor ? editor->toPlainText() : QString();
}

bool DocumentTabs::IsModified(int index) const
{
    const QPlainTextEdit* editor = EditorAt(index);
    return editor && editor->document()->isModified();
}

void DocumentTabs::MarkSaved(int index, const QString& path)
{
    QPlainTextEdit* editor = EditorAt(index);
    if (!editor)
        return;
    // The path comes first, because clearing the modified flag can already trigger UpdateTitle
    // through the connected signal.
    editor->setProperty(PathProperty, path);
    editor->document()->setModified(false);
    UpdateTitles();
}

void DocumentTabs::RemoveDocument(int index)
{
    // Fetched before removeTab, which does not delete the page and after which `index` means the
    // next tab.
    QWidget* editor = widget(index);
    removeTab(index);
    delete editor;
}

void DocumentTabs::tabRemoved(int /*index*/)
{
    UpdateTitles();
}

QString DocumentTabs::DistinctName(int index) const
{
    // Built in tab order, so the result at `index` belongs to that tab. For "/work/a/notes.txt"
    // the name is "notes.txt" and the folders are "work", "a", outermost first.
    std::vector<Persistence::NamedLocation> locations;
    for (int tab = 0; tab < count(); ++tab) {
        const QFileInfo info(PathAt(tab));
        Persistence::NamedLocation location{info.fileName().toStdWString(), {}};
        for (const QString& folder :
             info.absolutePath().split(QLatin1Char('/'), Qt::SkipEmptyParts))
            location.folders.push_back(folder.toStdWString());
        locations.push_back(std::move(location));
    }
    return QString::fromStdWString(Persistence::DistinctDisplayNames(locations).at(index));
}

void DocumentTabs::UpdateTitles()
{
    for (int index = 0; index < count(); ++index)
        UpdateTitle(index);
}

void DocumentTabs::UpdateTitle(int index)
{
    if (index < 0)
        return;
    const QString path = PathAt(index);
    // A modified "a&b.txt" becomes "a&b.txt*" and is set as "a&&b.txt*", which shows a single
    // ampersand.
    QString title = DistinctName(index);
    if (IsModified(index))
        title += QLatin1Char('*');
    // A tab's title is plain text except for its mnemonic marker.
    setTabText(index, title.replace(QLatin1Char('&'), QLatin1String("&&")));
    setTabToolTip(index, HostKit::ActionState::PlainToolTip(path));
    Q_EMIT DocumentStateChanged(index);
}

} // namespace ReferenceHost
