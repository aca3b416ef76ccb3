#pragma once

#include "host/Kit/Documents/DocumentFile.h"

#include <QTabWidget>

class QPlainTextEdit;

namespace ReferenceHost {

// The open text documents, one editor tab each, keyed by absolute path.
class DocumentTabs : public QTabWidget
{
    Q_OBJECT

public:
    explicit DocumentTabs(QWidget* parent = nullptr);
    ~DocumentTabs() override;

    int IndexOf(const QString& path) const;
    // A document not read from disk, holding `text`.
    int AddDocument(const QString& path, const QString& text);
    // A document as read; one that cannot be saved back unchanged is read-only.
    int AddDocument(const QString& path, HostKit::DocumentFile file);
    QString PathAt(int index) const;
    // The tab's file, or null for no tab at `index`.
    HostKit::DocumentFile* FileAt(int index) const;
    QString TextAt(int index) const;
    bool IsModified(int index) const;
    // After a save: the tab shows `path` and is no longer modified.
    void MarkSaved(int index, const QString& path);
    // Closes the tab and drops its document, unsaved edits included.
    void RemoveDocument(int index);

Q_SIGNALS:
    // A tab's document changed its name or its modified state.
    void DocumentStateChanged(int index);

protected:
    void tabRemoved(int index) override;

private:
    QPlainTextEdit* EditorAt(int index) const;
    // The tab's name, with as much of its folder as tells it apart from
    // another tab of the same name, as the recent entries do.
    QString DistinctName(int index) const;
    void UpdateTitle(int index);
    void UpdateTitles();
};

} // namespace ReferenceHost
