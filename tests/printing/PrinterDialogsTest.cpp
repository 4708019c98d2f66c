// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's page setup and print dialogs as the program sets them up, answered
// by a user's clicks while they run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPageLayout>
#include <QPrinter>
#include <QRadioButton>
#include <QTimer>
#include <functional>

#include "PrinterDialogs.h"
#include "TestSupport.h"

namespace {

// Once the next modal dialog is up, `answer` is given it.
void AnswerNextDialog(const std::function<void(QDialog &)> &answer) {
    // The dialog runs its own event loop inside the call under test, so the answer must come from
    // a timer that this loop serves. The poll is therefore started before that call.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // No modal widget yet, or one that is not a QDialog: the timer tries again at its next
        // tick.
        if (!dialog) return;
        // Stopped before answering, so the answer is given once even if events run meanwhile. The
        // deletion is deferred because the timer is still emitting the signal that runs this
        // lambda.
        poll->stop();
        poll->deleteLater();
        answer(*dialog);
    });
    poll->start(10);
}

// The ASSERT returns from this function only, so when the button is missing the caller's lambda
// still closes the dialog and the test does not hang.
void ChooseLandscape(QDialog &dialog) {
    auto *landscape = dialog.findChild<QRadioButton *>("landscape");
    ASSERT_NE(landscape, nullptr);
    landscape->click();
}

// A printer writing to a PDF file, whatever printers the machine has.
void PrintToFile(QPrinter &printer, const std::string &path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    // A known start, so that landscape can only come from the dialog.
    printer.setPageOrientation(QPageLayout::Portrait);
}

TEST(PrinterDialogsTest, PrintDialogOffersOneCopyAndNoPagesToChoose) {
    QPrinter printer(QPrinter::HighResolution);
    // Anything but 1 will do here: it makes the copy count check below show a real reset.
    printer.setCopyCount(3);
    const auto dialog = MakePrintDialog(printer, nullptr);
    for (auto option : {QAbstractPrintDialog::PrintPageRange, QAbstractPrintDialog::PrintSelection,
                        QAbstractPrintDialog::PrintCurrentPage, QAbstractPrintDialog::PrintCollateCopies})
        EXPECT_FALSE(dialog->testOption(option)) << option;
    EXPECT_TRUE(dialog->testOption(QAbstractPrintDialog::PrintToFile));
    EXPECT_EQ(printer.copyCount(), 1);
    EXPECT_EQ(printer.printRange(), QPrinter::AllPages);
}

TEST(PrinterDialogsTest, PageSetupKeepsTheChoiceOnOkOnly) {
    TempFolder folder;
    QPrinter printer(QPrinter::HighResolution);
    PrintToFile(printer, folder.File("page.pdf"));
    QtPrinterDialogs dialogs;

    // Cancelling after the click shows that the choice alone does not reach the printer.
    AnswerNextDialog([](QDialog &dialog) {
        ChooseLandscape(dialog);
        dialog.reject();
    });
    EXPECT_FALSE(dialogs.SetUpPage(printer, nullptr));
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);

    AnswerNextDialog([](QDialog &dialog) {
        ChooseLandscape(dialog);
        dialog.accept();
    });
    EXPECT_TRUE(dialogs.SetUpPage(printer, nullptr));
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
}

TEST(PrinterDialogsTest, PrintDialogAnswersOkOrCancel) {
    TempFolder folder;
    const std::string pdf = folder.File("page.pdf");
    QPrinter printer(QPrinter::HighResolution);
    PrintToFile(printer, pdf);
    QtPrinterDialogs dialogs;
    for (bool ok : {false, true}) {
        AnswerNextDialog([ok](QDialog &dialog) { ok ? dialog.accept() : dialog.reject(); });
        EXPECT_EQ(dialogs.ConfirmPrint(printer, nullptr), ok);
        EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
        EXPECT_EQ(printer.outputFileName().toStdString(), pdf);
    }
}

}  // namespace
