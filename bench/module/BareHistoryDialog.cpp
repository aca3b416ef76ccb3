#include "BareHistoryDialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QString Text(const char* source)
{
    return QCoreApplication::translate("BareHistoryDialog", source);
}

QWidget* BuildPage()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    auto* label = new QLabel(Text("&Maximum number of history items:"), page);
    auto* spinBox = new QSpinBox(page);
    spinBox->setRange(1, 10);
    spinBox->setValue(4);
    label->setBuddy(spinBox);
    auto* clearLabel = new QLabel(Text("Remove all entries from the history:"), page);
    auto* clearButton = new QPushButton(Text("&Clear"), page);
    clearButton->setEnabled(false);
    grid->addWidget(label, 0, 0);
    grid->addWidget(spinBox, 0, 1);
    grid->addWidget(clearLabel, 1, 0);
    grid->addWidget(clearButton, 1, 1);
    grid->setRowStretch(2, 1);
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
    buttons->addItem(new QSpacerItem(131, 31, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* ok = new QPushButton(Text("OK"), dialog);
    auto* cancel = new QPushButton(Text("Cancel"), dialog);
    auto* apply = new QPushButton(Text("&Apply"), dialog);
    apply->setEnabled(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(apply);
    column->addLayout(buttons);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return dialog;
}
