/*
 * Builds a modal dialog with one tab from plain Qt widgets and returns it without showing it.
 * Build makes the frame and its buttons, BuildPage fills the tab, and Row supplies the layout for
 * each line of the page. Objects made without a parent get an owner when they are added to a tab
 * or layout, so deleting the dialog frees the whole tree.
 */
#include "BareHistoryDialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The first argument is the translation context; with no matching translation installed, translate
// hands back the source text.
QString Text(const char* source)
{
    return QCoreApplication::translate("BareHistoryDialog", source);
}

// The page's labels are rich text, as its form has them; laying such a
// label out is a good part of what the dialog costs.
QString RichLabel(const char* text)
{
    // The text goes into the markup unescaped, so a `<` or `&` in it would be read as HTML.
    return QStringLiteral("<html><head><meta name=\"qrichtext\" content=\"1\" /></head>"
                          "<body style=\" white-space: pre-wrap; font-family:MS Shell Dlg; "
                          "font-weight:400; font-style:normal; text-decoration:none;\">"
                          "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; "
                          "margin-right:0px; -qt-block-indent:0; text-indent:0px;\">") +
           Text(text) + QStringLiteral("</p></body></html>");
}

QHBoxLayout* Row()
{
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->setContentsMargins(0, 0, 0, 0);
    // The expanding spacer comes first and takes the spare width, which pushes the widgets added
    // later to the right edge.
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    return row;
}

// The page as the preferences form lays it out: the maximum in one row,
// the clear button in the next, a stretch below.
QWidget* BuildPage()
{
    // Made without a parent because addTab in Build takes the page over.
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setSpacing(6);
    column->setContentsMargins(8, 8, 8, 8);
    QHBoxLayout* sizeRow = Row();
    sizeRow->addWidget(new QLabel(RichLabel("Recent file list contains:"), page));
    auto* spinBox = new QSpinBox(page);
    spinBox->setRange(1, 10);
    spinBox->setValue(4);
    sizeRow->addWidget(spinBox);
    sizeRow->addWidget(new QLabel(RichLabel("items"), page));
    column->addLayout(sizeRow);
    QHBoxLayout* clearRow = Row();
    auto* clearButton = new QPushButton(Text("Clear Recent &File List"), page);
    clearButton->setEnabled(false);
    clearRow->addWidget(clearButton);
    column->addLayout(clearRow);
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    return page;
}

} // namespace

QDialog* BareHistoryDialog::Build(QWidget* parent)
{
    auto* dialog = new QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    dialog->setWindowTitle(Text("History Properties"));
    dialog->resize(269, 259);
    dialog->setModal(true);
    auto* column = new QVBoxLayout(dialog);
    column->setSpacing(6);
    column->setContentsMargins(8, 8, 8, 8);
    auto* tabs = new QTabWidget(dialog);
    tabs->addTab(BuildPage(), Text("General"));
    column->addWidget(tabs);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addItem(new QSpacerItem(131, 31, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* ok = new QPushButton(Text("OK"), dialog);
    auto* cancel = new QPushButton(Text("Cancel"), dialog);
    auto* apply = new QPushButton(Text("&Apply"), dialog);
    apply->setEnabled(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(apply);
    column->addLayout(buttons);
    // accept and reject hide the dialog but do not delete it: without Qt::WA_DeleteOnClose it
    // lives until its parent or the caller deletes it.
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return dialog;
}
