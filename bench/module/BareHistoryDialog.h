#pragma once

class QDialog;
class QWidget;

// The widgets of the "History Properties" dialog and its page, with the
// same texts, built by hand on a plain QDialog: no host dialog class, no
// preferences handler, no native page window, no settings read. The
// baseline of the dialog benchmark.
class BareHistoryDialog
{
public:
    static QDialog* Build(QWidget* parent);
};
