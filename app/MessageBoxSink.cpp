#include "MessageBoxSink.h"

#include <QApplication>
#include <QMessageBox>

#include "MessageReport.h"

namespace {

void ShowMessageBox(const std::string &caption, const std::string &text, MessageIcon icon) {
    const QMessageBox::Icon shown = icon == MessageIcon::Exclamation ? QMessageBox::Warning : QMessageBox::Critical;
    QMessageBox box(shown, QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

}  // namespace

void InstallMessageBoxSink() { SetMessageSink(ShowMessageBox); }
