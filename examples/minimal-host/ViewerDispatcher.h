#pragma once

#include "host/Kit/Documents/DocumentDispatcher.h"

#include <QPointer>

class QPlainTextEdit;

// Shows each document it opens, read-only, in one view.
class ViewerDispatcher : public HostKit::DocumentDispatcher
{
public:
    explicit ViewerDispatcher(QPlainTextEdit* view);
    void OpenPath(const QString& path) override;

private:
    QPointer<QPlainTextEdit> view;
};
