// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrinterDialogs.h"

#include <QPageSetupDialog>
#include <QPrinter>

// Sets up and runs Qt's two printing dialogs on the caller's printer, which must outlive the
// returned print dialog because that keeps a pointer to it.
std::unique_ptr<QPrintDialog> MakePrintDialog(QPrinter &printer, QWidget *owner) {
    printer.setCopyCount(1);
    printer.setPrintRange(QPrinter::AllPages);
    auto dialog = std::make_unique<QPrintDialog>(&printer, owner);
    // setOptions replaces the whole set, so options not named here are turned off.
    dialog->setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    return dialog;
}

bool QtPrinterDialogs::SetUpPage(QPrinter &printer, QWidget *owner) {
    QPageSetupDialog dialog(&printer, owner);
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrinterDialogs::ConfirmPrint(QPrinter &printer, QWidget *owner) {
    return MakePrintDialog(printer, owner)->exec() == QDialog::Accepted;
}
