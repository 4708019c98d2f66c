// SPDX-License-Identifier: GPL-3.0-or-later
// The Open and Save As dialogs: their filters and default extension, the
// create and overwrite prompts, and the one path they share.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <functional>

#include "PhotoFileDialogs.h"
#include "TestSupport.h"

// Runs the open and save choosers through their real modal loops while a timer-driven script plays
// the user. A test lists its steps, Scripted starts the script and then calls the blocking
// chooser, and each new modal window takes the next step from the queue. Choose builds steps for
// file dialogs and Answer builds them for message boxes, so the list must follow the order in
// which the windows appear. The script has to be running before the chooser is called, because
// that call returns only once its windows are answered. PrintTo makes failed QString comparisons
// readable.
void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// Answers the modal windows as they come up, one step per window.
class ModalScript {
public:
    using Step = std::function<void(QWidget *)>;
    explicit ModalScript(std::deque<Step> steps) : steps_(std::move(steps)) { Schedule(); }
    bool Finished() const { return steps_.empty(); }

private:
    void Schedule() {
        // A fresh timer per look, so that a step that opens a nested modal
        // window does not keep the next step from running.
        QTimer::singleShot(20, &timerOwner_, [this] { Look(); });
    }
    void Look() {
        // Rearmed ahead of the early returns as well, so the polling goes on while no new window
        // is up.
        Schedule();
        QWidget *modal = QApplication::activeModalWidget();
        // A window stays modal over several looks, and last_ keeps it from using up a second step.
        // The QPointer turns null when its window is destroyed, so a later window at the same
        // address still counts as new.
        if (!modal || modal == last_) return;
        last_ = modal;
        if (steps_.empty()) {
            ADD_FAILURE() << "unexpected " << modal->metaObject()->className() << ": "
                          << modal->windowTitle().toStdString();
            // Without this the chooser would wait for ever on a window that no step answers.
            qobject_cast<QDialog *>(modal)->reject();
            return;
        }
        // Taken off the queue before it runs: if the step opens a nested modal window, the next
        // look must find the following step at the front.
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step(modal);
    }

    std::deque<Step> steps_;
    QPointer<QWidget> last_;
    QObject timerOwner_;  // its timers go with the script
};

ModalScript::Step Choose(const QString &file, QString *startedAt = nullptr) {
    return [=](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        // value(0) gives an empty string when nothing is selected. The step runs later than Choose
        // returns, so the caller's variable must outlive the script.
        if (startedAt) *startedAt = dialog->selectedFiles().value(0);
        // Typed into the name field, as a user would; typing there (with
        // the focus the test cannot give it) replaces the file selected.
        dialog->findChild<QAbstractItemView *>("listView")->clearSelection();
        dialog->findChild<QLineEdit *>("fileNameEdit")->setText(file);
        // QFileDialog's accept is protected, so the call goes through the public QDialog one and
        // reaches the override by virtual dispatch.
        static_cast<QDialog *>(dialog)->accept();  // QFileDialog::accept, which checks the name
    };
}

ModalScript::Step Answer(QMessageBox::StandardButton answer, QString *text = nullptr) {
    return [=](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        ASSERT_NE(box, nullptr);
        if (text) *text = box->text();
        box->button(answer)->click();
    };
}

// Runs `choose` while a script answers the modal windows it opens.
std::optional<std::string> Scripted(std::deque<ModalScript::Step> steps,
                                    const std::function<std::optional<std::string>()> &choose) {
    ModalScript script(std::move(steps));
    std::optional<std::string> chosen = choose();
    // A step left over means that an expected window never came up.
    EXPECT_TRUE(script.Finished());
    return chosen;
}

TEST(PhotoFileDialogsTest, OpenDialogOffersThePhotoFormats) {
    auto dialog = MakeOpenDialog(nullptr, "");
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    const QStringList filters = dialog->nameFilters();
    ASSERT_FALSE(filters.isEmpty());
    EXPECT_EQ(dialog->selectedNameFilter(), filters.first());
    // The character after the pattern is checked too, or "*.tif" would be found inside "*.tiff".
    for (const char *pattern : {"*.jpg", "*.jpeg", "*.bmp", "*.tif", "*.tiff", "*.png", "*.gif"})
        EXPECT_TRUE(filters.first().contains(QString(pattern) + " ") ||
                    filters.first().contains(QString(pattern) + ")"))
            << pattern;
    EXPECT_EQ(filters.last(), "All files (*)");
}

TEST(PhotoFileDialogsTest, SaveAsDialogDefaultsToJpegAndAsksBeforeOverwriting) {
    auto dialog = MakeSaveAsDialog(nullptr, "");
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->defaultSuffix(), "jpg");
    EXPECT_EQ(dialog->nameFilters().first(), "JPEG (*.jpg)");
    EXPECT_EQ(dialog->nameFilters().last(), "All files (*)");
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
}

TEST(PhotoFileDialogsTest, DialogsShareTheLastPathAndAskBeforeCreating) {
    TempFolder folder;
    const QString photo = QString::fromStdString(folder.File("photo.png"));
    CopyFile(TestDataPath("coffee.png"), photo.toStdString());
    const QString created = QString::fromStdString(folder.File("new.jpg"));
    PhotoFileDialogs dialogs;
    const auto ChooseOpen = [&] { return dialogs.ChooseOpenPath(nullptr); };
    const auto ChooseSave = [&] { return dialogs.ChooseSavePath(nullptr); };

    // This also sets the shared path from which the save dialog below has to start.
    EXPECT_EQ(Scripted({Choose(photo)}, ChooseOpen), photo.toStdString());

    QString saveStartedAt, prompt, reopenedAt;
    // "new" has no folder or suffix, so it resolves beside photo.png and gains the default "jpg".
    // Answering No brings the file dialog back, which makes four windows in all.
    EXPECT_EQ(Scripted({Choose("new", &saveStartedAt), Answer(QMessageBox::No, &prompt), Choose("new", &reopenedAt),
                        Answer(QMessageBox::Yes)},
                       ChooseSave),
              created.toStdString());
    EXPECT_EQ(saveStartedAt, photo);
    EXPECT_TRUE(prompt.contains("Do you want to create it?")) << prompt.toStdString();
    EXPECT_EQ(reopenedAt, created);

    QString openStartedAt;
    Scripted({Choose(photo, &openStartedAt)}, ChooseOpen);
    EXPECT_EQ(openStartedAt, created);
}

TEST(PhotoFileDialogsTest, SavingOverAnExistingFileAsksFirst) {
    TempFolder folder;
    const QString existing = QString::fromStdString(folder.File("old.jpg"));
    CopyFile(TestDataPath("rocket.jpg"), existing.toStdString());
    PhotoFileDialogs dialogs;
    const auto ChooseSave = [&] { return dialogs.ChooseSavePath(nullptr); };
    QString prompt;
    // Two steps mean two windows: an existing file brings up the overwrite prompt and no create
    // prompt.
    EXPECT_EQ(Scripted({Choose(existing), Answer(QMessageBox::Yes, &prompt)}, ChooseSave), existing.toStdString());
    EXPECT_TRUE(prompt.contains("old.jpg")) << prompt.toStdString();

    const ModalScript::Step cancel = [](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); };
    EXPECT_EQ(Scripted({cancel}, ChooseSave), std::nullopt);
}

}  // namespace
