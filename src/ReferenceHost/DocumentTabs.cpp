#include "DocumentTabs.h"

#include "host/Kit/Menu/ActionState.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>

namespace ReferenceHost {

namespace {

const char* const PathProperty = "documentPath";

} // namespace

DocumentTabs::DocumentTabs(QWidget* parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("documentTabs"));
    setDocumentMode(true);
    setTabsClosable(true);
    setMovable(true);
}

DocumentTabs::~DocumentTabs() = default;

QPlainTextEdit* DocumentTabs::EditorAt(int index) const
{
    return qobject_cast<QPlainTextEdit*>(widget(index));
}

int DocumentTabs::IndexOf(const QString& path) const
{
    for (int index = 0; index < count(); ++index) {
        if (PathAt(index) == path)
            return index;
    }
    return -1;
}

int DocumentTabs::AddDocument(const QString& path, const QString& text)
{
    auto* editor = new QPlainTextEdit;
    editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor->setPlainText(text);
    editor->document()->setModified(false);
    editor->setProperty(PathProperty, path);
    const int index = addTab(editor, QString());
    UpdateTitle(index);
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
    editor->setProperty(PathProperty, path);
    editor->document()->setModified(false);
    UpdateTitle(index);
}

void DocumentTabs::RemoveDocument(int index)
{
    QWidget* editor = widget(index);
    removeTab(index);
    delete editor;
}

void DocumentTabs::UpdateTitle(int index)
{
    if (index < 0)
        return;
    const QString path = PathAt(index);
    QString title = QFileInfo(path).fileName();
    if (IsModified(index))
        title += QLatin1Char('*');
    // A tab's title is plain text except for its mnemonic marker.
    setTabText(index, title.replace(QLatin1Char('&'), QLatin1String("&&")));
    setTabToolTip(index, HostKit::ActionState::PlainToolTip(path));
    Q_EMIT DocumentStateChanged(index);
}

} // namespace ReferenceHost
