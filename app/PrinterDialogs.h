// SPDX-License-Identifier: GPL-3.0-or-later
// PrinterDialogs.h - how the main window asks the user about printing: Qt's
// page setup and print dialogs in the program, something scripted in tests.
#pragma once

#include <QPrintDialog>
#include <memory>

class QPrinter;
class QWidget;

class PrinterDialogs {
public:
    virtual ~PrinterDialogs() = default;
    // Lets the user choose the paper and its orientation for `printer`.
    // True on OK, with the choice in `printer`; on Cancel it is unchanged.
    virtual bool SetUpPage(QPrinter &printer, QWidget *owner) = 0;
    // Lets the user choose the printer (or a PDF file) and its settings.
    // True on OK, with the choice in `printer`; on Cancel it is unchanged.
    virtual bool ConfirmPrint(QPrinter &printer, QWidget *owner) = 0;
};

// The print dialog, set up but not shown: one copy, and no page numbers,
// selection or current page to choose, as there is only ever one page.
std::unique_ptr<QPrintDialog> MakePrintDialog(QPrinter &printer, QWidget *owner);

class QtPrinterDialogs : public PrinterDialogs {
public:
    bool SetUpPage(QPrinter &printer, QWidget *owner) override;
    bool ConfirmPrint(QPrinter &printer, QWidget *owner) override;
};
