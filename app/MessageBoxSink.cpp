// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageBoxSink.h"

#include <QApplication>
#include <QMessageBox>

#include "MessageReport.h"
#include "TranslatableTexts.h"

namespace {

void ShowMessageBox(const std::string &caption, const std::string &text, MessageIcon icon) {
    const QMessageBox::Icon shown = icon == MessageIcon::Exclamation ? QMessageBox::Warning : QMessageBox::Critical;
    // The core's messages are English; those it always words the same way
    // are shown translated.
    QMessageBox box(shown, QApplication::translate(kMessagesContext, caption.c_str()),
                    QApplication::translate(kMessagesContext, text.c_str()), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

}  // namespace

void InstallMessageBoxSink() { SetMessageSink(ShowMessageBox); }
